// A computer seat's card count follows its hand after each of its plays: the
// number, the 报单 / 报双 warning while it holds one or two cards, and no
// stack at all once its last card is down (also behind the result dialog,
// where the hands lie face up).
#include <gtest/gtest.h>

#include "ComputerDriver.h"
#include "TableScenario.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;

struct CountRow {
    const char* what;
    int seat;          // the computer seat that leads
    const char* hand;  // its hand, by rank; it leads its lowest group
    const char* shown;
    bool stack;
    bool lastOne, lastTwo;
};

class SeatCount : public ::testing::TestWithParam<CountRow> {};

TEST_P(SeatCount, FollowsTheHandAfterThePlay) {
    const CountRow& row = GetParam();
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    std::array<std::string, 3> hands{"3 4 5 6 7 8 9 10 J Q", "K K A A", "Q Q K K"};
    hands[static_cast<std::size_t>(row.seat)] = row.hand;
    seatRound(*table, RoundDef::lead(hands, 0, row.seat));
    table->session().makeMove(game::standardMove(table->round(), row.seat));
    game.runner.advance(0.5);

    Node* count =
        table->getChildByName(kSeatsLayout)->getChildByName(row.seat == 1 ? kSeat1CardCount : kSeat2CardCount);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(textOf(count, row.seat == 1 ? kSeat1CardCountText : kSeat2CardCountText), row.shown);
    EXPECT_EQ(count->isVisible(), row.stack);
    EXPECT_EQ(count->getChildByName(kLastOneBadge)->isVisible(), row.lastOne);
    EXPECT_EQ(count->getChildByName(kLastTwoBadge)->isVisible(), row.lastTwo);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, SeatCount,
    ::testing::Values(CountRow{"three cards left warn of nothing", 2, "3 5 7 9", "3", true, false, false},
                      CountRow{"two cards left show the two-card warning", 1, "3 9 J", "2", true, false, true},
                      CountRow{"one card left shows the one-card warning", 2, "4 4 K", "1", true, true, false},
                      CountRow{"the last card down takes the stack away", 1, "7 7", "0", false, false, false}),
    rowName<CountRow>);

}  // namespace
}  // namespace tolvane::testing
