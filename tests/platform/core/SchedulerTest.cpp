/*
 * Checks when a node's scheduled callbacks run, in what order, and how removal, rescheduling and
 * pausing affect them. Each test puts nodes into the fixture's scene, gives them closures that
 * count or write to a local trace, steps the scene with frames() or advance(), and compares the
 * result. The closures hold references to the test's locals, so those must live as long as frames
 * are stepped. Times are whole numbers of 1/60 s frames, which lets a test look just before and
 * just after a callback is due.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "actions/Actions.h"

namespace tolvane::test {
namespace {

using SchedulerTest = SceneFixture;

// Writes one trace entry per update. The trace is borrowed, so the vector must outlive the last
// frame in which the node is updated.
class Ticker : public Node {
public:
    explicit Ticker(std::vector<std::string>& trace) : trace_(trace) {}
    void update(float) override { trace_.push_back(name() + ".update"); }

private:
    std::vector<std::string>& trace_;
};

// The nodes are added a then b but scheduled b then a, so the expected trace can come only from
// the order of scheduling, not from the order in the tree.
TEST_F(SchedulerTest, UpdatesRunFirstThenKeyedCallbacksEachInTheOrderTheyWereScheduled) {
    std::vector<std::string> trace;
    auto a = std::make_shared<Ticker>(trace);
    auto b = std::make_shared<Ticker>(trace);
    a->setName("a");
    b->setName("b");
    scene->addChild(a);
    scene->addChild(b);
    b->schedule("first", [&](float) { trace.push_back("b.first"); });
    a->schedule("second", [&](float) { trace.push_back("a.second"); });
    b->scheduleUpdate();
    a->scheduleUpdate();
    b->schedule("first", [&](float) { trace.push_back("b.first again"); });  // keeps its place
    frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"b.update", "a.update", "b.first again", "a.second"}));
}

TEST_F(SchedulerTest, ANodeRemovingItsOwnBranchOrRescheduledTwiceInItsCallbackLivesUntilTheStepEnds) {
    // The branch's only owner is the tree; without the hold its callback would run on freed memory
    // (the sanitiser run sees it), and a callback replaced twice while it runs would free itself.
    auto branch = addBox("branch");
    auto leaf = Node::create();
    branch->addChild(leaf);
    std::weak_ptr<Node> branchAlive = branch->weak(), leafAlive = leaf->weak();
    std::vector<std::string> trace;
    // A plain pointer, because a shared one captured in the leaf's own callback would be one more
    // owner of the leaf and blur what keeps it alive.
    Node* raw = leaf.get();
    leaf->schedule("go", [&trace, raw](float) {
        raw->schedule("go", [&trace](float) { trace.push_back("first replacement"); });
        raw->schedule("go", [&trace](float) { trace.push_back("second replacement"); });
        raw->parent()->removeFromParent();
        // Still this node and this callback's captures, after both are gone from their owners.
        raw->setTag(5);
        trace.push_back("removed; parked: " + std::to_string(NodeReleaseHold::parkedCount()));
    });
    // Both local owners go before the frame runs, leaving the tree as the owner. Otherwise the
    // weak pointers could not expire below.
    branch.reset();
    leaf.reset();
    frames(1);
    // One parked node is enough for two survivors, since the branch still owns the leaf as its
    // child. Neither replacement has run.
    EXPECT_EQ(trace, (std::vector<std::string>{"removed; parked: 1"}));
    EXPECT_TRUE(branchAlive.expired() && leafAlive.expired()) << "released once the step is over";
    EXPECT_EQ(NodeReleaseHold::parkedCount(), 0u);
    frames(2);
    EXPECT_EQ(trace.size(), 1u) << "removal with cleanup stopped its callbacks";
}

TEST_F(SchedulerTest, IntervalCallbacksFireOnTheIntervalAndOneShotsFireOnce) {
    auto table = addBox("table");
    int clock = 0, once = 0;
    float clockDt = 0;
    table->schedule(
        "updateClock",
        [&](float dt) {
            ++clock;
            clockDt = dt;
        },
        1.0f);
    table->scheduleOnce(
        "computerTurn", [&](float) { ++once; }, 3.0f);
    // 59 frames end one frame short of the 1 s interval and the 60th completes it. The next 2 s
    // bring the clock to 3 and reach the one-shot's 3 s delay.
    frames(59);
    EXPECT_EQ(clock, 0);
    frames(1);
    EXPECT_EQ(clock, 1);
    EXPECT_FLOAT_EQ(clockDt, 1.0f);
    advance(2.0);
    EXPECT_EQ(clock, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(table->isScheduled("computerTurn"));
    advance(5.0);
    EXPECT_EQ(clock, 8);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, ACallbackCanUnscheduleItselfAndRescheduleItsKey) {
    // The game's one-shot idiom: a repeating callback that unschedules itself on its first run.
    auto table = addBox("table");
    int runs = 0;
    table->schedule(
        "reset",
        [&](float) {
            ++runs;
            // Unscheduling drops the key while its callback is running, and the same key is then
            // taken again with a 0.5 s interval. The runs are therefore due at 1.0 s and 1.5 s,
            // with none after that.
            table->unschedule("reset");
            if (runs == 1)
                table->schedule(
                    "reset",
                    [&](float) {
                        ++runs;
                        table->unschedule("reset");
                    },
                    0.5f);
        },
        1.0f);
    advance(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(table->isScheduled("reset"));
    advance(0.5);
    EXPECT_EQ(runs, 2);
    advance(3.0);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, RemovalDuringCallbacksIsSafeAndStopsTheRemovedNodesCallbacks) {
    auto first = addBox("first");
    auto second = addBox("second");
    std::weak_ptr<Node> firstAlive = first->weak(), secondAlive = second->weak();
    int secondRuns = 0;
    first->schedule("tick", [&](float) {
        // Nodes are looked up by name because the captured locals are reset before the first
        // frame. This callback was scheduled first, so it removes second before second's turn
        // comes.
        scene->removeChild(scene->getChildByName("second"));
        scene->getChildByName("first")->removeFromParent();
    });
    second->schedule("tick", [&](float) { ++secondRuns; });
    first.reset();
    second.reset();
    frames(3);
    EXPECT_EQ(secondRuns, 0) << "removed before its turn in the same frame";
    EXPECT_TRUE(firstAlive.expired());
    EXPECT_TRUE(secondAlive.expired());
}

TEST_F(SchedulerTest, BadArgumentsAreRefusedWithALogLine) {
    LogCapture captured;
    auto box = addBox("b");
    box->schedule("", [](float) {});
    box->schedule("k", nullptr);
    box->scheduleOnce(
        "k", [](float) {}, -1.0f);
    // Covers both the null callback and the negative delay, which used this key. The empty key
    // shows only in the count of log lines.
    EXPECT_FALSE(box->isScheduled("k"));
    EXPECT_EQ(captured.lines().size(), 3u);
}

TEST_F(SchedulerTest, PauseStopsTheDescendantsItHasThenButNotLaterOnesAndResumeUndoesOnlyItself) {
    auto table = addBox("table");
    auto card = Box::make("card");
    auto ownPause = Box::make("own");
    table->addChild(card);
    table->addChild(ownPause);
    int clock = 0;
    table->schedule(
        "clock", [&](float) { ++clock; }, 0.5f);
    card->runAction(MoveBy::create(1.0, {100, 0}));
    ownPause->runAction(MoveBy::create(1.0, {100, 0}));
    // Paused on its own before the table is, so this node is under two pauses and the table's
    // resume lifts just one.
    ownPause->pause();

    table->pause();
    auto overlay = Box::make("overlay");
    table->addChild(overlay, 10);
    overlay->setScale(0);
    overlay->runAction(ScaleTo::create(1.0, 1.0f));
    advance(1.0);
    EXPECT_EQ(clock, 0);
    EXPECT_EQ(card->position().x, 0);
    EXPECT_EQ(overlay->scale(), 1.0f) << "an overlay opened on a paused table animates";

    table->resume();
    advance(1.0);
    // Two intervals of 0.5 s fit into the second after the resume. The second spent paused adds
    // nothing.
    EXPECT_EQ(clock, 2);
    EXPECT_EQ(card->position().x, 100);
    EXPECT_TRUE(ownPause->isPaused()) << "its own pause outlives the table's";
    EXPECT_EQ(ownPause->position().x, 0);
    ownPause->resume();
    advance(1.0);
    EXPECT_EQ(ownPause->position().x, 100);
}

TEST_F(SchedulerTest, AZeroIntervalCallsBackEveryFrameWithTheFrameTime) {
    auto table = addBox("table");
    int calls = 0;
    double total = 0;
    table->schedule(
        "intervalTime",
        [&](float dt) {
            ++calls;
            total += dt;
        },
        0);
    advance(1.0);
    EXPECT_EQ(calls, 60);
    // The sum is compared with a tolerance because 60 float frame times do not add up to exactly
    // 1.
    EXPECT_NEAR(total, 1.0, 1e-5);
}

TEST_F(SchedulerTest, PausingTwiceIsOnePauseAndResumingARunningNodeChangesNothing) {
    auto table = addBox("table");
    int clock = 0;
    table->schedule(
        "clock", [&](float) { ++clock; }, 0.5f);
    table->resume();  // the coin shower resumes the table whether or not it was paused
    advance(0.5);
    EXPECT_EQ(clock, 1);
    table->pause();
    table->pause();
    advance(1.0);
    EXPECT_EQ(clock, 1);
    // A single resume has to undo both pause() calls, so pauses are not counted.
    table->resume();
    EXPECT_FALSE(table->isPaused());
    advance(0.5);
    EXPECT_EQ(clock, 2);
}

}  // namespace
}  // namespace tolvane::test
