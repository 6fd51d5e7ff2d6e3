// The sound settings and the coin shop, opened over a paused screen: the
// sliders show the stored volumes (truncated to whole percents), act on the
// player and the profile at once; the about panel; the shop's balance follows
// every coin change while it is open; closing resumes the screen beneath.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actions/Actions.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/GameShop.h"
#include "profile/ProfileKeys.h"
#include "scene/Director.h"
#include "ui/ShownScreens.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Slider.h"
#include "widgets/TextAtlas.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// The start screen's layer stands in for the screen an overlay pauses.
Node& screen() { return *Director::shared().runningScene()->children().front(); }

template <typename Panel>
Panel& openOver(Node& beneath) {
    beneath.pause();
    auto panel = Panel::create();
    EXPECT_NE(panel, nullptr);
    Panel& raw = *panel;
    beneath.addChild(std::move(panel), 10);
    return raw;
}

Slider& slider(Node& panel, const char* name) {
    auto* found = findByName<Slider>(&panel, name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Where a touch puts the ball at percent p of slider.
Vec2 pointAt(const Slider& s, int p) {
    const Size size = s.contentSize();
    return s.convertToWorldSpace({size.width * static_cast<float>(p) / 100, size.height / 2});
}

TEST(Settings, AFreshProfileShowsFullVolumes) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    GameSettings1& panel = openOver<GameSettings1>(screen());
    EXPECT_EQ(slider(panel, "Slider_1").percent(), 100);
    EXPECT_EQ(slider(panel, "Slider_1_0").percent(), 100);
    EXPECT_EQ(shownScreen<GameSettings1>(), &panel);
}

TEST(Settings, StoredVolumesShowAsTruncatedPercentsAndEveryPercentComesBackAsItWasSet) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    shell.store.setFloat(keys::musicVolume, 0.999f);
    shell.store.setFloat(keys::effectsVolume, 0.371f);
    {
        GameSettings1& panel = openOver<GameSettings1>(screen());
        EXPECT_EQ(slider(panel, "Slider_1").percent(), 99) << "truncated, not rounded";
        EXPECT_EQ(slider(panel, "Slider_1_0").percent(), 37);
        panel.removeFromParent();
    }
    // A slider stores percent / 100; reopening must show that percent again, for every one of them.
    for (int p = 0; p <= 100; ++p) {
        shell.store.setFloat(keys::musicVolume, static_cast<float>(p) / 100.0f);
        GameSettings1& panel = openOver<GameSettings1>(screen());
        EXPECT_EQ(slider(panel, "Slider_1").percent(), p);
        panel.removeFromParent();
        screen().resume();
    }
}

TEST(Settings, DraggingASliderSetsThePlayerAndTheProfileAtOnce) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    GameSettings1& panel = openOver<GameSettings1>(screen());
    shell.runner.advance(1.2);  // the pop-in has ended
    Slider& music = slider(panel, "Slider_1");
    Slider& effects = slider(panel, "Slider_1_0");

    const Vec2 from = pointAt(music, 80), to = pointAt(music, 37);
    shell.runner.touchDown(from.x, from.y);
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::musicVolume), 0.80f) << "stored while the ball moves";
    shell.runner.touchMove(to.x, to.y);
    shell.runner.touchUp(to.x, to.y);
    EXPECT_EQ(music.percent(), 37);
    EXPECT_FLOAT_EQ(shell.runner.audio().musicVolume(), 0.37f);
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::musicVolume), 0.37f);
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::effectsVolume, -1), -1) << "the other slider stored nothing";

    const Vec2 quiet = pointAt(effects, 5);
    shell.runner.tap(quiet.x, quiet.y);
    EXPECT_FLOAT_EQ(shell.runner.audio().effectsVolume(), 0.05f);
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::effectsVolume), 0.05f);
}

bool shows(Node& panel, const char* name) {
    Node* node = findByName(&panel, name);
    EXPECT_NE(node, nullptr) << name;
    return node && node->isVisible();
}

TEST(Settings, ASliderAtZeroShowsItsMutedIconInPlaceOfItsOwn) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    shell.store.setFloat(keys::musicVolume, 0);
    GameSettings1& panel = openOver<GameSettings1>(screen());
    shell.runner.advance(1.2);
    EXPECT_TRUE(shows(panel, "MusicMutedIcon")) << "a stored 0 opens muted";
    EXPECT_FALSE(shows(panel, "MusicIcon"));
    EXPECT_TRUE(shows(panel, "EffectsIcon"));
    EXPECT_FALSE(shows(panel, "EffectsMutedIcon"));

    Slider& effects = slider(panel, "Slider_1_0");
    const Vec2 loud = pointAt(effects, 50), silent = pointAt(effects, 0);
    shell.runner.touchDown(loud.x, loud.y);
    shell.runner.touchMove(silent.x, silent.y);
    EXPECT_TRUE(shows(panel, "EffectsMutedIcon")) << "dragged to 0";
    EXPECT_FALSE(shows(panel, "EffectsIcon"));
    shell.runner.touchMove(loud.x, loud.y);
    shell.runner.touchUp(loud.x, loud.y);
    EXPECT_TRUE(shows(panel, "EffectsIcon")) << "back above 0";
    EXPECT_FALSE(shows(panel, "EffectsMutedIcon"));
}

TEST(Settings, TheChosenLevelIsGreenWithATickAndTheTickFollowsTheChoice) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    GameSettings1& panel = openOver<GameSettings1>(screen());
    shell.runner.advance(1.2);
    auto* standard = findByName<Button>(&panel, "Button_Level_0");
    auto* expert = findByName<Button>(&panel, "Button_Level_1");
    ASSERT_TRUE(standard && expert);
    for (const bool expertChosen : {false, true}) {
        SCOPED_TRACE(expertChosen ? "expert chosen" : "standard chosen");
        Button& chosen = expertChosen ? *expert : *standard;
        Button& other = expertChosen ? *standard : *expert;
        EXPECT_FALSE(chosen.isEnabled()) << "the chosen level shows its green face";
        EXPECT_TRUE(shows(chosen, "Chosen"));
        EXPECT_TRUE(other.isEnabled());
        EXPECT_FALSE(shows(other, "Chosen"));
        if (!expertChosen) {
            ASSERT_TRUE(shell.tap(expert));
        }
    }
    EXPECT_EQ(shell.store.getInt(keys::aiLevel), keys::aiLevelExpert);
}

TEST(Settings, TheAboutPanelClosesFirstThenThePanelResumesTheScreen) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    Node& beneath = screen();
    GameSettings1& panel = openOver<GameSettings1>(beneath);
    shell.runner.advance(1.2);
    Node* about = findByName(&panel, "Panel_1");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible());
    ASSERT_TRUE(findByName<Button>(&panel, "Button_2_0")->activate());
    EXPECT_TRUE(about->isVisible());

    ASSERT_TRUE(LayerBase::pressTopmostCloseButton());  // Escape
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(panel.parent(), &beneath) << "the first Escape only shut the about panel";
    ASSERT_TRUE(LayerBase::pressTopmostCloseButton());
    shell.runner.step();
    EXPECT_EQ(shownScreen<GameSettings1>(), nullptr);
    EXPECT_FALSE(beneath.isPaused());
}

TEST(Shop, TheBalanceFollowsCoinChangesWhileTheShopIsOpen) {
    GameHarness shell;
    shell.store.setInt(keys::coinCount, 1234);
    ASSERT_TRUE(shell.launch());
    GameShop& shop = openOver<GameShop>(screen());
    ASSERT_EQ(shownScreen<GameShop>(), &shop);
    auto* balance = findByName<TextAtlas>(shop.getChildByName("GameShop_0"), "AtlasLabel_1");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->string(), "1234");
    UserData1::shared()->addCoin(766);
    EXPECT_EQ(balance->string(), "2000");
    UserData1::shared()->cloCoin(5000);
    EXPECT_EQ(balance->string(), "0");
}

TEST(Shop, ClosingResumesThePausedScreenWhereItStopped) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    Node& beneath = screen();
    auto marker = Node::create();
    beneath.addChild(marker);
    marker->runAction(MoveBy::create(10, {100, 0}));
    shell.runner.advance(1.0);
    const float before = marker->position().x;
    GameShop& shop = openOver<GameShop>(beneath);
    shell.runner.advance(2.0);
    EXPECT_FLOAT_EQ(marker->position().x, before) << "paused beneath the shop";
    ASSERT_TRUE(findByName<Button>(&shop, "Button_3")->activate());
    shell.runner.step();
    EXPECT_EQ(shownScreen<GameShop>(), nullptr);
    EXPECT_FALSE(beneath.isPaused());
    shell.runner.advance(1.0);
    EXPECT_NEAR(marker->position().x, before + 10, 0.5) << "it goes on from where it stopped";
}

}  // namespace
