// The services facade without a table: start-up order, which network serves
// a request (and that a draw is spent only when both could), the fixed
// names, and what the listeners do with the networks' events.
#include <gtest/gtest.h>

#include "FakeServices.h"
#include "LogCapture.h"
#include "base/Clock.h"
#include "base/KeyValueStore.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "services/IAPAdMob.h"
#include "services/IAPReview.h"
#include "services/IMListener.h"
#include "services/MyClass.h"
#include "services/OrvoTools.h"
#include "services/UAListener.h"
#include "store/SharedStore.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

// 2023-11-15 09:41:07 in UTC+8, 654 ms into the second.
constexpr int64_t kMorning = 1700012467;
// 8 * 3600 = 28800 seconds east of UTC. kMorning + 28800 leaves 34867 seconds after a multiple of
// 86400, which is 9 h 41 min 7 s, the local time the stamps below are worked from.
constexpr int kChina = 8 * 3600;

// Each test starts with a fixed clock, an empty store and faked services that initAdSdk has
// already been run against, so the listener pointers in the fakes are set before a test calls
// through them.
class FacadeTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, whatever this list says. The clock
    // therefore exists before useClock takes it, and the fakes are installed before the body calls
    // initAdSdk.
    FacadeTest() : clock(kMorning, 654321, kChina), useClock(clock) {
        installSharedStore(&store);
        UserData1::reset();
        IAPAdMob::reset();
        OrvoTools::initAdSdk();
        // The start-up calls made just above are dropped, because the tests compare the whole list
        // and not only its tail.
        services.calls.clear();
    }
    // The body runs while the members still live, so the shared store pointer is taken back before
    // store itself is destroyed.
    ~FacadeTest() override {
        IAPAdMob::reset();
        UserData1::reset();
        installSharedStore(nullptr);
    }

    LogCapture log;
    FixedClock clock;
    ScopedClock useClock;
    MemoryStore store;
    // Declared last and so destroyed first: the fakes are uninstalled while the store, clock and
    // log are still there.
    FakeServices services;
};

// The fixture has already started the services once, with the second network supported. This is a
// fresh start with it unsupported, so the one log line expected below belongs to this start alone.
TEST_F(FacadeTest, StartsEveryServiceInItsOrder) {
    IAPAdMob::reset();
    services.byPlacement.supported = false;
    OrvoTools::initAdSdk();
    EXPECT_EQ(services.calls,
              (Calls{"social init", "leaderboard init", "leaderboard sign in", "review title 评价 Tolvane",
                     "review message", "review init", "first load home", "first load FiveVideo", "first load gameover",
                     "first init", "analytics init", "second init"}));
    // The fakes keep setListener out of the call list, so the listeners are checked here. A
    // dynamic_cast gives null both for a listener never set and for one of the wrong type, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<MyClass*>(services.leaderboard.listener), nullptr);
    EXPECT_EQ(services.review.listener, IAPReview::shareIAP());
    EXPECT_NE(dynamic_cast<IMListener*>(services.byName.listener), nullptr);
    EXPECT_NE(dynamic_cast<UAListener*>(services.byPlacement.listener), nullptr);
    EXPECT_EQ(log.count("UnityAds 不支持这个平台"), 1) << "an unsupported second network is logged and skipped";
}

// Each row sets what the two networks hold, makes one request and compares the whole call list and
// the number of draws. The draw is taken modulo 100: below 50 goes to the first network, the rest
// to the second, so 199 counts as 99 and goes to the second.
TEST_F(FacadeTest, EachRequestGoesToAReadyNetworkWithADrawOnlyWhenBothAre) {
    enum class Ask { FiveVideo, ThreeVideo, Interstitial };
    struct Case {
        const char* behaviour;
        Ask ask;
        // loaded feeds the first network, which is asked by ad name; ready feeds the second, which
        // is asked by placement.
        std::set<std::string> loaded, ready;
        long draw;
        const char* shown;  // "" for nothing
        int draws;
    };
    const std::set<std::string> videos{"FiveVideo", "ThreeVideo"};
    // The second network has one placement for both videos and another, "video", for
    // interstitials.
    const std::set<std::string> rewarded{"rewardedVideo"};
    const Case cases[] = {
        {"both ready, a draw of 49 goes to the first", Ask::FiveVideo, videos, rewarded, 49, "first show FiveVideo", 1},
        {"both ready, 50 goes to the second", Ask::FiveVideo, videos, rewarded, 50, "second show rewardedVideo", 1},
        {"both ready, 99 (mod 100) to the second", Ask::FiveVideo, videos, rewarded, 199, "second show rewardedVideo",
         1},
        {"both ready, 0 (mod 100) to the first", Ask::ThreeVideo, videos, rewarded, 300, "first show ThreeVideo", 1},
        {"only the first ready: no draw", Ask::FiveVideo, videos, {}, 99, "first show FiveVideo", 0},
        {"only the second ready: no draw", Ask::FiveVideo, {}, rewarded, 0, "second show rewardedVideo", 0},
        {"none ready: nothing", Ask::FiveVideo, {}, {}, 0, "", 0},
        {"ThreeVideo not loaded falls through to the second",
         Ask::ThreeVideo,
         {"FiveVideo"},
         rewarded,
         0,
         "second show rewardedVideo",
         0},
        {"ThreeVideo not loaded and the second not ready: nothing", Ask::ThreeVideo, {"FiveVideo"}, {}, 0, "", 0},
        {"interstitial, both ready, 50 to the second",
         Ask::Interstitial,
         {"gameover"},
         {"video"},
         50,
         "second show video",
         1},
        {"interstitial, both ready, 10 to the first",
         Ask::Interstitial,
         {"gameover"},
         {"video"},
         10,
         "first show gameover",
         1},
        {"interstitial, only the second", Ask::Interstitial, {}, {"video"}, 0, "second show video", 0},
        {"an interstitial never uses the rewarded placement", Ask::Interstitial, {}, rewarded, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // Whole sets are assigned, so nothing loaded or ready in one row is left over for the
        // next.
        services.byName.loaded = c.loaded;
        services.byPlacement.ready = c.ready;
        services.calls.clear();
        // A new source for each row, so draws starts from 0. useRandom comes after it and is
        // therefore destroyed before it.
        CountingRandom random(c.draw);
        ScopedRandom useRandom(random);
        if (c.ask == Ask::Interstitial) {
            OrvoTools::showInterstitial();
        } else {
            const std::string name = c.ask == Ask::FiveVideo ? "FiveVideo" : "ThreeVideo";
            OrvoTools::showVideo(name);
            // The name is stored even in the rows where nothing is shown. The second network
            // reports only its placement when a video ends, so this stored name is what tells the
            // two rewards apart.
            EXPECT_EQ(store.getString(keys::videoName), name);
        }
        // An empty string starts with its terminating zero, which reads as false and so stands for
        // an empty call list.
        EXPECT_EQ(services.calls, *c.shown ? Calls{c.shown} : Calls{});
        EXPECT_EQ(random.draws, c.draws);
    }
}

// Only the rewarded placement counts on the second network: a ready "video" alone leaves no video
// on offer.
TEST_F(FacadeTest, AVideoIsAvailableWhenTheFirstHasFiveVideoOrTheSecondIsReady) {
    struct Case {
        std::set<std::string> loaded, ready;
        bool available;
    };
    const Case cases[] = {
        {{"FiveVideo"}, {}, true},
        {{"ThreeVideo"}, {}, false},  // the probe is FiveVideo whatever video comes next
        {{}, {"rewardedVideo"}, true},
        {{}, {"video"}, false},
    };
    for (const Case& c : cases) {
        services.byName.loaded = c.loaded;
        services.byPlacement.ready = c.ready;
        EXPECT_EQ(OrvoTools::isHasVideoNow(), c.available);
    }
}

TEST_F(FacadeTest, TheOtherOperationsReachTheirServiceUnderTheGamesNames) {
    struct Case {
        void (*call)();
        Calls expected;
    };
    // The review prompt takes its texts again as it is shown, in the language of the moment.
    const Calls review{"review title 评价 Tolvane", "review message", "review show forced"};
    // Asking for show(false) is expected to give the same forced prompt as rateWithTip.
    const Case cases[] = {
        {[] { OrvoTools::showBannerView(); }, {"first show home"}},
        {[] { OrvoTools::hideBannerView(); }, {"first hide home"}},
        {[] { OrvoTools::loadInterstitial(); }, {"first load gameover"}},
        {[] { OrvoTools::rateWithTip(); }, review},
        {[] { IAPReview::shareIAP()->show(false); }, review},
        {[] { OrvoTools::showGameCenter(); }, {"leaderboard show ldb1"}},
        {[] { OrvoTools::updateGC("lab1", 1234); }, {"leaderboard submit lab1 1234"}},
    };
    for (const Case& c : cases) {
        services.calls.clear();
        c.call();
        EXPECT_EQ(services.calls, c.expected);
    }
    EXPECT_EQ(OrvoTools::getParamOf("interCount"), "1");
    // Electricity is static and outlives the fixture, so it is put back to 100 afterwards. EXPECT
    // lets the test go on after a mismatch, so the reset still runs.
    OrvoTools::Electricity = 37;
    EXPECT_EQ(OrvoTools::getPower(), 37);
    OrvoTools::Electricity = 100;
}

TEST_F(FacadeTest, DismissedAdsOfTheGamesNamesAreLoadedAgain) {
    for (const char* name : {"home", "gameover", "FiveVideo", "ThreeVideo", "other"}) {
        services.calls.clear();
        // Reloading hangs on the "will dismiss" event, while the rewards in the next test hang on
        // "did dismiss". A name outside the game's four loads nothing.
        services.byName.listener->onAdWillDismissScreen(name);
        EXPECT_EQ(services.calls, std::string(name) == "other" ? Calls{} : Calls{std::string("first load ") + name});
    }
}

// Without a table the rewards still write their bookkeeping and add the coins straight to the balance.
TEST_F(FacadeTest, RewardsWriteTheirStampsAndTheCooldownDeadline) {
    services.byName.listener->onAdDidDismissScreen("FiveVideo");
    // 1700012467 less 9 h 41 min (34860 s) is 1699977607: the hours and minutes go and the 7
    // seconds stay.
    EXPECT_EQ(store.getDouble(keys::fiveVideoStamp), 1699977607.0) << "09:41:07 gives 00:00:07 that day";
    // The clock reads 1700012467654 ms. With 1 800 000 added, the low 32 bits are 3502185734,
    // which as a signed number is that less 4294967296, or -792781562.
    EXPECT_EQ(store.getInt(keys::cooldownDeadline), -792781562) << "ms + 1 800 000, low 32 bits";
    EXPECT_TRUE(store.getBool(keys::cooldownRunning));
    // A store without a coin entry gives a balance of 200, and each of the two videos adds 100.
    EXPECT_EQ(UserData1::shared()->coin(), 300);

    services.byName.listener->onAdDidDismissScreen("ThreeVideo");
    EXPECT_EQ(store.getDouble(keys::threeVideoStamp), 1699977607.0);
    EXPECT_EQ(UserData1::shared()->coin(), 400);
    services.byName.listener->onAdDidDismissScreen("gameover");
    EXPECT_EQ(UserData1::shared()->coin(), 400) << "an interstitial pays nothing";
}

// The stored name is ThreeVideo in each row, so a reward shows as 100 coins on top of 200 and a
// ThreeVideo stamp. The number in the log line is the finish state: 0 error, 1 skipped, 2
// completed.
TEST_F(FacadeTest, OnlyACompletedRewardedPlacementPaysForTheVideoLastAskedFor) {
    struct Case {
        const char* placement;
        FinishState state;
        int coins;
        const char* logLine;
    };
    const Case cases[] = {
        {"rewardedVideo", FinishState::Skipped, 200, "unityads finish 1 rewardedVideo"},
        {"rewardedVideo", FinishState::Error, 200, "unityads finish 0 rewardedVideo"},
        {"video", FinishState::Completed, 200, "unityads finish 2 video"},
        {"rewardedVideo", FinishState::Completed, 300, "unityads finish 2 rewardedVideo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        UserData1::reset();
        store.setInt(keys::coinCount, 200);
        // The stamp is cleared for each row, so a value other than 0 afterwards can only come from
        // this row's event.
        store.setDouble(keys::threeVideoStamp, 0);
        store.setString(keys::videoName, "ThreeVideo");
        log.clear();
        services.byPlacement.listener->onFinish(c.placement, c.state);
        EXPECT_EQ(UserData1::shared()->coin(), c.coins);
        EXPECT_EQ(store.getDouble(keys::threeVideoStamp) != 0, c.coins > 200) << "no stamp without a reward";
        EXPECT_EQ(log.count(c.logLine), 1);
    }
}

// The 200 coins are the starting balance, unchanged, and the rated flag stays unset.
TEST_F(FacadeTest, ARatingWithNoTableOpenPaysAndMarksNothing) {
    services.review.listener->onRate();
    EXPECT_EQ(UserData1::shared()->coin(), 200);
    EXPECT_FALSE(store.getBool(keys::rated));
}

}  // namespace
}  // namespace tolvane::testing
