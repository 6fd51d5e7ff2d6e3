// The one day rule and the daily allowances that read it: the stamps, the
// edge of a day for every daily reader, and purchases and rewards stored
// with their coins in one write. The clock runs in a fixed zone (UTC+8).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "base/Clock.h"
#include "profile/Allowances.h"
#include "profile/CounterPurchase.h"
#include "profile/DailyLogin.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "profile/VideoAllowances.h"
#include "services/IAPReview.h"
#include "services/VideoReward.h"
#include "store/SharedStore.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

// 2023-11-15 15:20:30 in UTC+8.
constexpr int64_t kAfternoon = kSomeMorning + 9 * 3600 + 7 * 60 + 10;
// Only the 15 whole hours are taken off, so this stamp lies 20 min 30 s after local midnight.
constexpr double kAfternoonDayStamp = kAfternoon - 15 * 3600;
// Hours and minutes both come off, which puts this stamp 1200 seconds before the day stamp of the
// same moment.
constexpr double kAfternoonVideoStamp = kAfternoon - (15 * 3600 + 20 * 60);

// Counts the changes a store is asked for: one per set, one per apply however many keys and lists it holds.
class ChangeCountingStore final : public KeyValueStore {
public:
    // Reads pass straight through to the values and leave the counter alone, so a test may look at
    // the store without disturbing its count.
    bool getBool(const std::string& key, bool fallback) const override { return values_.getBool(key, fallback); }
    int32_t getInt(const std::string& key, int32_t fallback) const override { return values_.getInt(key, fallback); }
    float getFloat(const std::string& key, float fallback) const override { return values_.getFloat(key, fallback); }
    double getDouble(const std::string& key, double fallback) const override {
        return values_.getDouble(key, fallback);
    }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return values_.getString(key, fallback);
    }
    // The comma puts the count and the write in one statement. A set counts even when it stores
    // the value already there.
    void setBool(const std::string& key, bool value) override { ++changes, values_.setBool(key, value); }
    void setInt(const std::string& key, int32_t value) override { ++changes, values_.setInt(key, value); }
    void setFloat(const std::string& key, float value) override { ++changes, values_.setFloat(key, value); }
    void setDouble(const std::string& key, double value) override { ++changes, values_.setDouble(key, value); }
    void setString(const std::string& key, const std::string& value) override {
        ++changes, values_.setString(key, value);
    }
    // A batch counts once, which is how a test tells one joint write from several single ones.
    void apply(const StoreChange& change) override { ++changes, values_.apply(change); }
    std::vector<ListedText> listed(const std::string& list) const override { return values_.listed(list); }
    void remove(const std::string& key) override { ++changes, values_.remove(key); }
    void flush() override {}

    // Public so that a test can set it to 0 after its own preparations, which count as changes
    // too.
    int changes = 0;

private:
    MemoryStore values_;
};

// The store is installed before a test body runs and taken out in TearDown, which comes before the
// members are destroyed, so the shared pointer does not outlive the store.
class DayRule : public ::testing::Test {
protected:
    void SetUp() override {
        installSharedStore(&store);
        UserData1::reset();
    }
    void TearDown() override {
        UserData1::reset();
        installSharedStore(nullptr);
    }

    // Must stand before installed, which is built from it. The clock does not move by itself, so
    // calls that take no time from the test see the same afternoon throughout.
    FixedClock clock{kAfternoon, 0, kChinaOffsetSec};
    ScopedClock installed{clock};
    ChangeCountingStore store;
};

// The comparison is strict: a difference of 86400 seconds is still the same day and 86401 is the
// next. A clock set back five days gives a negative difference, so no new day starts.
TEST_F(DayRule, StampsKeepTheMinutesOrOnlyTheSecondsOfTheirMoment) {
    EXPECT_DOUBLE_EQ(DayClock::dayStamp(kAfternoon), kAfternoonDayStamp) << "15:20:30 stamps 00:20:30";
    EXPECT_DOUBLE_EQ(DayClock::videoDayStamp(kAfternoon), kAfternoonVideoStamp) << "15:20:30 stamps 00:00:30";
    EXPECT_FALSE(DayClock::hasDayPassed(kAfternoonDayStamp, kAfternoonDayStamp + 86'400));
    EXPECT_TRUE(DayClock::hasDayPassed(kAfternoonDayStamp, kAfternoonDayStamp + 86'401));
    EXPECT_FALSE(DayClock::hasDayPassed(kAfternoonDayStamp, kAfternoonDayStamp - 5 * 86'400)) << "a clock set back";
}

// Every daily reader turns to a new day at the same second: one past a whole day after its stamp.
TEST_F(DayRule, EveryDailyReaderStartsANewDayOneSecondPastADayAfterItsStamp) {
    // useUpToday writes the store as it stands after the day's allowance is spent, and isNewDayAt
    // asks the reader at a given moment whether that allowance is back.
    struct Reader {
        const char* what;
        const char* stampKey;
        std::function<void()> useUpToday;
        std::function<bool(int64_t)> isNewDayAt;
    };
    // The readers answer in different terms, so each lambda turns its answer into "a new day has
    // begun". The counter's is negated, since its ownership ends with the day, and the free-coin
    // one calls arriveAt with the moment before it asks isUsedUp, which takes no time.
    const std::vector<Reader> readers = {
        {"the daily wheel", keys::loginStamp, [] { sharedStore().setBool(keys::loginReceived, true); },
         [](int64_t now) { return DailyLogin::isDue(now); }},
        {"the free-coin videos", keys::fiveVideoStamp, [] { sharedStore().setInt(keys::fiveVideo, 7); },
         [](int64_t now) { return FreeCoinVideos::arriveAt(now) && !FreeCoinVideos::isUsedUp(); }},
        {"the low-balance videos", keys::threeVideoStamp, [] { sharedStore().setInt(keys::threeVideo, 3); },
         [](int64_t now) { return LowBalanceVideos::leftAt(now) == allowances::kLowBalanceVideosPerDay; }},
        {"the card counter", keys::counterStamp, [] { sharedStore().setBool(keys::counterOwned, true); },
         [](int64_t now) { return !CounterPurchase::isOwnedAt(now); }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.what);
        // An hour before the stamp, the stamp itself, exactly one day after it, and the first
        // second that counts as a new day.
        for (const int64_t afterStamp : {int64_t{-3600}, int64_t{0}, int64_t{86'400}, int64_t{86'401}}) {
            // Stamp and use are written again for each moment, so a reader that changes the store
            // when a day turns cannot affect the next question.
            store.setDouble(reader.stampKey, kAfternoonDayStamp);
            reader.useUpToday();
            EXPECT_EQ(reader.isNewDayAt(static_cast<int64_t>(kAfternoonDayStamp) + afterStamp), afterStamp > 86'400)
                << afterStamp << " s after the stamp";
        }
    }
}

// After the last allowed video, isUsedUp and a refused take must agree. The fixed clock keeps a
// new day from starting between the calls.
TEST_F(DayRule, TheAllowancesCountAsThePlayerMeetsThem) {
    for (int video = 1; video <= allowances::kFreeVideosPerDay; ++video) EXPECT_TRUE(FreeCoinVideos::take()) << video;
    EXPECT_TRUE(FreeCoinVideos::isUsedUp());
    EXPECT_FALSE(FreeCoinVideos::take());
    for (int video = 1; video <= allowances::kLowBalanceVideosPerDay; ++video) {
        EXPECT_TRUE(LowBalanceVideos::take()) << video;
    }
    EXPECT_TRUE(LowBalanceVideos::isUsedUp());
    EXPECT_FALSE(LowBalanceVideos::take());
}

// A kill between two writes must never keep the coins and lose what they paid for, or the reverse.
TEST_F(DayRule, PurchasesAndRewardsStoreTheirCoinsAndWhatTheyPaidForInOneWrite) {
    // boughtKey names what must be in the store after paying, beside the new balance.
    struct Payment {
        const char* what;
        std::function<void()> pay;
        int coinsBefore;
        int coinsAfter;
        const char* boughtKey;
    };
    const std::vector<Payment> payments = {
        {"the card counter", [] { EXPECT_TRUE(CounterPurchase::buyAt(kAfternoon)); }, 200, 0, keys::counterOwned},
        {"a free-coin video", [] { VideoReward::pay("FiveVideo"); }, 0, 100, keys::cooldownRunning},
        {"a low-balance video", [] { VideoReward::pay("ThreeVideo"); }, 0, 100, keys::threeVideoStamp},
        {"the review", [] { IAPReview::payReward(); }, 0, 500, keys::rated},
    };
    for (const Payment& payment : payments) {
        SCOPED_TRACE(payment.what);
        // Assigning to the same object empties it and sets its counter to 0 while its address,
        // which is the one installed, stays valid.
        store = ChangeCountingStore();
        UserData1::reset();
        UserData1::shared()->setCoin(payment.coinsBefore);
        // setCoin above may write to the store, so the count starts only here, just before the
        // payment.
        store.changes = 0;
        payment.pay();
        // One change, together with the two checks below, shows that coins and purchase travelled
        // in the same write; two separate sets would give 2.
        EXPECT_EQ(store.changes, 1);
        // The fallback of -1 tells a balance never stored from a stored 0, which is what the card
        // counter's row expects.
        EXPECT_EQ(store.getInt(keys::coinCount, -1), payment.coinsAfter);
        // The key is a flag in three rows and a time stamp in the low-balance row, so either
        // reading will do.
        EXPECT_TRUE(store.getBool(payment.boughtKey, false) || store.getDouble(payment.boughtKey, 0) > 0);
    }
}

// At a price of 200 this is a balance of 199. A refusal must not touch the store at all, not even
// to write the same balance again.
TEST_F(DayRule, TheCounterIsNotSoldBelowItsPrice) {
    UserData1::shared()->setCoin(allowances::kCounterPrice - 1);
    store.changes = 0;
    EXPECT_FALSE(CounterPurchase::buyAt(kAfternoon));
    EXPECT_EQ(store.changes, 0);
    EXPECT_FALSE(CounterPurchase::isOwnedAt(kAfternoon));
}

}  // namespace
}  // namespace tolvane::testing
