// The rules variants in the round model, as tables of cases: calling and
// robbing the landlord (who becomes the landlord, what the multiple becomes,
// the caller's rob back, a deal thrown in), doubling's order and factors in
// the settlement, a shown hand as every seat's view sees it, and the deck of
// a round dealt without shuffling.
#include <gtest/gtest.h>

#include <numeric>

#include "ComputerDriver.h"
#include "Deal.h"
#include "Round.h"
#include "SeatView.h"
#include "Settle.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace {

using K = RoundEvent::Kind;

// With both flags off, play starts as soon as the landlord is known; each flag adds a stage of
// choices between the bidding and the first play.
RoundRules robRules(bool doubling = false, bool show = false) {
    RoundRules rules;
    rules.bidding = RoundRules::Bidding::Rob;
    rules.doubling = doubling;
    rules.showCards = show;
    return rules;
}

// A dealt round by rules with seat first to speak.
Round dealt(const RoundRules& rules, int first) {
    // The fixed clock and the seed come before the deal so that each call gives the same cards.
    // The scoped clock ends with this function, so later decisions run without it.
    tolvane::FixedClock clock(1'799'056'800);
    tolvane::ScopedClock useClock(clock);
    tolvane::random::seed(9);
    Round round;
    round.setRules(rules);
    round.deal({"0", "1", "2"});
    round.openBidding(first);
    return round;
}

// A row must list exactly as many answers as the bidding asks for: one too many trips the check
// inside the loop, one too few leaves the round short of the phase expected after it.
struct RobCase {
    const char* what;
    std::vector<bool> says;  // each speaker's yes or no in turn, from seat 0
    int landlord;            // -1: thrown in
    int multiple;
};

TEST(RobBidding, TheLastToCallOrRobIsTheLandlordAndEachRobDoublesTheMultiple) {
    // The multiple starts at 1 and doubles per rob, so two robs and the rob back give 1, 2, 4, 8.
    // The caller gets a fourth turn only when somebody robbed, hence the rows of three and of four
    // answers.
    const RobCase rows[] = {
        {"the first caller, nobody robs", {true, false, false}, 0, 1},
        {"a caller after two noes: nobody is left to rob", {false, false, true}, 2, 1},
        {"one rob, the caller lets it go", {true, true, false, false}, 1, 2},
        {"one rob, the caller robs back", {true, false, true, true}, 0, 4},
        {"two robs and the rob back", {true, true, true, true}, 0, 8},
        {"a no to calling keeps that seat from robbing", {false, true, false}, 1, 1},
        {"all three say no: thrown in", {false, false, false}, -1, 1},
    };
    for (const RobCase& c : rows) {
        Round round = dealt(robRules(), 0);
        bool thrownIn = false;
        for (const bool yes : c.says) {
            ASSERT_FALSE(round.isLandlordDecided()) << c.what << ": a decision after the landlord was known";
            const RoundEvents& events = round.decide(round.seatToAct(), yes);
            ASSERT_FALSE(events.empty()) << c.what;
            thrownIn = thrownIn || events.back().kind == K::ThrownIn;
        }
        // A deal thrown in has no landlord, and -1 is no seat to ask for a hand, so these rows
        // stop here.
        if (c.landlord < 0) {
            EXPECT_TRUE(thrownIn) << c.what;
            EXPECT_EQ(round.phase(), Phase::Dealing) << c.what << ": it waits to be dealt again";
            continue;
        }
        EXPECT_EQ(round.phase(), Phase::Playing) << c.what;
        EXPECT_EQ(round.landlord(), c.landlord) << c.what;
        EXPECT_EQ(round.multiple(), c.multiple) << c.what;
        EXPECT_EQ(round.score(), 3) << c.what << ": a called landlord plays for 3";
        // 17 dealt cards and the 3 bottom cards.
        EXPECT_EQ(round.hand(c.landlord).size(), 20u) << c.what;
    }
}

TEST(Doubling, FarmersThenTheLandlordChooseAndTheirFactorsMultiplyTheirStakes) {
    Round round = dealt(robRules(true), 1);
    round.decide(1, true);   // seat 1 calls
    round.decide(2, false);  // nobody robs
    round.decide(0, false);
    ASSERT_EQ(round.landlord(), 1);
    ASSERT_EQ(round.decision(), Decision::Double);
    std::vector<int> order;
    // The answers follow the order of speaking while the factors are held by seat: seat 2 says
    // yes, seat 0 no and seat 1 yes, which gives {1, 2, 2}.
    for (const bool yes : {true, false, true}) {
        order.push_back(round.seatToAct());
        round.decide(round.seatToAct(), yes);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1})) << "the farmer after the landlord, the other farmer, the landlord";
    EXPECT_EQ(round.factors(), (std::array<int, 3>{1, 2, 2}));
    EXPECT_EQ(round.phase(), Phase::Playing);
    EXPECT_EQ(round.seatToAct(), 1) << "the landlord leads";

    struct Case {
        const char* what;
        bool landlordWon;
        int winner;
        std::array<int, 3> sizes;
        std::array<int, 3> points;
    };
    // Base 3, multiple 2 from a bomb; factors 1 (seat 0), 2 (seat 2), landlord seat 1 doubled (2).
    const Case rows[] = {
        {"the landlord wins: each farmer pays base x multiple x its factor x the landlord's",
         true,
         1,
         {5, 0, 3},
         {-12, 36, -24}},
        {"spring doubles the multiple once more", true, 1, {17, 0, 17}, {-24, 72, -48}},
        {"a farmer wins: the landlord pays both", false, 0, {0, 4, 2}, {12, -36, 24}},
    };
    // In the first row the stake is 3 x 2 = 6: seat 0 pays 6 x 1 x 2 = 12, seat 2 pays 6 x 2 x 2 =
    // 24, and the landlord takes 36. Farmers still holding all 17 cards make it spring, so every
    // figure doubles.
    for (const Case& c : rows) {
        const Settlement s = settleRound(c.winner, 1, 3, 2, 3, c.sizes, std::array<int, 3>{1, 2, 2});
        EXPECT_EQ(s.points, c.points) << c.what;
        EXPECT_EQ(std::accumulate(s.points.begin(), s.points.end(), 0), 0) << c.what;
    }
}

TEST(ShowCards, TheLandlordsShownHandIsInEverySeatsViewAndDoublesTheMultiple) {
    Round round = dealt(robRules(false, true), 2);
    round.decide(2, true);
    round.decide(0, false);
    round.decide(1, false);
    ASSERT_EQ(round.decision(), Decision::Show);
    const RoundEvents& events = round.decide(2, true);
    ASSERT_EQ(events.front().kind, K::Shown);
    // Nobody robbed, so the multiple was still 1 before the hand was shown.
    EXPECT_EQ(round.multiple(), 2);
    // The record is left empty, so the views can learn of the shown hand only from the round
    // itself.
    const RoundRecord record;
    for (const int seat : {0, 1}) {
        const expert::SeatView view = expert::seatView(round, seat, record);
        EXPECT_EQ(view.openHands[2], round.hand(2)) << "seat " << seat << " sees the shown hand";
        const std::vector<int> unseen = expert::unseenCards(view);
        for (const int code : round.hand(2)) {
            EXPECT_EQ(std::count(unseen.begin(), unseen.end(), code), 0) << "a shown card is not unseen";
        }
    }
    EXPECT_TRUE(expert::seatView(round, 1, record).openHands[0].empty()) << "a hidden hand stays hidden";
}

TEST(NoShuffle, TheDeckIsTheLastRoundsCardsAsPlayedThenTheHandsCutAndDealtInRuns) {
    // Plays of 50 cards in order, and four cards left in the hands.
    std::vector<std::vector<int>> plays;
    // Ten plays of five, codes 0 to 49; with the four cards left in the hands they make up the
    // full 54.
    for (int code = 0; code < 50; code += 5) plays.push_back({code, code + 1, code + 2, code + 3, code + 4});
    const std::array<std::vector<int>, 3> left = {std::vector<int>{50, 53}, std::vector<int>{51}, std::vector<int>{52}};
    // The draw must be in place before the deck is built, since the cut is taken there. A draw of
    // 9 moves ten cards, one more than the number drawn.
    tolvane::ScriptedRandom cut{9};  // cut after the tenth card
    tolvane::ScopedRandom useCut(cut);
    const Deck deck = unshuffledDeck(plays, left);
    std::vector<int> expected;
    for (const auto& play : plays) expected.insert(expected.end(), play.rbegin(), play.rend());  // each descending
    // Seat 0's 50 and 53 come out highest first, and the hands follow in seat order.
    expected.insert(expected.end(), {53, 50, 51, 52});
    // The first two plays go to the back: the deck now starts at 14 and ends 9, 8, 7, 6, 5.
    std::rotate(expected.begin(), expected.begin() + 10, expected.end());
    EXPECT_TRUE(std::equal(deck.begin(), deck.end(), expected.begin()));

    const Deal deal = dealInRuns(deck);
    std::vector<int> seat0;
    // Each pass deals nine cards, three per seat, so seat 0's runs start at 0, 9, 18, 27 and 36.
    for (int run = 0; run < 5; ++run) seat0.insert(seat0.end(), deck.begin() + 9 * run, deck.begin() + 9 * run + 3);
    seat0.insert(seat0.end(), deck.begin() + 45, deck.begin() + 47);
    std::sort(seat0.begin(), seat0.end(), std::greater<>());
    EXPECT_EQ(deal.hands[0], seat0) << "runs of three to each seat, five times, then two each";
    // Five passes of nine and two more cards for each seat use 45 + 6 = 51 cards, so the bottom
    // starts at index 51.
    EXPECT_EQ(deal.bottomCards, (std::array<int, 3>{deck[51], deck[52], deck[53]}));
}

}  // namespace
