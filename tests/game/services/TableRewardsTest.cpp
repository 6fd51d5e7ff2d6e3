// The facade on a real table with the local services, on the headless
// backend: the free-coin video closed early, the fifth video of a day, the
// touch shield an ad removes as it comes up (and the one that times out when
// no video starts), a low-balance video paid by the second network, the
// review reward, and the board the leaderboard button shows.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "dialogs/DialogSucceed.h"
#include "dialogs/LowBalanceNotice.h"
#include "profile/ProfileKeys.h"
#include "services/IAPAdMob.h"
#include "services/IAPReview.h"
#include "services/IMListener.h"
#include "services/OrvoTools.h"
#include "ui/ShownScreens.h"
#include "ui/TableNodes.h"
#include "ui/Toast.h"
#include "widgets/Label.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using Kind = Presentation::Kind;

// Builds a game that opens straight on the table. The clip length matters only to the test that
// closes a video early, so the others leave it at 0.
GameDef tableWith(AdReadiness readiness, double clipSec = 0) {
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    def.services.readiness = readiness;
    def.services.clipSec = clipSec;
    return def;
}

// Gives null when the layout is missing, when no descendant has the name, or when the node found
// is not a Button.
Button* buttonIn(Node* layout, const char* name) {
    return layout ? dynamic_cast<Button*>(layout->findDescendantByName(name)) : nullptr;
}

// Searches depth first below the node, not the node itself. The whole label must match, so "4321"
// would not be found inside a longer text.
bool showsText(const Node& node, const std::string& words) {
    for (const auto& child : node.children()) {
        if (auto* label = dynamic_cast<const Label*>(child.get()); label && label->string() == words) return true;
        if (showsText(*child, words)) return true;
    }
    return false;
}

// Each test builds its own GameHarness, writes the stored state it needs, and only then calls
// launch, so the table comes up with that state already in place.
class TableRewardsTest : public ::testing::Test {
protected:
    // Launches the table with no login layer due (today's login already offered) and the services started.
    GameMain* launch(GameHarness& game) {
        game.store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
        IAPAdMob::reset();
        // A failed launch is returned as null because gtest's ASSERT macros work only in void
        // functions, so each test asserts on the pointer itself.
        if (!game.launch()) return nullptr;
        game.runner.step();
        return game.table();
    }
    // A null owner counts as having no shield.
    static bool hasShield(const Node* owner) { return owner && owner->getChildByName(table_nodes::kVideoShield); }
};

TEST_F(TableRewardsTest, AFreeCoinVideoClosedEarlyPaysAndStartsTheCooldown) {
    GameHarness game(tableWith(AdReadiness::FirstOnly, 15));
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    Button* freeCoins = table->freeCoinButton();
    ASSERT_TRUE(game.tap(freeCoins));
    EXPECT_TRUE(hasShield(table)) << "the table is shielded while the video is asked for";
    EXPECT_TRUE(table->isPaused());
    ASSERT_EQ(currentPresentation().kind, Kind::RewardedClip);
    // The clip is already the current presentation after the tap, but the shield stays until this
    // step.
    game.runner.step();
    EXPECT_FALSE(hasShield(table)) << "the shield goes when the video comes up";

    game.runner.advance(3);
    ASSERT_TRUE(game.tap(currentPresentation().close));
    // The time is read within 0.1 s of the payment, which is why the check below allows 100 ms.
    // The 2 s that follow leave room for the coin shower.
    game.runner.advance(0.1);
    const auto paidAtMs = static_cast<uint32_t>(clock::nowMilliseconds());
    game.runner.advance(2);
    EXPECT_EQ(UserData1::shared()->coin(), 300) << "closed at 3 s of 15 it still pays";
    EXPECT_FALSE(table->isPaused()) << "the coin shower resumes the table";
    // The deadline holds only the low 32 bits of the time, so the difference is taken unsigned and
    // then read as signed. A stored -792781562 is 3502185734 unsigned, and minus a clock reading
    // of 3500385734 it gives 1,800,000. This also holds when the counter wraps between the two
    // readings.
    const auto left = static_cast<int32_t>(static_cast<uint32_t>(game.store.getInt(keys::cooldownDeadline)) - paidAtMs);
    EXPECT_NEAR(left, 1'800'000, 100) << "a 30-minute cooldown from the reward";
    EXPECT_TRUE(game.store.getBool(keys::cooldownRunning));
    EXPECT_TRUE(table->isScheduled("intervalTime")) << "the countdown shows";
    EXPECT_FALSE(freeCoins->isEnabled());
    EXPECT_EQ(freeCoins->numberOfRunningActions(), 0u) << "the pulse stops";
    EXPECT_GT(game.store.getDouble(keys::fiveVideoStamp), 0);
    EXPECT_TRUE(adNetworkByName().isLoaded("FiveVideo")) << "loaded again when dismissed";
}

TEST_F(TableRewardsTest, UnderSlowAdsTheFreeCoinButtonFindsNoVideoAtOnceAndOneFiveSecondsLater) {
    GameHarness game(tableWith(AdReadiness::Slow));
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(game.tap(table->freeCoinButton()));
    ASSERT_NE(shownScreen<Toast>(), nullptr);
    EXPECT_EQ(shownScreen<Toast>()->text(), "没有视频可以观看~，请检查网络设置！");
    // The count starts at 1 when nothing is stored, so the first click that finds a video makes it
    // 2.
    EXPECT_EQ(game.store.getInt(keys::fiveVideo, 1), 1) << "a click with no video counts nothing";
    EXPECT_FALSE(hasShield(table));
    game.runner.advance(5);
    ASSERT_TRUE(game.tap(table->freeCoinButton()));
    EXPECT_EQ(currentPresentation().kind, Kind::RewardedClip);
    EXPECT_EQ(game.store.getInt(keys::fiveVideo), 2);
}

TEST_F(TableRewardsTest, TheFifthFreeCoinVideoOfADayPaysWithoutACooldownDisplay) {
    GameHarness game(tableWith(AdReadiness::FirstOnly));
    // As the count starts at 1, a stored 5 means four videos have been watched and the next is the
    // fifth. The stamp ten minutes earlier makes them today's.
    game.store.setInt(keys::fiveVideo, 5);
    game.store.setDouble(keys::fiveVideoStamp, static_cast<double>(kSomeMorning - 600));
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    Button* freeCoins = table->freeCoinButton();
    ASSERT_TRUE(game.tap(freeCoins));
    EXPECT_EQ(game.store.getInt(keys::fiveVideo), 6);
    ASSERT_TRUE(game.tap(currentPresentation().close));
    game.runner.advance(2);
    EXPECT_EQ(UserData1::shared()->coin(), 300);
    // The deadline and the running flag are written as for earlier videos. Only the display
    // differs: no countdown is scheduled and the button stays enabled.
    EXPECT_NE(game.store.getInt(keys::cooldownDeadline), 0);
    EXPECT_TRUE(game.store.getBool(keys::cooldownRunning));
    EXPECT_EQ(freeCoins->numberOfRunningActions(), 0u) << "the pulse stops";
    EXPECT_FALSE(table->isScheduled("intervalTime"));
    EXPECT_TRUE(freeCoins->isEnabled());
}

TEST_F(TableRewardsTest, AVideoThatNeverStartsLeavesTheShieldToTimeOutAndPaysNothing) {
    // The first network has "FiveVideo" (so a video looks available) but never "ThreeVideo", and the
    // second network is never ready: the low-balance video asks for a video nobody shows.
    GameHarness game(tableWith(AdReadiness::FirstOnly));
    // 100 coins are too few for a round, so the low-balance panel is up as soon as the table
    // opens.
    game.store.setInt(keys::coinCount, 100);
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(low_balance::isShownOn(*table));
    ASSERT_TRUE(game.tap(buttonIn(table->getChildByName(low_balance::kPanelName), "Button_2")));
    EXPECT_TRUE(hasShield(table));
    EXPECT_EQ(currentPresentation().kind, Kind::None);
    // The two checks fall at 9.8 s and 10.2 s, on either side of the 10 s limit, so neither
    // depends on the exact step in which the shield goes.
    game.runner.advance(9.8);
    EXPECT_TRUE(hasShield(table));
    game.runner.advance(0.4);
    EXPECT_FALSE(hasShield(table)) << "the shield removes itself after 10 s";
    EXPECT_EQ(UserData1::shared()->coin(), 100);
    EXPECT_EQ(game.store.getDouble(keys::threeVideoStamp), 0.0);
}

TEST_F(TableRewardsTest, ALowBalanceVideoFromTheSecondNetworkPaysAndTheRoundStarts) {
    GameHarness game(tableWith(AdReadiness::Ready));
    game.store.setInt(keys::coinCount, 150);
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(game.tap(buttonIn(table->getChildByName(low_balance::kPanelName), "Button_2")));
    ASSERT_EQ(currentPresentation().kind, Kind::RewardedClip) << "\"ThreeVideo\" falls through to the second network";
    game.runner.step();
    EXPECT_FALSE(hasShield(table)) << "the second network's start removes the shield";
    ASSERT_TRUE(game.tap(currentPresentation().close));
    game.runner.advance(2);
    // The 150 stored coins plus 100 for the video make 250, enough to close the notice and deal 17
    // cards to hand 0.
    EXPECT_EQ(UserData1::shared()->coin(), 250);
    EXPECT_GT(game.store.getDouble(keys::threeVideoStamp), 0);
    EXPECT_FALSE(low_balance::isShownOn(*table));
    EXPECT_EQ(table->round().hand(0).size(), 17u) << "the reward starts the round";
}

TEST_F(TableRewardsTest, AnAdComingUpRemovesTheShieldsOfTheTableAndTheResultDialog) {
    GameHarness game(tableWith(AdReadiness::Ready));
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    auto dialog = DialogSucceed::create();
    ASSERT_NE(dialog, nullptr);
    table->addChild(dialog, 10);
    // No ad is requested here, so the shields are added by hand under the name that the listener
    // looks for.
    table->addChild(Node::create(), 15, table_nodes::kVideoShield);
    dialog->addChild(Node::create(), 15, table_nodes::kVideoShield);
    // A newly made listener is enough, so it has to find the table and the dialog by itself. The
    // ad is an interstitial, which shows that shields go for more than videos.
    IMListener().onAdWillPresentScreen("gameover");
    EXPECT_FALSE(hasShield(table));
    EXPECT_FALSE(hasShield(dialog.get()));
}

TEST_F(TableRewardsTest, EachRatingWhileTheTableIsOpenPaysFiveHundred) {
    GameHarness game(tableWith(AdReadiness::Ready));
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    // The second pass shows that the rated mark does not stop another payment: the balance goes
    // from 200 to 700 and then to 1200.
    for (int round = 1; round <= 2; ++round) {
        OrvoTools::rateWithTip();
        const Presentation prompt = currentPresentation();
        ASSERT_EQ(prompt.kind, Kind::ReviewPrompt);
        EXPECT_TRUE(showsText(*Director::shared().runningScene(), IAPReview::kMessage));
        ASSERT_TRUE(game.tap(prompt.rate));
        game.runner.advance(2);
        EXPECT_EQ(UserData1::shared()->coin(), 200 + 500 * round);
    }
    EXPECT_TRUE(game.store.getBool(keys::rated));
}

TEST_F(TableRewardsTest, TheLeaderboardButtonShowsTheBalanceSubmittedAfterAWin) {
    GameHarness game(tableWith(AdReadiness::Ready));
    GameMain* table = launch(game);
    ASSERT_NE(table, nullptr);
    // Submitting directly spares the test from playing a round to a win. The number differs from
    // the real balance, so finding it on the board proves that the submitted score is shown.
    OrvoTools::updateGC("lab1", 4321);  // as the result dialog does after a won round
    ASSERT_TRUE(
        game.tap(buttonIn(table->getChildByName(table_nodes::kBottomBarLayout), table_nodes::kLeaderboardButton)));
    ASSERT_EQ(currentPresentation().kind, Kind::Leaderboard);
    EXPECT_TRUE(showsText(*Director::shared().runningScene(), "4321"));
}

}  // namespace
}  // namespace tolvane::testing
