// One research game: refused steps say why and change nothing, a redealt copy
// keeps what its seat saw, the standard level's moves are whole and
// repeatable, a chosen deal is played as given, a deal thrown in is dealt
// again, and the next game without shuffling is the last one's cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "Deal.h"
#include "ExpertRandom.h"
#include "ObservationArray.h"
#include "ResearchGame.h"

using namespace tolvane::research;
using tolvane::game::ComputerLevel;
using tolvane::game::Decision;
using tolvane::game::RoundRules;
using tolvane::game::expert::SplitMix64;

namespace {

// The list must be one that rulesFromList accepts, because the result is dereferenced unchecked.
RoundRules rulesNamed(const char* list) { return *tolvane::game::rulesFromList(list); }

// Seat 0 holds codes 0..16 (the threes to a seven), seat 1 17..33, seat 2 34..50; the bottom is a two and
// both jokers.
ChosenDeal ladder(int firstBidder) {
    ChosenDeal deal;
    for (int seat = 0; seat < 3; ++seat) {
        // The codes go in ascending, while the round holds a hand descending: seat 1 gets 17 to 33
        // here and has 33 in front.
        for (int i = 0; i < 17; ++i) deal.hands[seat].push_back(17 * seat + i);
    }
    deal.bottom = {51, 52, 53};
    deal.firstBidder = firstBidder;
    return deal;
}

// The constructor already deals a game of its own from seed 1, and the reset replaces it with the
// ladder. A game from here is therefore number 2, which the refused deals below rely on.
ResearchGame ladderGame(const RoundRules& rules = {}, int firstBidder = 0) {
    ResearchGame game(1, rules);
    EXPECT_EQ(game.reset(ladder(firstBidder)), "");
    return game;
}

std::vector<int32_t> legal(const ResearchGame& game) {
    std::vector<int32_t> ids;
    game.legalActions(ids);
    return ids;
}

// Steps a random legal id (yes to showing the hand, when `shows`); false once the game is over.
bool stepRandomly(ResearchGame& game, SplitMix64& random, bool shows = false) {
    // A finished game is left untouched, so a loop on this result plays a game to its end and
    // stops.
    if (game.isOver()) return false;
    const std::vector<int32_t> ids = legal(game);
    int id = ids[random.below(ids.size())];
    // The random id is drawn before this choice, so a forced yes uses up as many random numbers as
    // a free answer.
    if (shows && game.round().decision() == Decision::Show) id = kYesId;
    EXPECT_EQ(game.step(id), "");
    return true;
}

// The array holds what the given seat is shown, along with the current decision and the seat to
// act, so two equal arrays mean that the seat cannot tell the two games apart through it.
std::vector<float> observed(const ResearchGame& game, int seat) {
    std::vector<float> out(observation::kSize);
    encodeObservation(game.view(seat), game.round().decision(), game.seatToAct(), out.data());
    return out;
}

}  // namespace

TEST(ResearchGame, ARefusedStepSaysWhyAndChangesNothing) {
    // Both helpers capture by value, since the step runs from the table below, long after the
    // helper's argument is gone.
    const auto play = [](std::vector<int> cards) {
        return [cards](ResearchGame& game) { return game.stepCards(cards); };
    };
    const auto id = [](int action) { return [action](ResearchGame& game) { return game.step(action); }; };
    const auto bidding = [] { return ladderGame(); };
    const auto afterTwo = [] {
        ResearchGame game = ladderGame();
        // Ids 0 to 3 are the bids themselves, so this is seat 0 bidding 2, and seat 1 must now go
        // higher or decline.
        game.step(2);
        return game;
    };
    const auto leading = [] {
        ResearchGame game = ladderGame();
        game.step(3);  // seat 0 is the landlord and leads
        return game;
    };
    const auto followingATwo = [] {
        ResearchGame game = ladderGame();
        game.step(3);
        // Card 51 is the two from the bottom. Seat 0 holds it only because its bid of 3 ended the
        // bidding and brought it the bottom cards; seat 1 must now beat a two.
        game.stepCards({51});
        return game;
    };
    const auto over = [] {
        ResearchGame game = ladderGame();
        SplitMix64 random(5);
        while (stepRandomly(game, random)) {
        }
        return game;
    };
    const StepSource hint = *sourceNamed("hint");
    // Each case builds its own game, so no refusal can affect the next one. The expected text is
    // only a part of the message. The ladder fixes who holds what: codes 28 to 31 are the four
    // tens, all with seat 1, so seat 0 cannot lead them, and 17 is seat 1's seven, which is below
    // a two.
    struct Case {
        const char* what;
        std::function<ResearchGame()> game;
        std::function<std::string(ResearchGame&)> step;
        const char* says;
    } cases[] = {
        {"a bid that does not raise the score", afterTwo, id(1), "seat 1 may not bid 1: the score is already 2"},
        {"a play's id while bidding", bidding, id(100), "seat 0 bids now (ids 0..3)"},
        {"an id of no action", bidding, id(12699), "12699 is no action id (0..12698)"},
        {"a bid while calling the landlord", [] { return ladderGame(rulesNamed("rob")); }, id(1),
         "seat 0 calls the landlord or not now: the answer is 4 (no) or 5 (yes)"},
        {"cards while bidding", bidding, play({0}), "seat 0 bids now: cards are no answer"},
        {"a pass on a free lead", leading, id(kPassId), "seat 0 leads: it may not pass"},
        {"a play the seat does not hold", leading,
         id(ActionSpace::shared().idOf(tolvane::game::master::rankMoveOf({31, 30, 29, 28}))), "seat 0 does not hold"},
        {"a play below the trick", followingATwo, play({17}), "does not beat the trick, single 2"},
        {"an id below the trick", followingATwo, id(kFirstPlayId + 4), "does not beat the trick, single 2"},
        {"cards that are no combination", followingATwo, play({17, 21}), "[17, 21] is no combination"},
        {"a card of another hand", followingATwo, play({0}), "seat 1 does not hold card 0"},
        {"no card code", followingATwo, play({60}), "60 is no card code"},
        {"a card named twice", followingATwo, play({20, 20}), "card 20 is named twice"},
        {"a play made by the hint", leading, [&](ResearchGame& game) { return game.step(kFirstPlayId, &hint); },
         "a play's source is"},
        {"a step after the end", over, id(kPassId), "the game is over"},
    };
    for (const Case& c : cases) {
        ResearchGame game = c.game();
        // The journal, the legal ids and the decision count are taken before the step, because
        // together they would show a move made, a changed turn or a line written by a refused
        // step.
        const std::vector<std::string> journal = game.journal(1);
        const std::vector<int32_t> before = legal(game);
        const uint64_t index = game.decisionIndex();
        const std::string refusal = c.step(game);
        EXPECT_NE(refusal.find(c.says), std::string::npos) << c.what << ": " << refusal;
        EXPECT_EQ(game.journal(1), journal) << c.what;
        EXPECT_EQ(legal(game), before) << c.what;
        EXPECT_EQ(game.decisionIndex(), index) << c.what;
    }
}

TEST(ResearchGame, AChosenDealIsPlayedAsGivenAndAnyOtherIsRefused) {
    // First bidder 2 differs from the helper's default of 0, so the seat to act proves that the
    // deal's own choice is used.
    ResearchGame game = ladderGame({}, 2);
    EXPECT_EQ(game.seatToAct(), 2);
    EXPECT_EQ(game.round().hand(1).front(), 33);
    ChosenDeal short16 = ladder(0);
    // Seat 0 is left with 16 cards.
    short16.hands[0].pop_back();
    ChosenDeal twice = ladder(0);
    // Code 0 replaces the two, 51, in the bottom. Seat 0 holds code 0 as well, so the count of
    // cards is right but one is doubled and one is absent.
    twice.bottom[0] = 0;
    for (const ChosenDeal& bad : {short16, twice}) {
        EXPECT_NE(game.reset(bad), "");
        EXPECT_EQ(game.seatToAct(), 2) << "the game stands as it was";
        // The constructor's deal was game 1 and the ladder game 2; a refused deal does not count.
        EXPECT_EQ(game.gameNumber(), 2u);
    }
}

TEST(ResearchGame, ARedealtCopyKeepsWhatItsSeatSawAndDealsTheRestAgain) {
    int othersDiffer = 0;
    for (const char* rules : {"", "rob,double,show"}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            // The copies are taken from the untouched deal up to 30 steps on. A game that ends
            // sooner stops there and is copied as finished.
            for (const int steps : {0, 3, 12, 30}) {
                ResearchGame game(seed, rulesNamed(rules));
                SplitMix64 random(seed);
                for (int i = 0; i < steps && stepRandomly(game, random, true); ++i) {
                }
                for (int seat = 0; seat < 3; ++seat) {
                    const std::optional<ResearchGame> copy = game.sampleHidden(seat, 77 + seed);
                    ASSERT_TRUE(copy) << rules << " seed " << seed << " after " << steps;
                    // The seat's whole observation must match, not just its hand, or the copy
                    // would tell it something that the real game did not.
                    EXPECT_EQ(observed(*copy, seat), observed(game, seat)) << rules << " seed " << seed;
                    EXPECT_EQ(copy->view(seat).hand, game.view(seat).hand);
                    EXPECT_EQ(copy->record().moves(), game.record().moves());
                    // The legal ids depend on the hand of the seat to act. For any other seat that
                    // hand may have been dealt again, so the ids may rightly differ.
                    if (game.seatToAct() == seat) {
                        EXPECT_EQ(legal(*copy), legal(game));
                    }
                    for (int other = 0; other < 3; ++other) {
                        const auto& hand = copy->round().hand(other);
                        EXPECT_EQ(hand.size(), game.round().hand(other).size());
                        if (game.round().isShown(other)) {
                            EXPECT_EQ(hand, game.round().hand(other)) << "face up";
                        }
                        // A new deal can give a hand back unchanged, for instance when it lies
                        // face up, so differences are counted over all the copies and not demanded
                        // of each.
                        if (other != seat && hand != game.round().hand(other)) ++othersDiffer;
                    }
                }
            }
        }
    }
    EXPECT_GT(othersDiffer, 0) << "the hidden cards were never dealt again";
}

TEST(ResearchGame, TheStandardLevelsMoveIsLegalTheSameWhenAskedAgainAndMadeWhole) {
    std::string journals;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        ResearchGame game(seed, {});
        while (!game.isOver()) {
            const int id = game.levelAction(ComputerLevel::Standard);
            const std::vector<int32_t> ids = legal(game);
            ASSERT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "seed " << seed;
            // Asking must not use up random numbers or change the game, or the second answer could
            // differ.
            ASSERT_EQ(game.levelAction(ComputerLevel::Standard), id);
            // The step names no source, yet the journal must still tell overridden and hosted
            // plays apart, as checked below.
            ASSERT_EQ(game.step(id), "");
        }
        // The lines of all 30 games are pooled, so one override in any of them is enough.
        for (const std::string& line : game.journal(1)) journals += line + "\n";
    }
    // The driver's rules turn some chosen plays into passes, and the human's seat is played as hosting.
    EXPECT_NE(journals.find("\"source\":\"override\""), std::string::npos);
    EXPECT_NE(journals.find("\"seat\":0,\"source\":\"hosting\""), std::string::npos);
    EXPECT_EQ(journals.find("\"seat\":0,\"source\":\"button\""), std::string::npos);
}

TEST(ResearchGame, TheSearchingLevelsChooseLegallyAndAlikeFromTheSameGame) {
    ResearchGame game(4, {});
    while (game.round().decision() != Decision::Play) game.step(game.levelAction(ComputerLevel::Standard));
    // The landlord's lead is made first, so the searching levels are asked to follow a trick.
    game.step(game.levelAction(ComputerLevel::Standard));
    for (const ComputerLevel level : {ComputerLevel::Expert, ComputerLevel::Master}) {
        // The copy is taken before the game is asked, so both answers start from the same state.
        // Neither answer is stepped, so both levels face the same position.
        ResearchGame again = game;
        const int id = game.levelAction(level);
        const std::vector<int32_t> ids = legal(game);
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
        EXPECT_EQ(again.levelAction(level), id);
    }
}

TEST(ResearchGame, AllThreeSayingNoThrowsTheDealInAndDealsAgain) {
    ResearchGame game(3, rulesNamed("rob"));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(game.step(kNoId), "");
    EXPECT_EQ(game.round().decision(), Decision::Call);
    EXPECT_TRUE(game.record().moves().empty());
    // The count goes on across the thrown-in deal: three answers were given, although the new
    // round has none yet.
    EXPECT_EQ(game.decisionIndex(), 3u);
    const std::vector<std::string> journal = game.journal(1);
    // Counts the journal lines that contain the text, so the quotes and the key are part of the
    // match.
    const auto count = [&](const char* event) {
        return std::count_if(journal.begin(), journal.end(),
                             [&](const std::string& line) { return line.find(event) != std::string::npos; });
    };
    // The first deal and the one after the three refusals.
    EXPECT_EQ(count("\"event\":\"deal\""), 2);
    EXPECT_EQ(count("\"event\":\"call\""), 3);
    EXPECT_EQ(count("\"event\":\"redeal\""), 1);
    EXPECT_EQ(journal.back().find("{\"event\":\"deal\""), 0u) << "the new deal ends the journal";
}

TEST(ResearchGame, WithoutShufflingOnlyAGameAfterAFinishedOneIsDealtFromItsPlays) {
    ResearchGame game(8, rulesNamed("noshuffle"));
    EXPECT_TRUE(game.round().dealt().shuffled) << "the first game";
    // No card was played in the first game, so there is no finished game to deal from and the deck
    // is shuffled again.
    game.reset();
    EXPECT_TRUE(game.round().dealt().shuffled) << "after a game left unfinished";
    SplitMix64 random(8);
    while (stepRandomly(game, random)) {
    }
    // The deck the next game is dealt from: the plays in order, then the hands left, cut once.
    std::vector<int> deck;
    // The record is copied and the hands are read before the reset, which replaces both with those
    // of the next game.
    const tolvane::game::RoundRecord played = game.record();
    for (const auto& move : played.moves()) deck.insert(deck.end(), move.cards.begin(), move.cards.end());
    for (const auto& hand : game.round().hands()) deck.insert(deck.end(), hand.begin(), hand.end());
    // The landlord took up the three bottom cards, so plays and leftover hands together make 3
    // times 17 plus 3. Passes add nothing.
    ASSERT_EQ(deck.size(), 54u);
    game.reset();
    EXPECT_FALSE(game.round().dealt().shuffled);
    bool found = false;
    // Where the deck was cut is not known here, so each of the 53 real cuts is tried; a cut at 0
    // or 54 would leave the order as it was.
    for (int cut = 1; cut < 54 && !found; ++cut) {
        tolvane::game::Deck rotated{};
        // The card at the cut becomes the first: with cut 10, deck[10] leads and deck[0] to
        // deck[9] go to the end.
        std::rotate_copy(deck.begin(), deck.begin() + cut, deck.end(), rotated.begin());
        tolvane::game::Deal deal = tolvane::game::dealInRuns(rotated);
        // The round keeps its dealt hands descending, while the runs come in deck order, so the
        // hands are sorted before comparing. The bottom is compared in the order it was dealt.
        for (auto& hand : deal.hands) std::sort(hand.begin(), hand.end(), std::greater<>());
        found = deal.hands == game.round().dealt().hands && deal.bottomCards == game.round().dealt().bottom;
    }
    EXPECT_TRUE(found) << "the deal is the last game's cards cut once";
}
