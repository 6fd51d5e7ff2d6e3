// A timeline keeps time as the scheduler does: each timer fires on the frame
// a scheduled callback of the same delay fires on, in the order timers were
// first started; attached to a node it stops while the node is paused and is
// skipped over exactly when the frames in which nothing fires are skipped.
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "base/Timeline.h"

namespace tolvane::test {
namespace {

using TimelineTest = SceneFixture;

struct Timer {
    const char* key;
    int startFrame;
    double delaySec;
    bool repeats;
};

// The same timers as scheduled callbacks of a node and as timers of a timeline attached to another
// node: every firing recorded as "frame key".
TEST_F(TimelineTest, TimersFireOnTheFramesTheSchedulersCallbacksDo) {
    const Timer timers[] = {
        {"clock", 0, 1.0, true}, {"seat", 7, 3.0, false}, {"redraw", 11, 0.3, false},
        {"poll", 40, 0, true},   {"slow", 3, 1.7, true},
    };
    auto scheduled = addBox("scheduled");
    auto owner = addBox("owner");
    Timeline timeline;
    Director::shared().scheduler().attachTimeline(*owner, "timeline", timeline);
    std::vector<std::string> bySchedule, byTimeline;
    for (int frame = 0; frame < 420; ++frame) {
        for (const Timer& t : timers) {
            if (t.startFrame != frame) continue;
            const std::string key = t.key;
            Director::shared().scheduler().schedule(
                *scheduled, key, [&, key](float) { bySchedule.push_back(std::to_string(frame) + " " + key); },
                t.delaySec, !t.repeats);
            timeline.start(
                key, t.delaySec, [&, key] { byTimeline.push_back(std::to_string(frame) + " " + key); }, t.repeats);
        }
        frames(1);
    }
    EXPECT_EQ(byTimeline, bySchedule);
    EXPECT_GT(byTimeline.size(), 390u);
}

TEST_F(TimelineTest, StopsWhileItsNodeIsPausedAndIsSkippedWithTheQuietFrames) {
    auto owner = addBox("owner");
    Timeline timeline;
    Director::shared().scheduler().attachTimeline(*owner, "timeline", timeline);
    int fired = 0;
    timeline.start("seat", 3.0, [&] { ++fired; });
    owner->pause();
    advance(5);
    EXPECT_EQ(fired, 0) << "a paused table stops the waits";
    owner->resume();
    Director& director = Director::shared();
    EXPECT_EQ(director.idleFramesAhead(1000), 179u) << "the 180th frame fires";
    EXPECT_EQ(director.skipIdleFrames(1000, false), 179u);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(timeline.now(), 3.0, 1e-9);
}

// A replay at four times the speed: a 3 s wait takes 45 frames; at rate 0 nothing fires, not even a timer
// of no delay, and the skipped frames count nothing; a bad rate is refused.
TEST_F(TimelineTest, ARateRunsItsTimeFasterOrHoldsItStill) {
    auto owner = addBox("owner");
    Timeline timeline;
    Director::shared().scheduler().attachTimeline(*owner, "timeline", timeline);
    int fired = 0, polled = 0;
    EXPECT_TRUE(timeline.setRate(4));
    timeline.start("seat", 3.0, [&] { ++fired; });
    frames(44);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1) << "3 s of its own time in 45 frames";
    timeline.start("seat", 3.0, [&] { ++fired; });
    timeline.start(
        "poll", 0, [&] { ++polled; }, true);
    EXPECT_TRUE(timeline.setRate(0));
    const double heldAt = timeline.now();
    Director& director = Director::shared();
    EXPECT_EQ(director.idleFramesAhead(1000), 1000u) << "a timeline standing still fires nothing";
    director.skipIdleFrames(600, false);
    frames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(polled, 0);
    EXPECT_EQ(timeline.now(), heldAt);
    EXPECT_FALSE(timeline.setRate(-1));
    EXPECT_EQ(timeline.rate(), 0);
    EXPECT_TRUE(timeline.setRate(1));
    frames(1);
    EXPECT_EQ(polled, 1);
}

TEST_F(TimelineTest, ATimerStoppedOrRestartedFromAnotherTakesEffectAtOnce) {
    Timeline timeline;
    std::vector<std::string> trace;
    timeline.start("a", 1.0, [&] {
        trace.push_back("a");
        timeline.stop("b");
        timeline.start("c", 0.5, [&] { trace.push_back("c"); });
    });
    timeline.start("b", 1.0, [&] { trace.push_back("b"); });
    for (int frame = 0; frame < 150; ++frame) timeline.advance(1.0 / 60.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c"})) << "b stopped before its turn; c counts from the next";
    EXPECT_FALSE(timeline.isRunning("a"));
}

}  // namespace
}  // namespace tolvane::test
