/*
 * Steps the shared director and checks how it swaps scenes, passes on life-cycle calls and turns
 * elapsed time into fixed steps. Scenes are told apart by the labels of their boxes, which the
 * recording device lists in drawing order. A replacement is only asked for at first and takes
 * effect as frames are stepped, so the tests step before they look. The last test covers the
 * lifetime of the application object.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "actions/Actions.h"
#include "app/Application.h"

namespace tolvane::test {
namespace {

using DirectorTest = SceneFixture;

std::shared_ptr<Scene> sceneWithBox(const std::string& label) {
    auto s = Scene::create();
    s->addChild(Box::make(label));
    return s;
}

TEST_F(DirectorTest, AReplacementAskedForInACallbackTakesEffectBetweenFrames) {
    Director& director = Director::shared();
    addBox("old");
    auto next = sceneWithBox("new");
    Scene* seenInCallback = nullptr;
    // With a delay of 0 the callback runs in the next frame, in the middle of the old scene's own
    // update.
    scene->scheduleOnce(
        "go",
        [&](float) {
            director.replaceScene(next);
            seenInCallback = director.runningScene();
        },
        0);
    std::weak_ptr<Node> oldAlive = scene->weak();
    // Gives up the fixture's reference, so that the old scene can be destroyed once the director
    // lets go of it.
    scene.reset();
    frames(1);
    EXPECT_NE(seenInCallback, next.get()) << "the running scene does not change under a callback";
    EXPECT_EQ(director.runningScene(), next.get());
    EXPECT_TRUE(oldAlive.expired()) << "the scene left behind is destroyed";
    frames(1);
    EXPECT_EQ(device.lastFrameNames(), (std::vector<std::string>{"new"}));

    LogCapture captured;
    director.replaceScene(next);  // the scene already shown: refused, or it would be cleaned up under itself
    frames(1);
    EXPECT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(next->isRunning());
}

// The fade lasts 30 frames; after 15 the new scene's alpha is half of 255. The listener belongs to
// the incoming scene, yet may hear nothing until the fade is over.
TEST_F(DirectorTest, ACrossFadeDrawsTheNewSceneOverTheOldWithRisingOpacityAndHoldsTouches) {
    Director& director = Director::shared();
    addBox("old");
    bool touched = false;
    auto next = sceneWithBox("new");
    TouchListener listener;
    listener.onBegan = [&](const Touch&) { return touched = true; };
    director.eventDispatcher().addTouchListener(listener, *next);
    director.replaceScene(next, 0.5);
    frames(15);
    ASSERT_EQ(device.lastFrameNames(), (std::vector<std::string>{"old", "new"}));
    EXPECT_NEAR(device.lastFrame()[1].quad.color.a, 128, 1);
    director.eventDispatcher().touchBegan(0, {1, 1});
    EXPECT_FALSE(touched);
    frames(15);
    EXPECT_EQ(device.lastFrameNames(), (std::vector<std::string>{"new"}));
    EXPECT_EQ(device.lastFrame()[0].quad.color.a, 255);
    // A new touch id, because touch 0 began during the fade and was never ended.
    director.eventDispatcher().touchBegan(1, {1, 1});
    EXPECT_TRUE(touched);
}

// A node added during the transition hears "enter" at once but "entered" only at the end, children
// before their parent. One added afterwards hears both at once, and 30 more frames repeat nothing.
TEST_F(DirectorTest, NodesOfTheIncomingSceneHearThatTheTransitionFinishedOnceAtItsEnd) {
    Director& director = Director::shared();
    auto next = Scene::create();
    auto table = std::make_shared<LifeCycleProbe>(lifeCycle);
    table->setName("table");
    next->addChild(table);
    director.replaceScene(next, 0.5);
    frames(1);
    auto late = std::make_shared<LifeCycleProbe>(lifeCycle);
    late->setName("late");
    table->addChild(late);
    EXPECT_EQ(lifeCycle, (std::vector<std::string>{"table enter", "late enter"}));
    frames(30);
    auto after = std::make_shared<LifeCycleProbe>(lifeCycle);
    after->setName("after");
    table->addChild(after);
    frames(30);
    EXPECT_EQ(lifeCycle, (std::vector<std::string>{"table enter", "late enter", "late entered", "table entered",
                                                   "after enter", "after entered"}));
}

// Elapsed time is saved up and spent in whole steps of 1/60 s, so callbacks see the same dt
// whatever the caller passes. Two halves of 1/120 s make the fourth step. The second spent stopped
// must be dropped; kept, it would add 60 steps at the restart.
TEST_F(DirectorTest, MainLoopStepsWithTheFixedIntervalAndStopsInTheBackground) {
    Director& director = Director::shared();
    auto box = addBox("b");
    int steps = 0;
    box->scheduleUpdate();
    box->schedule("count", [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        ++steps;
    });
    director.mainLoop(0.05);       // three steps of 1/60
    director.mainLoop(1.0 / 120);  // half a step: carried over
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(director.secondsToNextStep(), 1.0 / 120, 1e-9) << "the rest of the carried step";
    director.mainLoop(1.0 / 120);
    EXPECT_EQ(steps, 4);
    const int drawn = device.framesFinished();
    director.stopAnimation();
    director.mainLoop(1.0);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(device.framesFinished(), drawn);
    director.startAnimation();
    director.mainLoop(1.0 / 60);
    EXPECT_EQ(steps, 5) << "time spent in the background is not replayed";
}

class Game : public Application {
public:
    bool launchFinished() override { return true; }
};

TEST(ApplicationTest, TheLiveApplicationIsFoundUntilItEnds) {
    {
        Game game;
        EXPECT_EQ(Application::instance(), &game);
        EXPECT_TRUE(Application::instance()->launchFinished());
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

}  // namespace
}  // namespace tolvane::test
