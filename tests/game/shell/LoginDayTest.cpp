// The new-day check at table entry, through the clock seam: when the daily
// login layer is offered, how the consecutive-day count moves, and the day
// stamp it leaves. The virtual clock runs in a fixed zone (UTC+8), so the
// stamp's "local hour" does not depend on the machine.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "GameHarness.h"
#include "dialogs/GameLogin.h"
#include "profile/ProfileKeys.h"
#include "table/GameMain.h"
#include "ui/ShownScreens.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

constexpr double kHour = 3600;
constexpr int64_t kNow = kSomeMorning;
// Local time of kNow is 06:13:20, so today's stamp is six hours earlier.
constexpr double kTodayStamp = kNow - 6 * kHour;

struct DayCase {
    const char* what;
    std::optional<double> stampAgoSec;  // now - "datetime"; none: never written
    std::optional<int> streak;          // "numoftimes"; none: never written
    std::optional<bool> received;       // "Receive"; none: never written
    bool offered;
    int streakAfter;  // when offered
};

const DayCase kDays[] = {
    {"a first start ever offers day 1", std::nullopt, std::nullopt, std::nullopt, true, 1},
    {"30 hours later is the next day of the streak", 30 * kHour, 4, true, true, 5},
    {"50 hours later the streak starts again", 50 * kHour, 4, true, true, 1},
    {"exactly two days later the streak stays", 48 * kHour, 4, true, true, 4},
    {"the day after day 20 is day 1 again", 30 * kHour, 20, true, true, 1},
    {"exactly one day later is still the same day", 24 * kHour, 4, true, false, 0},
    {"a wheel not spun yesterday is not offered again by itself", 30 * kHour, 4, false, false, 0},
    {"a clock moved backwards offers nothing", -5 * kHour, 4, true, false, 0},
    {"a clock moved far backwards offers nothing", -400 * kHour, 4, true, false, 0},
};

// Test names carry the row's sentence instead of its bytes.
void PrintTo(const DayCase& c, std::ostream* out) { *out << c.what; }

class LoginDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(LoginDayTest, TableEntryOffersTheLayerOnANewDayOnly) {
    const DayCase& c = GetParam();
    GameHarness shell({kNow, kChinaOffsetSec, TolvaneAppDef::FirstScene::Table});
    if (c.stampAgoSec) shell.store.setDouble(keys::loginStamp, kNow - *c.stampAgoSec);
    if (c.streak) shell.store.setInt(keys::loginStreak, *c.streak);
    if (c.received) shell.store.setBool(keys::loginReceived, *c.received);
    ASSERT_TRUE(shell.launch());
    GameMain* table = shownScreen<GameMain>();
    ASSERT_NE(table, nullptr);

    GameLogin* layer = GameLogin::shown();
    EXPECT_EQ(layer != nullptr && layer->parent() == table, c.offered);
    EXPECT_EQ(shell.store.getBool(keys::loginOpen), c.offered);
    EXPECT_EQ(table->isPaused(), c.offered) << "the table waits only behind the layer";
    if (c.offered) {
        EXPECT_EQ(shell.store.getInt(keys::loginStreak), c.streakAfter);
        EXPECT_DOUBLE_EQ(shell.store.getDouble(keys::loginStamp), kTodayStamp);
        EXPECT_FALSE(shell.store.getBool(keys::loginReceived, true));
        EXPECT_EQ(layer->state(), GameLogin::State::Offered);
        EXPECT_TRUE(layer->spinButton()->isEnabled());
    } else {
        EXPECT_EQ(shell.store.getInt(keys::loginStreak, -1), c.streak.value_or(-1)) << "the streak is left alone";
        EXPECT_DOUBLE_EQ(shell.store.getDouble(keys::loginStamp, -1), kNow - c.stampAgoSec.value_or(kNow + 1));
        EXPECT_EQ(shell.store.getBool(keys::loginReceived, true), c.received.value_or(true));
        EXPECT_EQ(table->round().hand(0).size(), 17u) << "with no layer the round starts";
    }
}

INSTANTIATE_TEST_SUITE_P(Days, LoginDayTest, ::testing::ValuesIn(kDays),
                         [](const ::testing::TestParamInfo<DayCase>& param) { return std::to_string(param.index); });

// A run that ended while the automatically shown layer was open left its flags set; the next entry on
// the same day must not sit still behind a layer that is no longer there.
TEST(LoginFlags, AnEntryWithoutTheLayerClearsFlagsLeftByAnEndedRunAndStartsTheRound) {
    GameHarness shell({kNow, kChinaOffsetSec, TolvaneAppDef::FirstScene::Table});
    shell.store.setDouble(keys::loginStamp, kTodayStamp);
    shell.store.setBool(keys::loginReceived, false);
    shell.store.setBool(keys::loginOpen, true);
    shell.store.setBool(keys::loginOpenStartsRound, true);
    ASSERT_TRUE(shell.launch());
    GameMain* table = shownScreen<GameMain>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(GameLogin::shown(), nullptr);
    EXPECT_FALSE(shell.store.getBool(keys::loginOpen, true));
    EXPECT_FALSE(shell.store.getBool(keys::loginOpenStartsRound, true));
    EXPECT_EQ(table->round().hand(0).size(), 17u);
}

// The layer shown at entry holds the round; spinning, collecting and closing it starts the round,
// pays the wheel and clears the flags.
TEST(LoginFlags, ClosingTheLayerShownAtEntryStartsTheRound) {
    GameHarness shell({kNow, kChinaOffsetSec, TolvaneAppDef::FirstScene::Table});
    ASSERT_TRUE(shell.launch());
    GameMain* table = shownScreen<GameMain>();
    GameLogin* layer = GameLogin::shown();
    ASSERT_NE(layer, nullptr);
    shell.runner.advance(1.2);
    EXPECT_TRUE(table->round().hand(0).empty()) << "no round while the layer is open";

    int presses = 0;
    for (int frame = 0; frame < 60 * 20 && GameLogin::shown(); ++frame) {
        if (layer->pressNext()) ++presses;
        shell.runner.step();
    }
    EXPECT_EQ(presses, 3) << "spin, collect, close";
    EXPECT_EQ(GameLogin::shown(), nullptr);
    EXPECT_FALSE(table->isPaused());
    EXPECT_FALSE(shell.store.getBool(keys::loginOpen, true));
    EXPECT_FALSE(shell.store.getBool(keys::loginOpenStartsRound, true));
    EXPECT_TRUE(shell.store.getBool(keys::loginCollected));
    const int paid = shell.store.getInt(keys::loginPrize) + shell.store.getInt(keys::loginBonus);
    EXPECT_EQ(UserData1::shared()->coin(), 200 + paid);
    EXPECT_EQ(table->round().hand(0).size(), 17u);
}

}  // namespace
