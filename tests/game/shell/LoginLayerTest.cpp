// The daily login layer on its own: the wheel's odds and stop angles, a spin
// that pays the prize and the day bonus, and a layer reopened after a spin
// that was never collected. The layer is put on the start screen's scene so
// no table (and no round) is involved.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "GameHarness.h"
#include "base/Random.h"
#include "dialogs/GameLogin.h"
#include "profile/ProfileKeys.h"
#include "scene/Director.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// A label that is not found comes back as text carrying its name, so a comparison fails with the
// name in the log instead of dereferencing null.
std::string textOf(GameLogin& layer, const char* name) {
    auto* label = findByName<Label>(&layer, name);
    return label ? label->string() : "<missing " + std::string(name) + ">";
}

// Red marks a day already reached. A name that is not found counts as not red.
bool isRed(GameLogin& layer, const char* name) {
    Node* label = findByName(&layer, name);
    return label && label->color() == Color3B{255, 0, 0};
}

bool isShown(GameLogin& layer, const char* name) {
    Node* node = findByName(&layer, name);
    return node && node->isVisible();
}

// Needs a launched game, since the layer goes onto the running scene. The reference is taken
// before the pointer is moved away; from then on the scene holds the layer, and the reference is
// good only until the layer is closed.
GameLogin& openLayer() {
    auto layer = GameLogin::create();
    EXPECT_NE(layer, nullptr);
    GameLogin& raw = *layer;
    Director::shared().runningScene()->addChild(std::move(layer), 10);
    return raw;
}

TEST(LoginWheel, TheTenFieldsHaveTheirOddsAndDistinctStopAngles) {
    std::map<int, int> draws;  // prize -> draws in 0..999
    std::map<int, float> angles;
    // Every draw is tried once, so the counts are the exact odds and no sampling is involved. They
    // add up to 1000: 300 draws for 200 coins are 30 percent, the single draw for 100000 is 0.1
    // percent.
    for (int r = 0; r < 1000; ++r) {
        const GameLogin::Prize prize = GameLogin::prizeFor(r);
        ++draws[prize.coins];
        angles[prize.coins] = prize.stopDegrees;
    }
    const std::map<int, int> expected = {{100, 50},  {200, 300}, {300, 300}, {400, 200}, {600, 110},
                                         {1000, 20}, {2000, 10}, {10000, 6}, {20000, 3}, {100000, 1}};
    EXPECT_EQ(draws, expected);
    std::set<float> distinct;
    for (const auto& [coins, angle] : angles) {
        // Ten fields share 360 degrees, 36 each. Multiples of 36 are exact in a float, so
        // comparing the remainder with zero is sound.
        EXPECT_EQ(std::fmod(angle, 36.0f), 0.0f) << coins << " stops between two fields";
        // 360 would be the same place as 0 and still count as a distinct angle in the set below.
        EXPECT_LT(angle, 360.0f);
        distinct.insert(angle);
    }
    EXPECT_EQ(distinct.size(), 10u) << "each field has its own place on the wheel";
}

TEST(LoginWheel, DayBonusesComeOnTheirDaysOnly) {
    const std::map<int, int> bonuses = {{2, 100}, {5, 200}, {7, 300}, {10, 400}, {12, 500}, {15, 800}, {20, 1200}};
    // The range goes one past each end of the days 1 to 20, and a day without an entry must give
    // exactly 0.
    for (int n = 0; n <= 21; ++n) {
        const auto it = bonuses.find(n);
        EXPECT_EQ(GameLogin::dayBonus(n), it == bonuses.end() ? 0 : it->second) << "day " << n;
    }
}

TEST(LoginLayer, ASpinOnDayFivePaysThePrizeAndTheBonusWhenTheLastCoinLands) {
    GameHarness shell;
    shell.store.setInt(keys::loginStreak, 5);
    shell.store.setBool(keys::loginReceived, false);
    ASSERT_TRUE(shell.launch());
    GameLogin& layer = openLayer();
    EXPECT_EQ(textOf(layer, "Text_1"), "已经连续登陆5天");
    // Day 5 itself and the earlier bonus day 2 are both marked; days 7 and 20 are still to come.
    for (const char* reached : {"Text2", "Text_2", "Text5", "Text_5"}) EXPECT_TRUE(isRed(layer, reached)) << reached;
    for (const char* ahead : {"Text7", "Text_7", "Text20", "Text_20"}) EXPECT_FALSE(isRed(layer, ahead)) << ahead;
    EXPECT_EQ(layer.state(), GameLogin::State::Offered);

    {
        // The scripted draw is in place only during the press, so the prize has to be drawn when
        // the spin starts and not when the wheel stops. 999 is the one draw worth 100000.
        ScriptedRandom draw({999});
        ScopedRandom scoped(draw);
        ASSERT_TRUE(layer.pressNext());
    }
    EXPECT_EQ(layer.state(), GameLogin::State::Spinning);
    EXPECT_FALSE(layer.closeButton()->isEnabled()) << "no closing while the wheel turns";
    EXPECT_FALSE(layer.pressNext());
    shell.runner.advance(2.0);
    EXPECT_NE(isShown(layer, "Sprite_22"), isShown(layer, "Sprite_22_1")) << "the lights take turns";
    // With the 2.0 seconds above this makes 4.1, which is past the end of the spin.
    shell.runner.advance(2.1);

    EXPECT_EQ(layer.state(), GameLogin::State::Spun);
    // Ten full turns are 3600 degrees; the other 36 are the stop angle of the 100000 field.
    EXPECT_FLOAT_EQ(layer.wheel()->rotation(), 3600 + 36);
    EXPECT_TRUE(isShown(layer, "Sprite_22"));
    EXPECT_FALSE(isShown(layer, "Sprite_22_1"));
    EXPECT_FALSE(isShown(layer, "Panel_2"));
    EXPECT_TRUE(isShown(layer, "Panel_3"));
    EXPECT_EQ(textOf(layer, "Text_7_2"), "100000");
    EXPECT_EQ(textOf(layer, "Text_7_2_0"), "200");
    EXPECT_EQ(textOf(layer, "Text_7_1_0_0"), "100200");
    // The result is in the profile before anything is collected. That is what lets a layer opened
    // later show and pay the same spin.
    EXPECT_TRUE(shell.store.getBool(keys::loginReceived));
    // The default is true, so only a stored false passes; a key never written would fail here.
    EXPECT_FALSE(shell.store.getBool(keys::loginCollected, true));
    EXPECT_EQ(shell.store.getInt(keys::loginPrize), 100000);
    EXPECT_EQ(shell.store.getInt(keys::loginBonus), 200);
    EXPECT_FALSE(layer.spinButton()->isEnabled()) << "one spin a day";

    ASSERT_TRUE(layer.pressNext());  // collect
    EXPECT_EQ(layer.state(), GameLogin::State::Paying);
    EXPECT_FALSE(layer.closeButton()->isEnabled()) << "no closing while the coins fly";
    EXPECT_TRUE(shell.store.getBool(keys::loginCollected));
    // The stored balance changes with the press, 200 + 100000 + 200 = 100400, while the shown one
    // waits for the coins, which land between 1.0 and 1.5 seconds later.
    EXPECT_EQ(UserData1::shared()->coin(), 200 + 100200) << "stored as it is collected";
    shell.runner.advance(1.0);
    EXPECT_EQ(UserData1::shared()->shownCoin(), 200) << "shown when the fifth coin lands, not before";
    shell.runner.advance(0.5);
    EXPECT_EQ(layer.state(), GameLogin::State::Collected);
    EXPECT_EQ(UserData1::shared()->shownCoin(), 200 + 100200);
    EXPECT_TRUE(layer.closeButton()->isEnabled());
}

TEST(LoginLayer, AReopenedLayerShowsAnUncollectedSpinAndPaysIt) {
    GameHarness shell;
    // Received without collected is the state a spin leaves behind when the layer goes away too
    // early. Day 3 has no bonus, so the total is 300 + 0 and the balance ends at 200 + 300 = 500.
    shell.store.setInt(keys::loginStreak, 3);
    shell.store.setBool(keys::loginReceived, true);
    shell.store.setBool(keys::loginCollected, false);
    shell.store.setInt(keys::loginPrize, 300);
    shell.store.setInt(keys::loginBonus, 0);
    ASSERT_TRUE(shell.launch());
    GameLogin& layer = openLayer();
    EXPECT_EQ(layer.state(), GameLogin::State::Spun);
    EXPECT_FALSE(isShown(layer, "Panel_2"));
    EXPECT_TRUE(isShown(layer, "Panel_3"));
    EXPECT_FALSE(layer.spinButton()->isEnabled());
    EXPECT_EQ(textOf(layer, "Text_7_1_0_0"), "300");

    ASSERT_TRUE(layer.pressNext());
    shell.runner.advance(1.5);
    EXPECT_EQ(UserData1::shared()->coin(), 500);
    EXPECT_EQ(UserData1::shared()->shownCoin(), 500);
    ASSERT_TRUE(layer.pressNext()) << "then the close button";
    // The layer is looked for one frame after the press, and its reference is not used again.
    shell.runner.step();
    EXPECT_EQ(GameLogin::shown(), nullptr);
}

// With both flags set there is nothing to spin or to pay, so the layer stays on the days panel and
// pressNext goes straight to the close button.
TEST(LoginLayer, ACollectedDayShowsTheDaysWithTheSpinDisabled) {
    GameHarness shell;
    shell.store.setInt(keys::loginStreak, 1);
    shell.store.setBool(keys::loginReceived, true);
    shell.store.setBool(keys::loginCollected, true);
    ASSERT_TRUE(shell.launch());
    GameLogin& layer = openLayer();
    EXPECT_EQ(layer.state(), GameLogin::State::Collected);
    EXPECT_TRUE(isShown(layer, "Panel_2"));
    EXPECT_FALSE(isShown(layer, "Panel_3"));
    EXPECT_FALSE(layer.spinButton()->isEnabled());
    EXPECT_TRUE(layer.pressNext()) << "only closing is left";
}

}  // namespace
