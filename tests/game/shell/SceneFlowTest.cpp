// The two scenes and the way between them: the start screen's button opens
// the table once however fast it is tapped, the start screen registers none
// of the table's content (a launch waits for the start screen alone), the
// table finds every animation and the card atlas on the way in, and a start
// screen built again after the table opens a new table.
#include <gtest/gtest.h>

#include <string>

#include "AnimationCatalogue.h"
#include "GameHarness.h"
#include "actions/Animation.h"
#include "audio/RecordedAudio.h"
#include "resources/SpriteFrameCache.h"
#include "scene/Director.h"
#include "start/GameWellcome1.h"
#include "table/GameMain.h"
#include "ui/ShownScreens.h"
#include "widgets/Button.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

GameWellcome1* startScreen() {
    Scene* scene = Director::shared().runningScene();
    return scene && scene->childCount() ? dynamic_cast<GameWellcome1*>(scene->children().front().get()) : nullptr;
}

int effectsNamed(RecordedAudio& audio, const std::string& name) {
    int n = 0;
    for (const AudioCall& call : audio.calls()) n += call.kind == AudioCall::Kind::PlayEffect && call.name == name;
    return n;
}

bool everyAnimationIsCached() {
    for (const AnimationSpec& spec : animationCatalogue()) {
        auto animation = AnimationCache::shared().find(std::string(spec.name));
        if (!animation || animation->frames.size() != static_cast<std::size_t>(frameCount(spec))) return false;
    }
    return true;
}

TEST(SceneFlow, StartOpensOneTableAndANewStartScreenOpensAnother) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    GameWellcome1* start = startScreen();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(AnimationCache::shared().find(std::string(animationCatalogue().front().name)), nullptr)
        << "the start screen registered the table's animations";
    EXPECT_EQ(shownScreen<GameMain>(), nullptr);

    Button* button = start->startButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activate());
    EXPECT_FALSE(button->activate()) << "a second quick tap finds the button disabled";
    shell.runner.advance(0.3);
    EXPECT_EQ(shownScreen<GameMain>(), nullptr) << "the click sound plays out first";
    shell.runner.advance(1.0);
    GameMain* table = shownScreen<GameMain>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Director::shared().runningScene(), table->parent());
    EXPECT_TRUE(everyAnimationIsCached());
    EXPECT_TRUE(SpriteFrameCache::shared().find("poke53.png").has_value()) << "the card atlas is read too";
    EXPECT_EQ(effectsNamed(shell.runner.audio(), "Sound/btMusic.mp3"), 1);

    // What the result dialog's back button does: a start screen built anew, with a cross-fade.
    Director::shared().replaceScene(GameWellcome1::scene(), 0.5);
    shell.runner.advance(1.0);
    EXPECT_EQ(shownScreen<GameMain>(), nullptr) << "the table left behind is gone";
    start = startScreen();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(everyAnimationIsCached());
    ASSERT_TRUE(start->startButton()->activate());
    shell.runner.advance(1.0);
    EXPECT_NE(shownScreen<GameMain>(), nullptr);
}

}  // namespace
