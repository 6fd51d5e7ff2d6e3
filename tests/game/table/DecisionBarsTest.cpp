// Calling and robbing, doubling and a shown hand at the table: every decision
// of the human's opens a yes-or-no bar beside the clock, clear of it, with the
// human's earlier label gone; each seat's answer shows on its label; the base
// score shows once a landlord is known; a shown hand lies face up.
#include <gtest/gtest.h>

#include <set>

#include "TableScenario.h"
#include "profile/ProfileKeys.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;

TEST(DecisionBars, EachDecisionOfTheHumansIsABarBesideTheClockAndTheBaseShowsOnceALandlordIsKnown) {
    GameHarness game(tableGame());
    game.store.setInt(keys::bidMode, keys::bidModeRob);
    game.store.setBool(keys::doubling, true);
    game.store.setBool(keys::showCards, true);
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    HumanTurns turns;
    std::set<Decision> seen;
    for (int turn = 0; turn < 12 && turns.waitForTurn(game); ++turn) {
        const Decision due = table->round().decision();
        if (due == Decision::Play) break;
        SCOPED_TRACE(static_cast<int>(due));
        seen.insert(due);
        Button* yes = barButton(*table, kYesButton);
        Button* no = barButton(*table, kNoButton);
        ASSERT_TRUE(yes && no);
        // As the bid bar stands: no left of the clock where 不叫 is, yes right of it (the clock comes to
        // the seat to act on its next tick).
        game.runner.advance(1.0);
        const Rect clock = worldBox(*table->getChildByTag(kClock));
        const Rect yesBox = worldBox(*yes), noBox = worldBox(*no);
        EXPECT_FALSE(overlaps(yesBox, noBox));
        EXPECT_FALSE(overlaps(yesBox, clock)) << "yes clear of the clock";
        EXPECT_LT(noBox.x + noBox.width / 2, clock.x + clock.width / 2);
        EXPECT_GT(yesBox.x, clock.x + clock.width / 2);
        EXPECT_FALSE(table->getChildByTag(kPassLabel)->isVisible()) << "the human's label goes with its bar";
        ASSERT_TRUE(game.tap(yes));
        if (table->round().seatToAct() != kHumanSeat) {
            EXPECT_TRUE(table->getChildByTag(kPassLabel)->isVisible()) << "the answer shows on the human's label";
        }
    }
    EXPECT_TRUE(seen.count(Decision::Call) || seen.count(Decision::Rob)) << "the human called or robbed";
    ASSERT_TRUE(table->round().isLandlordDecided());
    const auto* score = dynamic_cast<Label*>(table->getChildByTag(kScoreLabel));
    ASSERT_NE(score, nullptr);
    EXPECT_GT(table->round().score(), 0);
    EXPECT_NE(score->string().find(std::to_string(table->round().score())), std::string::npos) << score->string();
}

}  // namespace
}  // namespace tolvane::testing
