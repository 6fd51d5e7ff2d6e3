// The low-balance notice on the table and on the result dialog: its
// rewarded video pays 100 coins through the table's coin shower, which takes
// the notice away once the balance is above 199 (and on the table deals);
// the day's three videos; closing it below 200 coins starts nothing.
#include <gtest/gtest.h>

#include "TableScenario.h"
#include "dialogs/GameLogin.h"
#include "dialogs/GameShop.h"
#include "dialogs/LowBalanceNotice.h"
#include "ui/ShownScreens.h"
#include "ui/Toast.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;
// Compared with the toast's text as a whole, so a change to the game's wording has to be made here
// too.
constexpr const char* kVideoLimit = "已经达到观看上限，明天才能继续观看";

// The panel has to be a direct child of owner, while the button may sit at any depth inside it.
// The lookup runs afresh on each call, so after a notice is removed and reopened the tap reaches
// the new panel's button.
Button* noticeButton(Node& owner, const char* name) {
    Node* panel = owner.getChildByName(low_balance::kPanelName);
    return panel ? dynamic_cast<Button*>(panel->findDescendantByName(name)) : nullptr;
}

// The tests act on owner, the node that carries the notice: the table itself, or the result dialog
// after a lost round. open() sets it, so it has to run before owner or table is used.
class LowBalanceTest : public ::testing::Test {
protected:
    // The table with the coins given, and a round over when onDialog: a loss took the balance to `coins`.
    void open(int coins, bool onDialog) {
        // The balance has to be stored before the table is entered. The dialog case starts at 1000
        // so that the loss, not the stored value, brings the balance down to `coins`.
        game.store.setInt(keys::coinCount, onDialog ? 1000 : coins);
        table = enterTable(game);
        ASSERT_NE(table, nullptr);
        holdComputers(*table);
        if (!onDialog) {
            owner = table;
            return;
        }
        seatOver(*table);
        // The human, a farmer, lost what takes 1000 coins down to `coins`.
        game::Settlement lost;
        lost.landlord = 1;
        lost.winner = 1;
        lost.landlordWon = true;
        lost.score = 1;
        // Whole-number division: for 150 coins the loss is 850, which must be a multiple of
        // kCoinsPerPoint, or the balance check below misses `coins`.
        const int points = (1000 - coins) / game::Settlement::kCoinsPerPoint;
        lost.multiple = points;
        // Indexed by seat, with the human at 0. The landlord in seat 1 wins from both farmers, so
        // the three entries add up to zero.
        lost.points = {-points, 2 * points, -points};
        endRound(*table, lost);
        auto* dialog = shownScreen<DialogSucceed>();
        ASSERT_NE(dialog, nullptr);
        owner = dialog;
        ASSERT_EQ(UserData1::shared()->coin(), coins);
        game.runner.advance(2.1);
        dismissPresentations();
        // With too few coins this button puts the notice on the dialog instead of dealing, and the
        // dialog stays open beneath it.
        ASSERT_TRUE(game.tap(dynamic_cast<Button*>(dialog->findDescendantByName("Button_1_0"))));
    }

    GameHarness game{tableGame()};
    GameMain* table = nullptr;
    Node* owner = nullptr;
};

// The parameter is onDialog: false puts the notice on the table, true on the result dialog.
class NoticeVideo : public LowBalanceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoticeVideo, PaysAHundredTakesTheNoticeAwayAndTheRoundGoesOn) {
    const bool onDialog = GetParam();
    open(150, onDialog);
    ASSERT_TRUE(low_balance::isShownOn(*owner)) << "150 coins are too few for a round";
    const std::size_t handBefore = table->round().hand(0).size();

    ASSERT_TRUE(game.tap(noticeButton(*owner, "Button_2")));
    ASSERT_EQ(currentPresentation().kind, Presentation::Kind::RewardedClip);
    // The day's count goes up when the clip opens, before the reward is paid.
    EXPECT_EQ(game.store.getInt(keys::threeVideo), 1);
    game.runner.step();
    dismissPresentations();
    game.runner.advance(2);
    // 150 + 100 = 250, which is above 199, so the notice has to be gone as well.
    EXPECT_EQ(UserData1::shared()->coin(), 250);
    EXPECT_FALSE(low_balance::isShownOn(*owner)) << "the reward took the notice away";
    EXPECT_FALSE(owner->isPaused());
    EXPECT_GT(game.store.getDouble(keys::threeVideoStamp), 0);
    if (!onDialog) {
        EXPECT_EQ(table->gameState(), GameMain::STATE_BIDDING) << "on the table the reward deals";
        return;
    }
    EXPECT_EQ(table->round().hand(0).size(), handBefore) << "under the dialog nothing is dealt";
    ASSERT_TRUE(game.tap(dynamic_cast<Button*>(owner->findDescendantByName("Button_1_0"))));
    EXPECT_EQ(shownScreen<DialogSucceed>(), nullptr) << "a second continue deals";
    EXPECT_EQ(table->gameState(), GameMain::STATE_BIDDING);
}

TEST_P(NoticeVideo, TheFourthVideoOfADayIsRefusedAndANewDayCountsAgain) {
    const bool onDialog = GetParam();
    // Count and stamp are seeded before open(), because opening the notice is what resets an old
    // count. A stamp one hour before kSomeMorning keeps the three videos on the current day.
    game.store.setInt(keys::threeVideo, 3);
    game.store.setDouble(keys::threeVideoStamp, static_cast<double>(kSomeMorning - 3600));
    open(150, onDialog);
    ASSERT_TRUE(low_balance::isShownOn(*owner));
    ASSERT_TRUE(game.tap(noticeButton(*owner, "Button_2")));
    EXPECT_EQ(currentPresentation().kind, Presentation::Kind::None) << "no fourth video today";
    ASSERT_NE(shownScreen<Toast>(), nullptr);
    EXPECT_EQ(shownScreen<Toast>()->text(), kVideoLimit);
    EXPECT_EQ(UserData1::shared()->coin(), 150);

    // A day after the last reward the notice opens with the count back at 0.
    game.runner.jumpClock(86400);
    // The count is reset on opening, so the old notice has to go and a new one come up before the
    // check for 0.
    low_balance::removeFrom(*owner);
    if (onDialog) {
        ASSERT_TRUE(game.tap(dynamic_cast<Button*>(owner->findDescendantByName("Button_1_0"))));
    } else {
        table->showLowBalanceNotice();
    }
    EXPECT_EQ(game.store.getInt(keys::threeVideo), 0);
    ASSERT_TRUE(game.tap(noticeButton(*owner, "Button_2")));
    EXPECT_EQ(currentPresentation().kind, Presentation::Kind::RewardedClip);
}

TEST_P(NoticeVideo, ClosingItBelowTwoHundredStartsNothing) {
    const bool onDialog = GetParam();
    open(150, onDialog);
    // Taken before the close, so the comparison shows that closing alone changes no state.
    const int state = table->gameState();
    ASSERT_TRUE(game.tap(noticeButton(*owner, "Button_3")));
    EXPECT_FALSE(low_balance::isShownOn(*owner));
    EXPECT_EQ(table->gameState(), state);
    if (onDialog) {
        EXPECT_NE(shownScreen<DialogSucceed>(), nullptr) << "the dialog stays open";
    } else {
        EXPECT_TRUE(table->round().hand(0).empty()) << "no round on the table";
    }
}

TEST_P(NoticeVideo, ItsShopsLoginTileOpensTheCalendarWhereTheShopWas) {
    const bool onDialog = GetParam();
    open(150, onDialog);
    ASSERT_TRUE(game.tap(noticeButton(*owner, "Button_1")));
    game.runner.advance(1.1);
    GameShop* shop = shownScreen<GameShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->parent(), owner);
    ASSERT_TRUE(game.tap(findByName<Button>(shop, "Tile_3")));
    EXPECT_EQ(shownScreen<GameShop>(), nullptr);
    GameLogin* login = GameLogin::shown();
    ASSERT_NE(login, nullptr);
    // The tile replaces the shop with the calendar under the same parent, which stays paused until
    // the calendar is closed.
    EXPECT_EQ(login->parent(), owner) << "over the screen the shop was on";
    EXPECT_TRUE(owner->isPaused());
    game.runner.advance(1.1);
    ASSERT_TRUE(game.tap(login->closeButton()));
    EXPECT_FALSE(owner->isPaused());
    EXPECT_TRUE(low_balance::isShownOn(*owner)) << "the notice is still there";
}

// Runs each of the four tests twice, and the returned name ends the test's name, as in
// ClosingItBelowTwoHundredStartsNothing/OnTheTable.
INSTANTIATE_TEST_SUITE_P(Owners, NoticeVideo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& onDialog) {
                             return onDialog.param ? "OnTheResultDialog" : "OnTheTable";
                         });

}  // namespace
}  // namespace tolvane::testing
