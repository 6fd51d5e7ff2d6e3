// The round model on its own, without a screen: settlement, spring and
// anti-spring as a table of cases; the turn cycle's free lead, the end of a
// round, bidding and the clock; the standard computer seat's overrule rules;
// and the saved round read back exactly.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ComputerDriver.h"
#include "Round.h"
#include "RoundSave.h"
#include "RulesTestCards.h"
#include "Settle.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;
using rulestest::ranks;

namespace {

// Card codes for three hands (and more sets) written by rank, no code used twice across them.
std::vector<std::vector<int>> distinct(const std::vector<std::string>& sets) {
    // The count per rank is shared by all the sets, so a rank that appears in two hands gets
    // different suits: the first 3 is code 0, the next one, in whichever set, is code 1. A rank
    // may appear at most four times over all sets, because a fifth 3 would come out as code 4,
    // which is a 4.
    std::map<int, int> used;
    std::vector<std::vector<int>> out(sets.size());
    for (std::size_t k = 0; k < sets.size(); ++k) {
        std::istringstream in(sets[k]);
        for (std::string token; in >> token;) {
            const int value = rulestest::rankValueOf(token);
            const int n = used[value]++;
            out[k].push_back(value >= 16 ? (value == 16 ? SMALL_JOKER : BIG_JOKER) : (value - 3) * 4 + n);
        }
        // Hands are kept highest first, and the tests below lean on it: front() is the highest
        // card of a hand and back() the lowest.
        std::sort(out[k].begin(), out[k].end(), std::greater<>());
    }
    return out;
}

// A position in the middle of play, written by rank. It holds no card codes; seat() hands those
// out when it builds the round.
struct Position {
    std::array<std::string, 3> hands;
    int landlord = 0;
    int toAct = 0;
    int lastSeat = -1;  // owner of the combination to beat, -1 for a free lead
    std::string last;   // that combination by rank
    int landlordPlays = 0;
    DriverFlags flags;
};

// Seat toAct leads freely, or follows lastSeat's `last` when it is given.
Position at(std::array<std::string, 3> hands, int landlord, int toAct, int lastSeat = -1, std::string last = "",
            int landlordPlays = 0, DriverFlags flags = {}) {
    Position p;
    p.hands = std::move(hands);
    p.landlord = landlord;
    p.toAct = toAct;
    p.lastSeat = lastSeat;
    p.last = std::move(last);
    p.landlordPlays = landlordPlays;
    p.flags = flags;
    return p;
}

// Builds a round directly in the playing phase, with no deal or bidding. The combination to beat
// is coded together with the three hands, so it never shares a card with them.
Round seat(const Position& p) {
    const auto codes = distinct({p.hands[0], p.hands[1], p.hands[2], p.last});
    Round::State s;
    s.phase = Phase::Playing;
    s.landlordDecided = true;
    s.landlord = p.landlord;
    s.seatToAct = p.toAct;
    // With score and multiple both at 1, the multiple a test reads later shows just the doublings
    // made since: 2 after one, 4 after two.
    s.score = 1;
    s.multiple = 1;
    s.landlordPlays = p.landlordPlays;
    s.flags = p.flags;
    for (int k = 0; k < 3; ++k) s.hands[k] = codes[k];
    // For a free lead nothing is put on the table, and the trick fields keep their defaults.
    if (p.lastSeat >= 0) {
        s.played[p.lastSeat] = codes[3];
        s.trickOwner = p.lastSeat;
        // One play lies on the table, the same count a round reaches after its first lead.
        s.turnCount = 1;
    }
    s.sexes = {0, 1, 0};
    s.avatars = {"", "nv", "nan"};
    return Round::fromState(s);
}

// Reduces events to their kinds, so that a test can compare what happened and in which order
// without spelling out the details.
std::vector<RoundEvent::Kind> kinds(const RoundEvents& events) {
    std::vector<RoundEvent::Kind> out;
    for (const RoundEvent& e : events) out.push_back(e.kind);
    return out;
}

using K = RoundEvent::Kind;

struct SettleCase {
    const char* what;
    int winner, landlord, score, multiple, landlordPlays;
    std::array<int, 3> handSizes;
    int expectedMultiple;
    bool spring, antispring;
    std::array<int, 3> points;
};

TEST(Settlement, PointsSpringAndAntiSpring) {
    // In the first row the bid is 3 and the multiple 4; both farmers still hold 17 cards, so the
    // spring doubles it to 8. Each farmer loses 3 x 8 = 24 and the landlord wins 48. In the last
    // row the spring still doubles 2 to 4, but a score of 0 leaves all points at 0.
    const SettleCase rows[] = {
        {"a bomb, a rocket and a spring on a 3-point bid", 1, 1, 3, 4, 5, {17, 0, 17}, 8, true, false, {-24, 48, -24}},
        {"the landlord led once and lost: anti-spring", 2, 0, 2, 1, 1, {5, 3, 0}, 2, false, true, {-8, 4, 4}},
        {"the landlord played twice and lost: none", 2, 0, 2, 1, 2, {5, 3, 0}, 1, false, false, {-4, 2, 2}},
        {"a farmer that played a card stops the spring", 0, 0, 1, 1, 6, {0, 16, 17}, 1, false, false, {2, -1, -1}},
        {"a farmer human wins a 2-point round at 2", 1, 2, 2, 2, 3, {4, 0, 6}, 2, false, false, {4, 4, -8}},
        {"no bid: nobody wins or loses", 0, 0, 0, 2, 4, {0, 17, 17}, 4, true, false, {0, 0, 0}},
    };
    for (const SettleCase& c : rows) {
        const Settlement s = settleRound(c.winner, c.landlord, c.score, c.multiple, c.landlordPlays, c.handSizes);
        EXPECT_EQ(s.multiple, c.expectedMultiple) << c.what;
        EXPECT_EQ(s.spring, c.spring) << c.what;
        EXPECT_EQ(s.antispring, c.antispring) << c.what;
        EXPECT_EQ(s.points, c.points) << c.what;
        // The landlord's points are the farmers' two amounts with the sign turned, so every row
        // must sum to zero.
        EXPECT_EQ(s.points[0] + s.points[1] + s.points[2], 0) << c.what;
        EXPECT_EQ(s.coinsOf(0), 5 * c.points[0]) << c.what;
    }
}

TEST(RoundTurns, TwoPassesGiveTheFreeLeadBackAndTheLastCardEndsTheRound) {
    Round round = seat(at({"3 4", "5 6 7", "8"}, 0, 0));
    // The hand is in descending order, 4 then 3, so index 1 is the 3.
    EXPECT_EQ(kinds(round.play(0, {round.hand(0)[1]}, PlaySource::Button)), (std::vector<K>{K::Played})) << "the 3";
    EXPECT_EQ(round.seatToAct(), 1);
    EXPECT_EQ(round.turnCount(), 1);
    EXPECT_TRUE(round.play(1, {round.hand(1).front()}, PlaySource::Computer).size() == 1) << "7 beats 3";
    EXPECT_EQ(kinds(round.pass(2, PassSource::Computer)), (std::vector<K>{K::Passed}));
    EXPECT_EQ(round.passes(), 1);
    // The second pass in a row yields two events: the pass itself, then the reset that clears the
    // trick. The lead returns to seat 1, whose 7 nobody beat, and its played cards are taken off
    // the table.
    EXPECT_EQ(kinds(round.pass(0, PassSource::Button)), (std::vector<K>{K::Passed, K::TrickReset}));
    EXPECT_EQ(round.seatToAct(), 1);
    EXPECT_EQ(round.trick(), nullptr) << "seat 1 leads freely";
    EXPECT_EQ(round.turnCount(), 0);
    EXPECT_TRUE(round.person(1).playedCard.pokes.empty());

    // Seat 1 has 6 and 5 left, so back() leads the 5. Seat 2 then beats it with the 8, its whole
    // hand.
    round.play(1, {round.hand(1).back()}, PlaySource::Computer);
    round.play(2, round.hand(2), PlaySource::Computer);
    EXPECT_TRUE(round.isOver()) << "seat 2 played its last card";
    EXPECT_EQ(round.seatToAct(), 2) << "the winner stays the seat to act";
    EXPECT_EQ(round.settlement()->winner, 2);
    EXPECT_FALSE(round.settlement()->landlordWon);
}

TEST(RoundTurns, MovesThatDoNotFitChangeNothing) {
    // Seat 1 must beat the landlord's king with 6 and 7. An empty event list is how the round
    // reports a refused move.
    Round round = seat(at({"3 4 5", "6 7", "8 9"}, 0, 1, 0, "K"));
    const Round::State before = round.state();
    EXPECT_TRUE(round.play(0, {round.hand(0).front()}, PlaySource::Button).empty()) << "not seat 0's turn";
    // The front card is the 7, the best single this hand can offer.
    EXPECT_TRUE(round.play(1, {round.hand(1).front()}, PlaySource::Computer).empty()) << "a 7 does not beat a king";
    EXPECT_TRUE(round.play(1, {99}, PlaySource::Computer).empty()) << "a card not in the hand";
    EXPECT_TRUE(round.bid(1, 2).empty()) << "no bids in play";
    EXPECT_EQ(round.state().hands, before.hands);
    EXPECT_EQ(round.seatToAct(), 1);
}

TEST(RoundTurns, ABombOrARocketDoublesTheMultiple) {
    Round round = seat(at({"3 3 3 3 4", "SJ BJ 5", "6"}, 0, 0));
    // In descending order the hand is 4 3 3 3 3, so the last four codes are the bomb and the 4
    // stays behind, which keeps the round going.
    round.play(0, std::vector<int>(round.hand(0).end() - 4, round.hand(0).end()), PlaySource::Button);  // the threes
    EXPECT_EQ(round.multiple(), 2);
    EXPECT_TRUE(round.flags().lastBomb) << "the human's bomb";
    // The rocket beats the bomb and doubles again, from 2 to 4. As a computer's play it also
    // clears the flag that the human's bomb had set.
    round.play(1, {BIG_JOKER, SMALL_JOKER}, PlaySource::Computer);
    EXPECT_EQ(round.multiple(), 4);
    EXPECT_FALSE(round.flags().lastBomb);
    EXPECT_FALSE(round.flags().bigCard) << "the rocket never counts as big";
}

TEST(RoundTurns, OnlyTheHumansOwnPlayTellsTheComputerSeatsAnything) {
    // Two flags start out set, so a row can show both kinds of change: a flag that is newly raised
    // and one that is wiped.
    DriverFlags before;
    before.lastThreeOne = true;
    before.bigCard = true;
    struct Case {
        const char* what;
        PlaySource source;
        DriverFlags expected;
    };
    // Expected after a button play: the bomb flag alone, with the two earlier flags gone.
    DriverFlags byButton;
    byButton.lastBomb = true;
    const Case rows[] = {
        {"the play button: the partner will not bomb over it, and the computers' plays no longer count",
         PlaySource::Button, byButton},
        {"the clock's play for the human sets and clears nothing", PlaySource::Timeout, before},
        {"hosting's play for the human sets and clears nothing", PlaySource::Hosting, before},
    };
    for (const Case& c : rows) {
        Round round = seat(at({"3 3 3 3 4 5 6", "5 6", "7 8"}, 0, 0, -1, "", 0, before));
        // Asserted first, since a refused play would also leave the flags untouched and let the
        // timeout and hosting rows pass for the wrong reason.
        ASSERT_FALSE(round.play(0, std::vector<int>(round.hand(0).end() - 4, round.hand(0).end()), c.source).empty());
        EXPECT_EQ(round.flags(), c.expected) << c.what;
        EXPECT_EQ(round.multiple(), 2) << c.what << ": a bomb doubles whoever plays it";
    }
}

TEST(RoundBidding, ThreeEndsAtOnceTwoDropOutsMakeTheThirdTheLandlord) {
    // A fixed clock and, further down, a fixed seed make every case start from the same deal and
    // the same first bidder.
    tolvane::FixedClock clock(1);
    tolvane::ScopedClock useClock(clock);
    struct Case {
        const char* what;
        std::vector<int> bids;  // in turn order from the first bidder
        int landlordOffset;     // from the first bidder
        int score;
    };
    // In the second case the last bid of 1 does not top the 1 already standing, so it counts as a
    // drop-out and the first bidder stays landlord at score 1. In the third case nobody has bid,
    // and the remaining seat, two on from the first, becomes landlord at score 0.
    for (const Case& c : {Case{"a first bid of 3", {3}, 0, 3}, Case{"a 1 then two drop-outs", {1, 0, 1}, 0, 1},
                          Case{"two drop-outs before any bid", {0, 0}, 2, 0}}) {
        tolvane::random::seed(7);
        Round round;
        round.deal({"a", "b", "c"});
        round.openBidding();
        // The first bidder is read from the round, and the expected landlord is counted from it:
        // with first 2 and offset 2, (2 + 2) % 3 is seat 1.
        const int first = round.seatToAct();
        for (const int bid : c.bids) round.bid(round.seatToAct(), bid);
        EXPECT_TRUE(round.isLandlordDecided()) << c.what;
        EXPECT_EQ(round.landlord(), (first + c.landlordOffset) % 3) << c.what;
        EXPECT_EQ(round.score(), c.score) << c.what;
        EXPECT_EQ(round.phase(), Phase::Playing) << c.what;
        // The landlord's 17 dealt cards and the three extra ones make 20.
        EXPECT_EQ(round.hand(round.landlord()).size(), 20u) << c.what;
        EXPECT_EQ(round.seatToAct(), round.landlord()) << c.what;
    }
}

TEST(RoundClock, TheHumansClockActsOnTheTickAfterItShowedZeroAndAComputersNever) {
    Round round = seat(at({"3 4", "5 6", "7 8"}, 0, 0));
    // These ticks run the clock down to zero without any event; reaching zero is not yet a
    // timeout.
    for (int tick = 0; tick < kTurnSeconds; ++tick) EXPECT_TRUE(round.tick().empty());
    EXPECT_EQ(round.clockSeconds(), 0);
    // One further tick reports the timeout first and then the card played for the human.
    EXPECT_EQ(kinds(round.tick()), (std::vector<K>{K::TimedOut, K::Played}));
    EXPECT_EQ(round.seatToAct(), 1);
    EXPECT_EQ(round.clockSeconds(), kTurnSeconds) << "a fresh clock for the next seat";
    // The loop runs six ticks more than kTurnSeconds, well past the point where the human's clock
    // acted.
    for (int tick = 0; tick <= kTurnSeconds + 5; ++tick) EXPECT_TRUE(round.tick().empty()) << "a computer's clock";
}

struct OverruleCase {
    const char* what;
    Position position;
    PassSource expected;  // Computer: the chosen play stands
};

// Each row sets up a hand that could beat the table and checks which rule, if any, turns the play
// into a pass. The pass source names the rule, so a pass made for another reason fails the row.
TEST(ComputerDriver, TheCooperationAndBombSavingRulesTurnPlaysIntoPasses) {
    DriverFlags humanBomb;
    humanBomb.lastBomb = true;
    DriverFlags partnerThreeOne;
    partnerThreeOne.lastThreeOne = true;
    DriverFlags partnerBig;
    partnerBig.bigCard = true;
    const std::string early = "3 4 5 6 7 8 10 J Q K K";  // the landlord still holds 11 cards
    // The third and fourth rows differ only in the 6 and Q. With them the hand falls into four
    // groups, the four nines, 3, 6 and Q, and the bomb is held back; without them it has two
    // groups and bombs the ace.
    const OverruleCase rows[] = {
        {"no bomb over the partner human's bomb", at({"3", "9 9 9 9 3", "4 5 6"}, 2, 1, 0, "8 8 8 8", 2, humanBomb),
         PassSource::OverrideBomb},
        {"no topping the partner's three-with-one",
         at({"3", "9 9 9 4", "4 5 6"}, 0, 1, 2, "8 8 8 3", 2, partnerThreeOne), PassSource::OverrideThreeOne},
        {"a farmer keeps its bomb early with four groups", at({early, "9 9 9 9 3 6 Q", "4 5 6"}, 0, 1, 0, "A", 1),
         PassSource::OverrideEarlyBomb},
        {"with fewer groups it bombs", at({early, "9 9 9 9 3", "4 5 6"}, 0, 1, 0, "A", 1), PassSource::Computer},
        {"no topping the partner's big card", at({early, "2 4 6 8", "3 5 7"}, 0, 1, 0, "A", 1, partnerBig),
         PassSource::OverrideBigCard},
    };
    // The bomb step's draw is 0: a farmer answering the landlord bombs whenever it may.
    tolvane::ScriptedRandom draw{0};
    tolvane::ScopedRandom useDraw(draw);
    for (const OverruleCase& c : rows) {
        Round round = seat(c.position);
        // Choosing and carrying out are separate steps: standardMove only returns the move, so the
        // hand size taken after it is still the size before the play.
        const ComputerMove move = standardMove(round, c.position.toAct);
        EXPECT_EQ(move.passSource, c.expected) << c.what << ": chose " << ranks(move.cards);
        const int before = static_cast<int>(round.hand(c.position.toAct).size());
        applyComputerMove(round, c.position.toAct, move);
        const int after = static_cast<int>(round.hand(c.position.toAct).size());
        // The two comparisons must agree: an unchanged hand goes with an overruled play, a smaller
        // one with a play that stands. This checks that applyComputerMove really passes, not just
        // that the move is labelled as a pass.
        EXPECT_EQ(after == before, c.expected != PassSource::Computer)
            << c.what << ": an overruled play keeps its cards";
    }
}

}  // namespace
