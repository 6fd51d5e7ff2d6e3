// The turn clock on the virtual clock: the human's 20 seconds run out on the
// tick that shows 0 (about 21 s into the turn), ticking audibly from 5; in
// bidding that is no bid, in play the computer logic plays for the human or
// passes. A computer seat never waits for the clock. The clock stands beside
// the seat to act, clear of the combinations on the table.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableScenario.h"

namespace tolvane::testing {
namespace {

using namespace table_nodes;

// Counts the recorded effects whose name contains "tick", so other sounds of the turn don't
// disturb the number. The recording adds up until clearCalls.
int ticksHeard(GameHarness& game) {
    const auto effects = game.runner.audio().namesOf(AudioCall::Kind::PlayEffect);
    return static_cast<int>(std::count_if(effects.begin(), effects.end(), [](const std::string& name) {
        return name.find("tick") != std::string::npos;
    }));
}

std::string clockText(const GameMain& table) {
    const Node* clock = table.getChildByTag(kClock);
    auto* number = clock ? dynamic_cast<const Label*>(clock->getChildByTag(kClockNumber)) : nullptr;
    return number ? number->string() : "<none>";
}

// One way for the human's time to run out. The sentence in `what` also becomes the test's name
// through rowName, so two rows must still differ once spaces and punctuation are dropped.
struct TimeoutCase {
    const char* what;
    bool bidding;
    const char* hand;    // in play
    const char* toBeat;  // by seat 2, in play
    bool plays;          // in play: the logic found a play
};

class TurnClock : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(TurnClock, TheHumansTimeRunsOutOnTheTickThatShowsZero) {
    const TimeoutCase& c = GetParam();
    // Declared outside the block below, so the game is gone before lines() closes the file and
    // reads it back.
    JournalCapture journal;
    {
        GameHarness game(tableGame());
        GameMain* table = enterTable(game);
        ASSERT_NE(table, nullptr);
        if (c.bidding) {
            seatBidding(*table, 0);
        } else {
            // Seat 2 is both landlord and owner of the combination to beat; toAct keeps its
            // default of 0, the human.
            seatRound(*table, RoundDef::follow({c.hand, "3 3 3", "4 4 4"}, 2, 2, c.toBeat));
        }
        // Forgets the sounds made while entering and seating, so ticksHeard counts this turn
        // alone.
        game.runner.audio().clearCalls();
        // Just after the turn's first tick, the one that shows 20.
        game.runner.runWhile([&] { return table->round().clockSeconds() == kTurnSeconds; }, 2);
        EXPECT_TRUE(table->getChildByTag(kClock)->isVisible());
        EXPECT_EQ(table->getChildByTag(kClock)->position(), table_layout::clockPlace(table_layout::currentView(), 0))
            << "the clock stands beside the human";
        // With 20 already shown, 19.5 s brings 19 more ticks: 20 - 19 = 1. The half second keeps
        // the check between two ticks.
        game.runner.advance(19.5);
        EXPECT_EQ(table->round().seatToAct(), 0) << "about 20 s into the turn the human still has it";
        EXPECT_EQ(clockText(*table), "1");
        EXPECT_EQ(ticksHeard(game), 5) << "ticks from 5 down to 1 so far";
        game.runner.advance(1.0);
        EXPECT_EQ(ticksHeard(game), 6) << "and the tick that shows 0";
        EXPECT_EQ(clockText(*table), "0");
        EXPECT_NE(table->round().seatToAct(), 0) << "the tick that shows 0 ends the turn";
        if (c.bidding) {
            EXPECT_FALSE(table->round().canBid()[0]) << "the human bid nothing and is out of the bidding";
        } else if (c.plays) {
            ASSERT_NE(table->round().trick(), nullptr);
            EXPECT_EQ(table->round().trick()->owner, 0) << "the computer logic played for the human";
            // Compares with the card count of the row's own text, 3 for "9 J K", because which
            // card goes is left to the computer logic.
            EXPECT_LT(table->round().hand(0).size(), codesOf({c.hand})[0].size());
        } else {
            EXPECT_TRUE(table->round().person(0).playedCard.pokes.empty());
            EXPECT_TRUE(table->getChildByTag(kPassLabel)->isVisible()) << "the human passed";
        }
    }
    // Without this flag a journal with no matching line would pass, as the checks inside the loop
    // would not run.
    bool found = false;
    for (const auto& line : journal.lines()) {
        if (line["event"] != (c.bidding ? "bid" : c.plays ? "play" : "pass") || line["seat"] != 0) continue;
        found = true;
        if (c.bidding) {
            EXPECT_EQ(line["bid"], 0);
        } else {
            EXPECT_EQ(line["source"], "timeout");
        }
    }
    EXPECT_TRUE(found) << "the journal tells the human's turn";
}

// Any card of "9 J K" beats a single 8, while 2 outranks 3, 4 and 5, which leaves only the pass.
INSTANTIATE_TEST_SUITE_P(Timeouts, TurnClock,
                         ::testing::Values(TimeoutCase{"in bidding the human bids nothing", true, "", "", false},
                                           TimeoutCase{"in play the computer logic beats the table for the human",
                                                       false, "9 J K", "8", true},
                                           TimeoutCase{"in play with nothing that beats the human passes", false,
                                                       "3 4 5", "2", false}),
                         rowName<TimeoutCase>);

TEST(TurnClockComputer, AComputerSeatActsThreeSecondsIntoItsTurn) {
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    seatRound(*table, RoundDef::follow({"3 3", "9 J K", "4 4 4"}, 1, 0, "8", 1));
    // The seat's turn starts afresh: its three seconds count from now.
    table->seatRound(table->round());
    game.runner.advance(2.95);
    EXPECT_EQ(table->round().seatToAct(), 1);
    EXPECT_EQ(table->round().hand(1).size(), 3u);
    game.runner.advance(0.1);
    EXPECT_EQ(table->round().seatToAct(), 2) << "seat 1 played at 3 s";
    EXPECT_EQ(table->round().hand(1).size(), 2u);
}

struct ClockPlaceCase {
    const char* what;
    int seat;               // the computer seat to act, after the human's play
    const char* humanPlay;  // the human's combination on the table
    bool moves;             // the clock leaves its usual place
};

class ClockPlace : public ::testing::TestWithParam<ClockPlaceCase> {};

// A side seat's clock stands at the height of the human's combination: a long one would run under it.
TEST_P(ClockPlace, TheClockStandsClearOfTheCombinationsOnTheTable) {
    const ClockPlaceCase& c = GetParam();
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    seatRound(*table, RoundDef::follow({"3 3", "2 2", "2 2"}, 0, 0, c.humanPlay, c.seat));
    game.runner.advance(1.0);  // a tick of the clock puts it beside the seat to act
    const Node* clock = table->getChildByTag(kClock);
    const Vec2 usual = table_layout::clockPlace(table_layout::currentView(), c.seat);
    EXPECT_EQ(clock->position().y, usual.y) << "beside its seat, at the usual height";
    EXPECT_EQ(clock->position() != usual, c.moves);
    if (c.moves) {
        EXPECT_EQ(clock->position().x > usual.x, c.seat == 1) << "moved away from the middle";
    }
    const Rect face = clock->boundingBox();
    for (const auto& card : table->getChildByTag(kPlayedCards)->children()) {
        EXPECT_FALSE(overlaps(face, card->boundingBox())) << "the clock over one of the human's cards";
    }
}

INSTANTIATE_TEST_SUITE_P(Combinations, ClockPlace,
                         ::testing::Values(ClockPlaceCase{"a pair leaves the right seats clock where it stands", 1,
                                                          "5 5", false},
                                           ClockPlaceCase{"a long straight moves the right seats clock right", 1,
                                                          "3 4 5 6 7 8 9 10 J Q K A", true},
                                           ClockPlaceCase{"a long straight moves the left seats clock left", 2,
                                                          "3 4 5 6 7 8 9 10 J Q K A", true}),
                         rowName<ClockPlaceCase>);

}  // namespace
}  // namespace tolvane::testing
