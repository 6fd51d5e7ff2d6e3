// Idle loops and idle frames: which actions may be stepped over a long
// stretch at once, and the director's count of the coming frames that run
// nothing else, checked against stepping those frames one by one.
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "SceneFixture.h"
#include "actions/Actions.h"
#include "scene/SpriteFrame.h"

namespace tolvane::test {
namespace {

using IdleFramesTest = SceneFixture;

// A node that can show frames, for the frame animations.
class FrameBox : public Node, public FrameDisplay {
public:
    // Stores the frame, so that spriteFrame() can later tell how far an animation has come.
    void setSpriteFrame(const SpriteFrame& frame) override { frame_ = frame; }
    SpriteFrame spriteFrame() const override { return frame_; }

private:
    SpriteFrame frame_;
};

// Builds two 8 by 8 frames that lie side by side in one 16 by 8 texture, so their rects alone tell
// them apart. The loop count is passed through as it is: the tests use -1 for an endless animation
// and a positive number for that many passes. Each call makes a new texture.
std::shared_ptr<Animation> glintAnimation(int loops) {
    auto animation = std::make_shared<Animation>();
    auto texture = std::make_shared<StubTexture>("glint", 16, 8);
    animation->frames = {{texture, {0, 0, 8, 8}}, {texture, {8, 0, 8, 8}}};
    animation->loops = loops;
    return animation;
}

// An action type of the game's own that makes no promise about calling back.
class Wobble : public IntervalAction {
public:
    // Half a second long and changing nothing. It overrides none of the questions about calling
    // back, idling or looks, so the tables below see the inherited answers: callsBack() is true,
    // isLookOnly() is false.
    Wobble() : IntervalAction(0.5) {}
    void update(double) override {}
    ActionPtr clone() const override { return std::make_shared<Wobble>(); }
};

// Each row builds an action and states two separate answers. Being free of callbacks is not enough
// to be idle: a finite move answers false to both, since it comes to an end. The idle rows are an
// endless frame animation and RepeatForever loops whose content cannot call back. One CallFunc,
// RemoveSelf or Wobble anywhere inside turns the whole action into one that calls back, however
// deeply it is wrapped.
TEST(IdleLoops, OnlyEndlessActionsThatCannotCallBackAreIdle) {
    // A factory rather than a shared action, so that each row that uses it gets an object of its
    // own.
    const auto look = [] { return ScaleTo::create(0.5, 1.2f); };
    const auto call = [] { return CallFunc::create([] {}); };
    struct Case {
        const char* what;
        std::function<ActionPtr()> make;
        bool callsBack;
        bool idle;
    };
    const Case cases[] = {
        {"a move",
         [] {
             return MoveTo::create(0.3, {1, 2});
         },
         false, false},
        {"a move by",
         [] {
             return MoveBy::create(0.3, {1, 2});
         },
         false, false},
        {"a jump",
         [] {
             return JumpTo::create(0.5, {1, 2}, 50, 1);
         },
         false, false},
        {"a turn to and a turn by", [] { return Spawn::create(RotateTo::create(1, 5), RotateBy::create(1, 90)); },
         false, false},
        {"a fade", [] { return FadeOut::create(0.2); }, false, false},
        {"a delay", [] { return DelayTime::create(1); }, false, false},
        {"show, hide and flips",
         [] { return Sequence::create(Show::create(), Hide::create(), FlipX::create(true), FlipY::create(false)); },
         false, false},
        {"a function call", call, true, false},
        {"a removal", [] { return RemoveSelf::create(); }, true, false},
        {"an action type that makes no promise", [] { return std::make_shared<Wobble>(); }, true, false},
        {"a frame animation of one pass", [] { return Animate::create(glintAnimation(1)); }, false, false},
        {"an endless frame animation", [] { return Animate::create(glintAnimation(-1)); }, false, true},
        {"a sequence with a call at its end", [&] { return Sequence::create(look(), call()); }, true, false},
        {"a spawn with a removal beside", [&] { return Spawn::create(look(), RemoveSelf::create()); }, true, false},
        {"a repeat of looks", [&] { return Repeat::create(look(), 3); }, false, false},
        {"an ease of a sequence that calls", [&] { return EaseSineIn::create(Sequence::create(look(), call())); }, true,
         false},
        {"the sway",
         [] { return RepeatForever::create(Sequence::create(RotateTo::create(1, 5), RotateTo::create(1, -5))); }, false,
         true},
        {"a pulse", [&] { return RepeatForever::create(Sequence::create(DelayTime::create(1), look())); }, false, true},
        {"the crown's glint",
         [] {
             // One pass of the animation is not idle by itself, as an earlier row shows. The
             // endless loop around it makes the whole idle.
             return RepeatForever::create(
                 Sequence::create(DelayTime::create(1.66), Animate::create(glintAnimation(1))));
         },
         false, true},
        {"an eased loop", [&] { return RepeatForever::create(EaseSineOut::create(look())); }, false, true},
        {"a loop that calls each cycle",
         [&] { return RepeatForever::create(Sequence::create(DelayTime::create(1), call())); }, true, false},
        {"a loop that removes its node",
         [&] { return RepeatForever::create(EaseSineOut::create(Sequence::create(look(), RemoveSelf::create()))); },
         true, false},
        {"a loop of an action type that makes no promise",
         [] { return RepeatForever::create(std::make_shared<Wobble>()); }, true, false},
    };
    for (const Case& c : cases) {
        const ActionPtr action = c.make();
        // Stops the test here, because the checks below dereference the action.
        ASSERT_NE(action, nullptr) << c.what;
        EXPECT_EQ(action->callsBack(), c.callsBack) << c.what;
        EXPECT_EQ(action->isIdleLoop(), c.idle) << c.what;
        // A copy has to give the same answer, or an action would be treated differently after
        // clone().
        EXPECT_EQ(action->clone()->isIdleLoop(), c.idle) << c.what << ", copied";
    }
}

// A delay a hair past the sum of k frame times, and k: only those k sums end it on frame k; one
// sum of a stretch's whole time falls short and ends it a frame late.
std::pair<uint64_t, double> delayAtTheEdgeOfAFrame(double frameSec) {
    // Tries k = 2, 3 and so on until the rounded product k * frameSec falls below the sum of k
    // additions. Starting at 1 would be pointless, as the two are equal there. The loop has no
    // upper bound, so it needs a frame time for which such a k exists.
    for (uint64_t frames = 2;; ++frames) {
        // Summed afresh from zero for each k, one addition a frame, because the rounding of those
        // additions is what the test is after.
        double summed = 0;
        for (uint64_t i = 0; i < frames; ++i) summed += frameSec;
        if (static_cast<double>(frames) * frameSec < summed) return {frames, summed + Action::kTimeEpsilonSec};
    }
}

// Look-only is a narrower promise than not calling back. A container such as Sequence, Repeat or
// an ease keeps it as long as all its parts do: the delay before Hide is a look, but the two
// together are not.
TEST(LookOnly, ActionsThatCanOnlyChangeHowANodeIsDrawnAreLookOnly) {
    const auto look = [] { return ScaleTo::create(0.5, 1.2f); };
    struct Case {
        const char* what;
        std::function<ActionPtr()> make;
        bool lookOnly;
    };
    // Unlike in the idle table, endlessness plays no part here: the finite moves and delays count
    // as look-only.
    const Case cases[] = {
        {"moves, jumps, turns, scales and fades",
         [&] {
             return Sequence::create(MoveBy::create(0.3, {1, 2}), JumpTo::create(0.5, {1, 2}, 50, 1),
                                     Spawn::create(RotateTo::create(1, 5), RotateBy::create(1, 90)), look(),
                                     FadeOut::create(0.2));
         },
         true},
        {"a delay, a flip and a frame animation",
         [] { return Sequence::create(DelayTime::create(1), FlipX::create(true), Animate::create(glintAnimation(2))); },
         true},
        {"a repeat and an ease of looks", [&] { return Repeat::create(EaseSineOut::create(look()), 3); }, true},
        {"showing: an observer between frames reacts to it", [] { return Show::create(); }, false},
        {"a delay, then hiding", [] { return Sequence::create(DelayTime::create(1), Hide::create()); }, false},
        {"a function call", [] { return CallFunc::create([] {}); }, false},
        {"a look, then a removal", [&] { return Sequence::create(look(), RemoveSelf::create()); }, false},
        {"an action type that makes no promise", [] { return std::make_shared<Wobble>(); }, false},
    };
    for (const Case& c : cases) {
        const ActionPtr action = c.make();
        ASSERT_NE(action, nullptr) << c.what;
        EXPECT_EQ(action->isLookOnly(), c.lookOnly) << c.what;
        EXPECT_EQ(action->clone()->isLookOnly(), c.lookOnly) << c.what << ", copied";
        // Checked in this direction alone. The reverse does not hold: Show calls nobody back and
        // is still not look-only.
        if (c.lookOnly) {
            EXPECT_FALSE(action->callsBack()) << c.what;
        }
    }
}

// Runs two equal actions on two nodes, one through step() for each frame and one through a single
// stepFrames(), and then both on in lockstep. The values are compared exactly, without a
// tolerance, so stepFrames() must end with the same rounding as the separate steps and not merely
// close to it.
TEST(LookOnly, SteppingOverAStretchOfFramesLeavesTheNodeAsSteppingFrameByFrame) {
    constexpr double kFrameSec = 1.0 / 60.0;
    // The first action puts its delay on this edge. If the stretch ended the delay one frame late,
    // the move behind it would start late too, and the positions would differ in the frames that
    // follow.
    const auto [edgeFrames, edgeSec] = delayAtTheEdgeOfAFrame(kFrameSec);
    const std::function<ActionPtr()> actions[] = {
        [edgeSec] {
            return Sequence::create(DelayTime::create(edgeSec), MoveTo::create(0.2, {50, 60}));
        },
        [] {
            return MoveTo::create(0.3, {400, 300});
        },
        [] {
            return Sequence::create(JumpTo::create(0.8, {10, 10}, 250, 2), RotateBy::create(0.25, 90),
                                    EaseSineIn::create(ScaleTo::create(0.4, 1.5f, 0.5f)));
        },
        [] { return Spawn::create(FadeTo::create(0.05, 40), Animate::create(glintAnimation(3))); },
        [] {
            return Repeat::create(Sequence::create(DelayTime::create(0.1), MoveBy::create(0.2, {5, -3})), 4);
        },
    };
    // Stretches that end before, on and after each part's end, and far past the whole.
    const uint64_t stretches[] = {1, 3, 18, 19, 30, 61, 400, edgeFrames};
    // At 60 frames a second the 0.3 second move lasts 18 frames, so the stretches of 18 and 19 lie
    // on and just past its end. The jump sequence takes 0.8 + 0.25 + 0.4 = 1.45 seconds, or 87
    // frames, and the repeat 4 * 0.3 = 1.2 seconds, or 72, so 400 frames overshoot both by far.
    for (std::size_t a = 0; a < std::size(actions); ++a) {
        for (const uint64_t frames : stretches) {
            SCOPED_TRACE("action " + std::to_string(a) + ", " + std::to_string(frames) + " frames");
            // Declared before the actions, so they are destroyed after them and the actions do not
            // outlive their targets.
            FrameBox stepped, skipped;
            const ActionPtr byFrame = actions[a]();
            // A second object from the same factory, since a running action carries its own
            // progress and target.
            const ActionPtr byStretch = actions[a]();
            // The test starts and steps the actions itself, with no scene or director involved, so
            // nothing else can advance them.
            byFrame->startWithTarget(&stepped);
            byStretch->startWithTarget(&skipped);
            // Stops as soon as the action is done, while stepFrames() below gets the full count.
            // It therefore has to cope with frames left over after the end, as with 400 frames for
            // an action of 18.
            for (uint64_t i = 0; i < frames && !byFrame->isDone(); ++i) byFrame->step(kFrameSec);
            byStretch->stepFrames(kFrameSec, frames);
            // Then on frame by frame, both: an action that ends late or early would show here.
            for (int i = 0; i < 20; ++i) {
                // The first round compares before any further step, which checks the state right
                // after the stretch. A mismatch ends the test, since the two would no longer be in
                // step.
                ASSERT_EQ(byStretch->isDone(), byFrame->isDone()) << "frame " << i << " after the stretch";
                EXPECT_EQ(skipped.position().x, stepped.position().x);
                EXPECT_EQ(skipped.position().y, stepped.position().y);
                EXPECT_EQ(skipped.rotation(), stepped.rotation());
                EXPECT_EQ(skipped.scaleX(), stepped.scaleX());
                EXPECT_EQ(skipped.scaleY(), stepped.scaleY());
                EXPECT_EQ(skipped.opacity(), stepped.opacity());
                EXPECT_EQ(skipped.spriteFrame().rect, stepped.spriteFrame().rect)
                    << "each action has a texture of its own";
                // One check is enough, as the assertion above has shown that both are done or
                // neither is.
                if (byFrame->isDone()) break;
                byFrame->step(kFrameSec);
                byStretch->step(kFrameSec);
            }
        }
    }
}

TEST(LookOnly, ASequenceIsQuietUntilTheFrameBeforeItReachesAStepThatIsNotALook) {
    constexpr double kFrameSec = 1.0 / 60.0;
    constexpr uint64_t kHorizon = 1000;
    const double edgeSec = delayAtTheEdgeOfAFrame(kFrameSec).second;
    int calls = 0;
    const auto call = [&calls] { return CallFunc::create([&calls] { ++calls; }); };
    // The rows put the loud step behind a delay, a delay on the frame edge, two looks of 0.25 +
    // 0.4 seconds, a Show in the middle, and at the very start. The last one has made its call by
    // the time 7 frames have run, so just its delay is left and the whole horizon is quiet.
    const std::function<std::shared_ptr<Sequence>()> sequences[] = {
        [&] { return Sequence::create(DelayTime::create(0.3), call()); },
        [&] { return Sequence::create(DelayTime::create(edgeSec), call()); },
        [&] {
            return Sequence::create(MoveTo::create(0.25, {3, 4}), RotateTo::create(0.4, 30), call(), Hide::create());
        },
        [&] { return Sequence::create(DelayTime::create(0.5), Show::create(), DelayTime::create(1), call()); },
        [&] { return Sequence::create(call(), DelayTime::create(1)); },
    };
    for (std::size_t k = 0; k < std::size(sequences); ++k) {
        // Asking again after 7 frames checks that the count starts from the sequence's present
        // place and not from its beginning.
        for (const int framesBefore : {0, 7}) {
            SCOPED_TRACE("sequence " + std::to_string(k) + " after " + std::to_string(framesBefore) + " frames");
            Box node;
            node.setVisible(false);  // so that showing it is seen
            const auto sequence = sequences[k]();
            sequence->startWithTarget(&node);
            for (int i = 0; i < framesBefore; ++i) sequence->step(kFrameSec);
            // Asked before the loop below steps on. The question must leave the sequence as it
            // was, or the stepped count would start from another place.
            const uint64_t quiet = sequence->quietFramesAhead(kFrameSec, kHorizon);
            // The frame by frame answer: the frames before one that calls or shows.
            uint64_t found = 0;
            // The counter is shared by all the sequences and may have risen in the frames before,
            // so a change from this value is what counts, not the value itself.
            const int callsBefore = calls;
            const bool shownBefore = node.isVisible();
            bool loud = false;
            // Ends at the horizon, at the end of the sequence or at the first loud frame,
            // whichever comes first.
            while (found < kHorizon && !sequence->isDone()) {
                sequence->step(kFrameSec);
                loud = calls != callsBefore || node.isVisible() != shownBefore;
                // Leaves before the count goes up, so the loud frame itself is not among the quiet
                // ones.
                if (loud) break;
                ++found;
            }
            // Past its last loud step only looks are left: quiet for good.
            EXPECT_EQ(quiet, loud ? found : kHorizon);
        }
    }
}

// Asks the director two things for each row: idleFramesAhead(), the frames in which nothing but
// idle loops run, and skipIdleFrames(), the frames it really steps over. Rows with a fixed number
// compare both with the table. Rows marked kUntilCalled go through the skip and the frame after
// it, to show that the callback comes exactly then.
TEST_F(IdleFramesTest, IdleFramesLastUntilTheFrameBeforeTheNextCallbackAndNoneWhileAnythingElseRuns) {
    // Every row has the sway running; each adds what the table might have besides.
    constexpr uint64_t kHorizon = 600;
    // Both markers lie above kHorizon, the largest count a row expects, so they cannot be mistaken
    // for a real count.
    constexpr uint64_t kUntilCalled = kHorizon + 1;  // the count is what stepping frame by frame finds
    // Stands for a skip equal to the expected idle count, which is the default for rows that do
    // not name another.
    constexpr uint64_t kAsIdle = kHorizon + 2;
    struct Case {
        const char* what;
        // Gets the swaying table and the counter of calls. Rows that need further nodes reach the
        // fixture's scene through this.
        std::function<void(Box& table, int& calls)> setUp;
        uint64_t expected;
        // What the headless runner skips, where it differs: it also steps look-only actions over a stretch.
        uint64_t skipped = kAsIdle;
    };
    const Case cases[] = {
        {"only the sway: every frame is idle", [](Box&, int&) {}, kHorizon},
        {"a pulse and the glint join it",
         [this](Box& table, int&) {
             // More idle loops, on the same node and on another, must not shorten the count.
             table.runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), ScaleTo::create(0.5, 1.2f))));
             auto glint = std::make_shared<FrameBox>();
             scene->addChild(glint);
             glint->runAction(Animate::create(glintAnimation(-1)));
         },
         kHorizon},
        {"the turn clock",
         [](Box& table, int& calls) {
             table.schedule(
                 "updateClock", [&calls](float) { ++calls; }, 1.0f);
         },
         kUntilCalled},
        {"the turn clock half-way",
         [](Box& table, int& calls) {
             table.schedule(
                 "updateClock", [&calls](float) { ++calls; }, 1.0f);
             // Half of the timer's second has passed, so the count must come from the time still
             // left and not from the full interval.
             frames(30);
         },
         kUntilCalled},
        {"a computer turn and a sooner one-shot",
         [](Box& table, int& calls) {
             table.schedule(
                 "PersonAI1", [&calls](float) { ++calls; }, 3.0f);
             // The nearer timer decides: the count ends before the 0.3 second call and not before
             // the 3 second one. The later check for exactly one call shows that the other has not
             // fired.
             table.scheduleOnce(
                 "hideTag", [&calls](float) { ++calls; }, 0.3f);
         },
         kUntilCalled},
        {"a clock on a paused overlay does not count",
         [this](Box& table, int& calls) {
             table.schedule(
                 "updateClock", [&calls](float) { ++calls; }, 1.0f);
             auto overlay = addBox("overlay");
             overlay->schedule(
                 "blink", [&calls](float) { ++calls; }, 0.1f);
             overlay->scheduleUpdate();
             // If the paused node counted, its update() would bring the count to 0 and its 0.1
             // second timer to a few frames. Its timer also shares the counter, so a tick of it
             // would break the checks on calls.
             overlay->pause();
         },
         kUntilCalled},
        {"a card flying: the window draws it, the headless runner skips it",
         [](Box& table, int&) {
             table.runAction(MoveTo::create(0.3, {100, 0}));
         },
         0, kHorizon},
        {"a gesture of frames, faded in",
         [this](Box&, int&) {
             auto avatar = std::make_shared<FrameBox>();
             scene->addChild(avatar);
             avatar->runAction(Spawn::create(FadeIn::create(0.05), Animate::create(glintAnimation(1))));
         },
         0, kHorizon},
        {"a card flying that calls back when it lands on frame 18: skipped up to the frame before",
         [](Box& table, int&) {
             table.runAction(Sequence::create(MoveTo::create(0.3, {100, 0}), CallFunc::create([] {})));
         },
         0, 17},
        {"a button shown after a delay: whether it shows is not a look, so frame 30 runs",
         [](Box& table, int&) { table.runAction(Sequence::create(DelayTime::create(0.5), Show::create())); }, 0, 29},
        {"a sequence half-way through a part that calls back",
         [](Box& table, int&) {
             table.runAction(Sequence::create(
                 DelayTime::create(0.1), Sequence::create(MoveTo::create(0.3, {100, 0}), CallFunc::create([] {}))));
             // After 10 frames the 6 frame delay is over and the inner sequence is 4 frames into
             // its move. Its call is still 14 frames away, yet the expected skip is 0: a part
             // already under way that can call back is not stepped over at all.
             frames(10);
         },
         0},
        {"a flight on a paused node does not count",
         [this](Box&, int&) {
             auto card = addBox("card");
             card->runAction(MoveTo::create(0.3, {100, 0}));
             card->pause();
         },
         kHorizon},
        {"a flight on a node that is gone does not count",
         [](Box&, int&) {
             // Nothing keeps the node after this statement, so it is gone by the time the director
             // counts, and its action with it.
             Box::make("gone")->runAction(MoveTo::create(0.3, {100, 0}));
         },
         kHorizon},
        {"a loop that calls back",
         [](Box& table, int&) {
             // A loop that calls back gives 0 at once, although its first call is a second away.
             // Unlike a timer or a plain sequence, it is not searched for the frame of that call.
             table.runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([] {}))));
         },
         0},
        {"a particle system's update()", [](Box& table, int&) { table.scheduleUpdate(); }, 0},
        {"an every-frame callback",
         [](Box& table, int& calls) { table.schedule("intervalTime", [&calls](float) { ++calls; }); }, 0},
        {"a scene replacement waiting", [](Box&, int&) { Director::shared().replaceScene(Scene::create()); }, 0},
        {"a cross-fade under way",
         [](Box&, int&) {
             Director::shared().replaceScene(Scene::create(), 0.5);
             // One frame lets the director take up the replacement, so the row finds the fade
             // running and not just waiting.
             frames(1);
         },
         0},
        {"a stopped loop runs nothing at all",
         [](Box& table, int& calls) {
             table.schedule(
                 "updateClock", [&calls](float) { ++calls; }, 1.0f);
             table.runAction(MoveTo::create(0.3, {100, 0}));
             // The clock and the flight would each limit the count, but a stopped director runs
             // neither, so the full horizon is expected.
             Director::shared().stopAnimation();
         },
         kHorizon},
    };
    Director& director = Director::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene = Scene::create();
        // Clears what the row before left in the shared director, such as a waiting scene, a
        // running fade or a stopped loop, before the new scene starts.
        director.reset();
        director.runWithScene(scene);
        auto table = addBox("table");
        table->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 5), RotateTo::create(1, -5))));
        int calls = 0;
        c.setUp(*table, calls);
        // Asked before the skip, which moves the director on and so changes the answer.
        const uint64_t idle = director.idleFramesAhead(kHorizon);
        if (c.expected != kUntilCalled) {
            EXPECT_EQ(idle, c.expected);
            EXPECT_EQ(director.skipIdleFrames(kHorizon), c.skipped == kAsIdle ? c.expected : c.skipped);
            continue;
        }
        // A count below the horizon shows that the director found the callback and did not simply
        // run out of frames to look at.
        ASSERT_LT(idle, kHorizon);
        const float swayBefore = table->rotation();
        const double elapsedBefore = director.elapsedSec();
        EXPECT_EQ(director.skipIdleFrames(kHorizon), idle);
        EXPECT_EQ(calls, 0) << "nothing is called in a skip";
        EXPECT_NE(table->rotation(), swayBefore) << "the sway moved over the skip";
        // Added up one interval at a time, because idle * animationInterval() may round
        // differently and the comparison below is exact.
        double summed = elapsedBefore;
        for (uint64_t i = 0; i < idle; ++i) summed += director.animationInterval();
        EXPECT_EQ(director.elapsedSec(), summed) << "the director's time is summed per frame, as when stepping";
        // The very next frame is now the one that calls, so no idle frame is left and the time to
        // the callback is one interval.
        EXPECT_EQ(director.idleFramesAhead(kHorizon), 0u);
        EXPECT_NEAR(director.secondsToNextCallback(10.0), director.animationInterval(), 1e-12);
        frames(1);
        EXPECT_EQ(calls, 1) << "the frame after the skip fires the callback";
    }
}

// secondsToNextCallback() looks at callbacks alone and answers infinity when there is none within
// the time asked about. The 3 second timer is found with a horizon of 100 seconds but not with one
// of 2.
TEST_F(IdleFramesTest, TheTimeToTheNextCallbackIsThatOfItsFrame) {
    Director& director = Director::shared();
    EXPECT_EQ(director.secondsToNextCallback(100.0), std::numeric_limits<double>::infinity()) << "nothing scheduled";
    auto table = addBox("table");
    table->schedule(
        "PersonAI2", [](float) {}, 3.0f);
    EXPECT_NEAR(director.secondsToNextCallback(100.0), 3.0, 1e-9);
    EXPECT_EQ(director.secondsToNextCallback(2.0), std::numeric_limits<double>::infinity()) << "beyond the horizon";
    // While it runs, this move would bring the idle count to 0. The time to the next callback must
    // stay the same.
    table->runAction(MoveTo::create(0.3, {100, 0}));
    EXPECT_NEAR(director.secondsToNextCallback(100.0), 3.0, 1e-9) << "actions do not move the callback";
}

}  // namespace
}  // namespace tolvane::test
