/*
 * Drives the shared Director through a scene fixture and checks what its recording device drew,
 * which nodes were told what, and how time advanced. Most tests build a small scene, queue a
 * change or feed seconds to the main loop, run frames, then compare recorded names or traces in
 * exact order. A requested scene change is only queued, so a frame has to run before its effects
 * can be checked. The Director outlives a single test, so state set on it carries over unless it
 * is put back. The last test needs no scene and checks only how long an application stays
 * registered.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "actions/Actions.h"
#include "app/Application.h"
#include "base/Signal.h"

namespace tolvane::test {
namespace {

using DirectorTest = SceneFixture;

// The label is the name the device reports for the box when it is drawn, so a test can tell from a
// frame's names which scene produced it.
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
    scene->scheduleOnce(
        "go",
        [&](float) {
            director.replaceScene(next);
            seenInCallback = director.runningScene();
        },
        0);
    // The weak pointer has to be taken before the fixture's own reference is dropped. While that
    // reference lived, the old scene could not expire and the check below would fail.
    std::weak_ptr<Node> oldAlive = scene->weak();
    scene.reset();
    frames(1);
    EXPECT_NE(seenInCallback, next.get()) << "the running scene does not change under a callback";
    EXPECT_EQ(director.runningScene(), next.get());
    EXPECT_TRUE(oldAlive.expired()) << "the scene left behind is destroyed";
    // One more frame makes sure the recorded names come from a frame drawn after the switch.
    frames(1);
    EXPECT_EQ(device.lastFrameNames(), (std::vector<std::string>{"new"}));

    LogCapture captured;
    director.replaceScene(next);  // the scene already shown: refused, or it would be cleaned up under itself
    // The frame gives a wrongly queued replacement its chance to take effect before the scene is
    // checked as still running.
    frames(1);
    EXPECT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(next->isRunning());
}

TEST_F(DirectorTest, ACrossFadeDrawsTheNewSceneOverTheOldWithRisingOpacityAndHoldsTouches) {
    Director& director = Director::shared();
    addBox("old");
    bool touched = false;
    auto next = sceneWithBox("new");
    TouchListener listener;
    // The assignment's value is also the return value, so the listener notes the touch and answers
    // true in one expression.
    listener.onBegan = [&](const Touch&) { return touched = true; };
    director.eventDispatcher().addTouchListener(listener, *next);
    director.replaceScene(next, 0.5);
    // Fifteen frames of 1/60 s make 0.25 s, half of the 0.5 s fade, so the new scene's alpha is
    // about 0.5 * 255 = 127.5. Names come in draw order, which puts the new scene at index 1.
    frames(15);
    ASSERT_EQ(device.lastFrameNames(), (std::vector<std::string>{"old", "new"}));
    EXPECT_NEAR(device.lastFrame()[1].quad.color.a, 128, 1);
    director.eventDispatcher().touchBegan(0, {1, 1});
    EXPECT_FALSE(touched);
    frames(15);
    EXPECT_EQ(device.lastFrameNames(), (std::vector<std::string>{"new"}));
    EXPECT_EQ(device.lastFrame()[0].quad.color.a, 255);
    // A fresh touch id is used because touch 0 was never ended. The fade is over after 30 frames,
    // so this touch gets through.
    director.eventDispatcher().touchBegan(1, {1, 1});
    EXPECT_TRUE(touched);
}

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
    // Added in mid-transition, the child is told at once that it entered, but has to wait for the
    // end of the fade to hear the rest.
    table->addChild(late);
    EXPECT_EQ(lifeCycle, (std::vector<std::string>{"table enter", "late enter"}));
    // With the frame already run this makes 31, just past the 30 that the fade lasts.
    frames(30);
    auto after = std::make_shared<LifeCycleProbe>(lifeCycle);
    after->setName("after");
    table->addChild(after);
    // Another full fade's worth of frames would show up a repeated notification. The expected
    // order also has the child hear of the end before its parent, while a node added afterwards
    // gets both calls together.
    frames(30);
    EXPECT_EQ(lifeCycle, (std::vector<std::string>{"table enter", "late enter", "late entered", "table entered",
                                                   "after enter", "after entered"}));
}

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
    // The two halves add up to 1/60 s, which gives the fourth step and leaves nothing carried into
    // the background part below.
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

TEST_F(DirectorTest, AWindowWokenAfterALongIdleStretchCatchesUpEveryFrameAndItsCallbacksFireOnTheirOwnFrames) {
    Director& director = Director::shared();
    auto lantern = addBox("lantern");
    // One pass lasts 3.6 s, so the 3.5 s played below end inside the second swing of the first
    // pass.
    lantern->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1.8, 6), RotateTo::create(1.8, -6))));
    std::vector<double> ticks;
    lantern->schedule(
        "clock", [&](float) { ticks.push_back(director.elapsedSec()); }, 1.0f);
    // A quarter second per wake, past the cap on steps a stall may replay.
    for (int wake = 0; wake < 14; ++wake) director.mainLoop(0.25);
    EXPECT_NEAR(director.elapsedSec(), 3.5, 1e-9) << "no frame of the stretch is dropped";
    // The 14 wakes of 0.25 s cover 3.5 s, so a one-second timer is due at 1, 2 and 3 s, and the
    // first tick reads 1 - 1/60.
    ASSERT_EQ(ticks.size(), 3U);
    // Read during its frame's step, before the frame's time is added, as frame by frame.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], static_cast<double>(i + 1) - 1.0 / 60, 1e-9) << "tick " << i;
    // The sway stands where it would at 3.5 s: 1.7 s into its swing from 6 to -6 degrees.
    EXPECT_NEAR(lantern->rotation(), 6 - 12 * (1.7 / 1.8), 1e-3);
}

TEST_F(DirectorTest, ANewDesignSizePlacesEveryShownSceneAgainParentsFirstThenTellsTheScreens) {
    Director& director = Director::shared();
    std::vector<std::string> trace;
    // Each placement notes the node and the width of the window it was placed for.
    auto placed = [&trace](const std::string& what) {
        // The name is copied because the argument behind the reference is gone when a later size
        // change runs the placement again. The cast drops the fraction, so a width of 1433 gives
        // 716.5 and is noted as 716.
        return [&trace, what](Node& node) {
            node.setPosition(Director::shared().visibleSize().width / 2, 0);
            trace.push_back(what + " " + std::to_string(static_cast<int>(node.position().x)));
        };
    };
    auto bar = addBox("bar");
    bar->setWindowPlacement(placed("bar"));
    auto label = Box::make("label");
    bar->addChild(label);
    // A child placed from its parent's place: right only when the parent is placed first.
    label->setWindowPlacement([&trace](Node& node) {
        trace.push_back("label under " + std::to_string(static_cast<int>(node.parent()->position().x)));
    });
    auto layer = Layer::create();
    scene->addChild(layer);
    auto fading = Scene::create();
    auto inFading = Box::make("fading");
    fading->addChild(inFading);
    inFading->setWindowPlacement(placed("fading"));
    auto waiting = Scene::create();
    auto inWaiting = Box::make("waiting");
    waiting->addChild(inWaiting);
    inWaiting->setWindowPlacement(placed("waiting"));
    // Never given a parent, this node is placed once when its placement is set and must stay out
    // of the later trace.
    auto loose = Box::make("loose");
    loose->setWindowPlacement(placed("loose"));
    EXPECT_EQ(trace, (std::vector<std::string>{"bar 569", "label under 569", "fading 569", "waiting 569", "loose 569"}))
        << "a placement places at once";

    director.replaceScene(fading, 0.5);
    frames(1);  // the old scene fades out under the new one
    // No frame runs between this request and the size change, so this scene is still queued while
    // the other two are fading.
    director.replaceScene(waiting);
    const Signal<Size>::Id listener = director.designResolutionChanged().subscribe(
        [&](Size design) { trace.push_back("told " + std::to_string(static_cast<int>(design.width))); });
    trace.clear();
    director.setDesignResolution({1433, 640});
    EXPECT_EQ(trace, (std::vector<std::string>{"waiting 716", "fading 716", "bar 716", "label under 716", "told 1433"}))
        << "the waiting, shown and fading scenes, parents first, then the screens; never a node outside them";
    EXPECT_EQ(layer->contentSize(), (Size{1433, 640})) << "a layer fills the new visible area";
    EXPECT_EQ(scene->contentSize(), (Size{1433, 640}));

    trace.clear();
    director.setDesignResolution({1433, 640});
    EXPECT_TRUE(trace.empty()) << "the same size again changes nothing";
    // The listener refers to the local trace, so it must go before the test ends, as the
    // Director's signal lives on.
    director.designResolutionChanged().unsubscribe(listener);
    // Puts back the width the test began with, 1138 / 2 being the 569 noted at first, for tests
    // that use the same Director later.
    director.setDesignResolution({1138, 640});
}

class Game : public Application {
public:
    bool launchFinished() override { return true; }
};

TEST(ApplicationTest, TheLiveApplicationIsFoundUntilItEnds) {
    {
        // The inner scope destroys the application before the final check, which expects the
        // instance pointer to be cleared by then.
        Game game;
        EXPECT_EQ(Application::instance(), &game);
        EXPECT_TRUE(Application::instance()->launchFinished());
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

}  // namespace
}  // namespace tolvane::test
