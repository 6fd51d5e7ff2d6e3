// Skipping idle frames on the headless runner is exact: each scenario runs
// once frame by frame and once with skipping, and every callback must fire
// on the same frame, in the same order, with the same dt and the same clock
// reading. runWhile stops on the frame its condition changes, and never past
// its limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "actions/Actions.h"
#include "base/Clock.h"
#include "headless/HeadlessRunner.h"
#include "input/EventDispatcher.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace tolvane {
namespace {

// Builds small scenes of timers and actions, drives them through a HeadlessRunner and checks what
// the callbacks saw. A Scenario's setUp fills a fresh scene, run() plays it for a fixed simulated
// time, and a Tracer notes frame, key, dt and clock reading for the traced callbacks. The first
// test plays a scenario twice and compares the two lists call by call; the others check runWhile,
// input, drawing and the clock directly. Director and the clock are shared by the whole process,
// so a test sets the animation interval before it creates its runner.
constexpr int64_t kStartSeconds = 1'700'000'000;
constexpr double kFrameSec = 1.0 / 60.0;

// Equality is the defaulted one, so dtSec is compared exactly, not within a tolerance: a skipping
// run has to hand a callback the very same float as a stepping run.
struct Call {
    uint64_t frame;
    std::string key;
    float dtSec;
    int64_t seconds;
    int64_t microseconds;
    bool operator==(const Call&) const = default;
};

// What the callbacks of one run did, in order.
class Tracer {
public:
    // Keeps a reference, so the runner has to outlive the tracer. The callbacks made by traced()
    // in turn point at the tracer, which must therefore stay where it is while they can still
    // fire.
    explicit Tracer(const HeadlessRunner& runner) : runner_(runner) {}
    // Takes one reading of the clock for both parts, so that seconds and microseconds belong to
    // the same moment.
    void note(const std::string& key, float dtSec) {
        const WallTime now = clock::now();
        calls.push_back({runner_.frames(), key, dtSec, now.seconds, now.microseconds});
    }
    // A scheduler callback that notes its call, then does more.
    Node::Callback traced(const std::string& key, std::function<void()> then = {}) {
        // The key and the follow-up are copied into the callback because they are usually
        // temporaries of setUp, which has returned long before the callback fires.
        return [this, key, then](float dt) {
            // Noted before the follow-up runs, so anything the follow-up notes itself comes after
            // this call in the list.
            note(key, dt);
            if (then) then();
        };
    }
    std::vector<Call> calls;

private:
    const HeadlessRunner& runner_;
};

// The particle systems' kind of node: an update() every frame while it lives.
class Emitter : public Node {
public:
    explicit Emitter(Tracer& tracer) : tracer_(tracer) {}
    // Reached once scheduleUpdate() has been called on the node. Because it notes a call per
    // frame, a skipped frame during its life would show up as a missing entry.
    void update(float dtSec) override { tracer_.note("emitter.update", dtSec); }

private:
    Tracer& tracer_;
};

// The endless looks of the table: the sway and a pulse.
void addIdleLoops(Scene& scene) {
    // A sway of 1 s each way repeats every 2 s, or 120 frames; the pulse below takes 0.7 + 0.5 +
    // 0.5 = 1.7 s, or 102 frames. Neither ever ends, so if a running action alone kept a frame
    // from being skipped, no scenario could reach its required share.
    auto figure = Node::create();
    scene.addChild(figure);
    figure->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1.0, 6), RotateTo::create(1.0, -6))));
    auto clockFace = Node::create();
    scene.addChild(clockFace);
    clockFace->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.7), ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1))));
}

// Computer turns of 3 s that unschedule themselves and hand over, with the short one-shots around them.
void scheduleComputerTurns(Node& table, Tracer& t) {
    // The turn holds itself only weakly; the scheduled callback holds it while it waits (no cycle to leak).
    auto turn = std::make_shared<std::function<void(int)>>();
    *turn = [&table, &t, weakTurn = std::weak_ptr<std::function<void(int)>>(turn)](int seat) {
        // The seat is part of the key, so the turns of seats 1 and 2 are separate timers.
        const std::string key = "PersonAI" + std::to_string(seat);
        table.schedule(key,
                       t.traced(key,
                                [&table, &t, turn = weakTurn.lock(), seat, key] {
                                    // The timer repeats, so it has to be taken out here; otherwise
                                    // this seat would play again 3 s later alongside the other
                                    // one.
                                    table.unschedule(key);
                                    // Scheduled before lastCards but due after it, 1.0 s against
                                    // 0.8 s, so the order of firing differs from the order of
                                    // scheduling. Both are due before the next turn at 3 s.
                                    table.scheduleOnce("hideTag", t.traced("hideTag"), 1.0f);
                                    table.scheduleOnce("lastCards", t.traced("lastCards"), 0.8f);
                                    (*turn)(seat == 1 ? 2 : 1);
                                }),
                       3.0f);
    };
    (*turn)(1);
}

// One scene to play both ways. setUp runs once per run, so it has to build its state afresh and
// keep nothing from the run before; otherwise the second run would start from a different place.
struct Scenario {
    const char* what;
    double seconds;
    std::function<void(Scene&, Node& table, Tracer&)> setUp;
    // For example 400 s at 60 frames a second are 24000 frames, and a share of 0.9 asks for at
    // least 21600 of them to be skipped.
    double skippedAtLeast;  // the share of frames a skipping run must have skipped
};

std::vector<Scenario> scenarios() {
    return {
        {"the table's timers", 400,
         [](Scene& scene, Node& table, Tracer& t) {
             addIdleLoops(scene);
             // Due every 60 frames, so a skip in this scene can pass over at most the 59 frames
             // between two of its calls.
             table.schedule("updateClock", t.traced("updateClock"), 1.0f);
             table.scheduleOnce("pokerDeal", t.traced("pokerDeal"), 0.5f);
             scheduleComputerTurns(table, t);
             // A tenth-second blink and a frame-long tick for a while, then gone and back.
             table.schedule("blink", t.traced("blink", [&table] { table.unschedule("blink"); }), 0.1f);
             // An interval of about one frame leaves hardly anything to skip while it runs. It is
             // taken out after 2 s, which is 0.5 % of the 400 s and so fits in the tenth that may
             // be stepped.
             table.schedule("tick", t.traced("tick"), static_cast<float>(kFrameSec));
             table.scheduleOnce("tickEnds",
                                t.traced("tickEnds",
                                         [&table, &t] {
                                             // Removes one timer and adds another from inside a
                                             // third one's callback, so the scheduler's set of
                                             // timers changes while it is firing them.
                                             table.unschedule("tick");
                                             table.schedule("slowTick", t.traced("slowTick"), 0.3f);
                                         }),
                                2.0f);
             // slowTick starts at 2 s with an interval of 0.3 s, and (50 - 2) / 0.3 = 160, so its
             // last call falls about where this one removes it. Both runs have to agree on which
             // comes first.
             table.scheduleOnce("slowTickEnds", t.traced("slowTickEnds", [&table] { table.unschedule("slowTick"); }),
                                50.0f);
         },
         0.9},
        {"pauses and resumes", 300,
         [](Scene& scene, Node& table, Tracer& t) {
             addIdleLoops(scene);
             auto overlay = Node::create();
             scene.addChild(overlay);
             // A plain pointer is enough for the callbacks below, since the scene holds the
             // overlay as its child.
             Node* shade = overlay.get();
             // The intervals of 1.0 s and 0.8 s meet every 4 s, which puts two calls on about the
             // same frame and tests their order.
             table.schedule("updateClock", t.traced("updateClock"), 1.0f);
             table.schedule("warning", t.traced("warning"), 0.8f);
             overlay->schedule("shadeBlink", t.traced("shadeBlink"), 0.5f);
             // The scene keeps time while the table is paused part-way through its intervals.
             scene.schedule("openDialog",
                            t.traced("openDialog",
                                     [&table, shade] {
                                         // At 7.3 s the clock timer is 0.3 s into its interval,
                                         // and that part has to survive the pause. The dialog also
                                         // opens at 14.6 s and 21.9 s with no close between them,
                                         // so pausing a paused node and resuming a running one are
                                         // covered too.
                                         table.pause();
                                         shade->resume();
                                     }),
                            7.3f);
             scene.schedule("closeDialog",
                            t.traced("closeDialog",
                                     [&table, shade] {
                                         table.resume();
                                         shade->pause();
                                     }),
                            11.1f);
         },
         0.9},
        {"finite actions and per-frame updates between idle stretches", 300,
         [](Scene& scene, Node& table, Tracer& t) {
             addIdleLoops(scene);
             Scene* where = &scene;
             table.schedule("updateClock", t.traced("updateClock"), 1.0f);
             // In each 7 s the emitter below needs an update on the frames of about 1 s, roughly
             // 60 of 420. That is why this scenario asks for a smaller share of skipped frames
             // than the ones with timers alone.
             table.schedule(
                 "play",
                 t.traced("play",
                          [where, &t] {
                              auto card = Node::create();
                              where->addChild(card);
                              // The flight and the delay take 0.3 + 2.5 = 2.8 s, after which the
                              // call is noted and the card removes itself. The note passes 0
                              // because a CallFunc is given no dt.
                              card->runAction(Sequence::create(MoveTo::create(0.3, {400, 300}), DelayTime::create(2.5),
                                                               CallFunc::create([&t] { t.note("effectEnds", 0); }),
                                                               RemoveSelf::create()));
                              auto coin = Node::create();
                              where->addChild(coin);
                              // Lands 0.8 s in, while the emitter is still updating, whereas the
                              // card's effect ends at 2.8 s, after the emitter has gone. So one
                              // call comes among stepped frames and the other out of an idle
                              // stretch.
                              coin->runAction(Sequence::create(JumpTo::create(0.8, {10, 10}, 250, 1),
                                                               CallFunc::create([&t] { t.note("coinLands", 0); }),
                                                               RemoveSelf::create()));
                              auto smoke = std::make_shared<Emitter>(t);
                              where->addChild(smoke);
                              smoke->scheduleUpdate();
                              // The node's own timer gets a plain pointer: holding the shared one
                              // would make the callback keep alive the node it is meant to remove.
                              Node* emitter = smoke.get();
                              emitter->scheduleOnce(
                                  "burnsOut", t.traced("burnsOut", [emitter] { emitter->removeFromParent(); }), 1.0f);
                          }),
                 7.0f);
         },
         0.5},
        {"gestures and flights between turns, looked at by the callbacks", 300,
         [](Scene& scene, Node& table, Tracer& t) {
             addIdleLoops(scene);
             auto avatar = Node::create();
             scene.addChild(avatar);
             Node* figure = avatar.get();
             table.schedule("updateClock", t.traced("updateClock"), 1.0f);
             table.schedule("play",
                            t.traced("play",
                                     [figure] {
                                         // The three parts end at different times: the fade after
                                         // 0.05 s, the move after 0.45 s and the delayed turn
                                         // after 0.2 + 0.31 = 0.51 s. The last is 30.6 frames, so
                                         // the gesture ends between two frames. MoveBy adds to the
                                         // position each time, so a rounding difference in one
                                         // gesture would be carried into the later ones.
                                         figure->runAction(Spawn::create(
                                             FadeTo::create(0.05, 90), MoveBy::create(0.45, {7, 3}),
                                             Sequence::create(DelayTime::create(0.2), RotateBy::create(0.31, 15))));
                                     }),
                            2.3f);
             // What a callback reads of the node must be what stepping frame by frame left there.
             table.schedule(
                 "look",
                 [&t, figure](float dt) {
                     char where[96];
                     // The %a format writes the floats in hexadecimal without rounding, so a
                     // difference in the last bit changes the key and fails the comparison.
                     // Looking every 0.35 s against a gesture every 2.3 s catches it at shifting
                     // points of its course.
                     std::snprintf(where, sizeof where, "look %a %a %a %d", figure->position().x, figure->position().y,
                                   figure->rotation(), figure->opacity());
                     t.note(where, dt);
                 },
                 0.35f);
         },
         0.5},
        {"delays drawn from a generator reseeded from the clock", 600,
         [](Scene& scene, Node& table, Tracer& t) {
             addIdleLoops(scene);
             auto next = std::make_shared<std::function<void()>>();
             *next = [&table, &t, weakNext = std::weak_ptr<std::function<void()>>(next)] {
                 // The computer players reseed from the wall clock; a frame early or late changes every draw after.
                 const WallTime now = clock::now();
                 // A reading that is one microsecond off gives another seed, so one wrong frame
                 // makes the rest of the two lists drift apart instead of passing unnoticed.
                 std::minstd_rand generator(static_cast<uint32_t>(now.seconds * 1'000'003 + now.microseconds));
                 const float delays[] = {0.3f, 0.5f, 0.8f, 1.0f, 3.0f, 0.1f, 7.5f};
                 const float delay = delays[generator() % 7];
                 // Schedules itself again from its own firing, which keeps the chain going for the
                 // whole run. The callback holds the function strongly while it waits; the
                 // function holds itself only weakly.
                 table.scheduleOnce("draw", t.traced("draw", [next = weakNext.lock()] { (*next)(); }), delay);
                 // Both draws are made on every call, whichever way they fall, so a call always
                 // uses three numbers of the generator. A blink scheduled here can be taken out
                 // again by the next line.
                 if (generator() % 5 == 0) table.schedule("blink", t.traced("blink"), 0.1f);
                 if (generator() % 4 == 0) table.unschedule("blink");
             };
             (*next)();
         },
         0.8},
        {"intervals that end within rounding of a frame", 60,
         [](Scene& scene, Node& table, Tracer& t) {
             addIdleLoops(scene);
             // A hair past the sum of k frame times: only those same k sums reach it on frame k; a
             // product k * dt, or one sum of a skip's whole time, falls short and fires a frame late.
             auto edges = std::make_shared<std::vector<double>>();
             // Tries k = 2, 9, 16 and so on until twelve fitting frame counts are found or k
             // reaches 2000.
             for (int k = 2; k < 2000 && edges->size() < 12; k += 7) {
                 double summed = 0;
                 for (int i = 0; i < k; ++i) summed += kFrameSec;
                 // Keeps a k only where adding the frame time k times rounds to more than the
                 // shorter calculation does. For other values of k the two ways agree or err the
                 // other way, and the case would prove nothing.
                 if ((k - 1) * kFrameSec + kFrameSec < summed) edges->push_back(summed + Action::kTimeEpsilonSec);
             }
             auto next = std::make_shared<std::function<void()>>();
             *next = [&table, &t, edges, weakNext = std::weak_ptr<std::function<void()>>(next)] {
                 // Ends the chain once the prepared intervals are used up; the clock timer then
                 // runs on alone.
                 if (edges->empty()) return;
                 const double interval = edges->front();
                 edges->erase(edges->begin());
                 auto fire = [next = weakNext.lock()] { (*next)(); };
                 // Handed to the scheduler directly as a double, because narrowing the interval to
                 // float would lose the hair the case depends on.
                 Director::shared().scheduler().schedule(table, "edge", t.traced("edge", fire), interval, true);
             };
             (*next)();
             // Besides bounding the skips, this gives about 60 calls in the 60 s, which takes the
             // scenario past the 50 the test asks for.
             table.schedule("updateClock", t.traced("updateClock"), 1.0f);
         },
         0.8},
    };
}

struct RunResult {
    std::vector<Call> calls;
    uint64_t frames = 0;
    uint64_t skipped = 0;
};

// Plays the scenario from nothing. Both runs get the same start time and interval, so their clock
// readings can be compared directly and the draws seeded from the clock match.
RunResult run(const Scenario& scenario, bool skipIdleFrames) {
    Director::shared().setDesignResolution({1138, 640});
    Director::shared().setAnimationInterval(kFrameSec);
    HeadlessDef def;
    def.startSeconds = kStartSeconds;
    def.skipIdleFrames = skipIdleFrames;
    HeadlessRunner runner(def);
    // An EXPECT and not an ASSERT, since the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(runner.isReady());
    Tracer tracer(runner);
    auto scene = Scene::create();
    auto table = Node::create();
    scene->addChild(table);
    Director::shared().runWithScene(scene);
    // Runs after the scene has been handed to the Director and before the first frame, so the
    // timers of both runs start at frame 0.
    scenario.setUp(*scene, *table, tracer);
    runner.advance(scenario.seconds);
    // The calls are copied out because the tracer and the runner end with this function.
    return {tracer.calls, runner.frames(), runner.skippedFrames()};
}

// Empty when the lists agree. Otherwise it names the first call that differs, since the ones after
// it usually follow from it, or says that one list is a longer version of the other.
std::string firstDifference(const std::vector<Call>& plain, const std::vector<Call>& skipping) {
    for (std::size_t i = 0; i < std::min(plain.size(), skipping.size()); ++i) {
        if (plain[i] == skipping[i]) continue;
        const auto show = [](const Call& c) {
            return "frame " + std::to_string(c.frame) + " " + c.key + " dt " + std::to_string(c.dtSec) + " at " +
                   std::to_string(c.seconds) + "." + std::to_string(c.microseconds);
        };
        return "call " + std::to_string(i) + ": " + show(plain[i]) + " stepping, " + show(skipping[i]) + " skipping";
    }
    return plain.size() == skipping.size() ? "" : "the runs made different numbers of calls";
}

TEST(HeadlessIdleSkip, EveryCallbackFiresOnTheSameFrameWithTheSameTimeWhetherIdleFramesAreSkippedOrNot) {
    for (const Scenario& scenario : scenarios()) {
        SCOPED_TRACE(scenario.what);
        const RunResult plain = run(scenario, false);
        const RunResult skipping = run(scenario, true);
        // Two empty lists would also be equal, so this guards against a scenario that stopped
        // doing anything.
        EXPECT_GT(plain.calls.size(), 50u) << "the scenario does something";
        EXPECT_EQ(firstDifference(plain.calls, skipping.calls), "");
        EXPECT_EQ(plain.frames, skipping.frames);
        EXPECT_EQ(plain.skipped, 0u);
        EXPECT_GE(static_cast<double>(skipping.skipped), scenario.skippedAtLeast * static_cast<double>(skipping.frames))
            << "too little was skipped for the comparison to mean much";
        // The comparison above shows only that the runs agree; this ties the readings to the true
        // time. Frame 1 has to read 16667 microseconds after the start and frame 90 exactly
        // 1500000.
        for (const Call& c : skipping.calls) {
            const auto expected = static_cast<int64_t>(std::llround(static_cast<double>(c.frame) * kFrameSec * 1e6));
            ASSERT_EQ((c.seconds - kStartSeconds) * 1'000'000 + c.microseconds, expected)
                << "the clock reads the start plus frames times the interval, at frame " << c.frame;
        }
    }
}

TEST(HeadlessIdleSkip, RunWhileStopsOnTheFrameItsConditionChangesAndNeverPastItsLimit) {
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double maxSeconds;
        std::function<void(Node& table, bool& done)> setUp;
        uint64_t frames;        // where the run stops, both ways
        // A count of 3 means one question at the start, one after the idle stretch is skipped and
        // one after the frame that fires. A count of 1 means the run was over, by its limit or its
        // condition, before a second question.
        int askedWhenSkipping;  // before the first frame, then after each frame or skip
    };
    // The expected frames are the time times 60: 3 s gives 180, 1.25 s gives 75 and 100 s gives
    // 6000. A limit of 0.26 s is 15.6 frames, of which 15 are run. Cases without a limit must
    // change their condition, or the run would not return.
    const Case cases[] = {
        {"a computer turn ends the run on its frame", 10,
         [](Node& table, bool& done) {
             table.scheduleOnce(
                 "PersonAI1", [&done](float) { done = true; }, 3.0f);
         },
         180, 3},
        {"an action's call ends it on its frame", kNoLimit,
         [](Node& table, bool& done) {
             table.runAction(Sequence::create(DelayTime::create(1.25), CallFunc::create([&done] { done = true; })));
         },
         75, 3},
        {"a long idle wait stops at the limit, not at the callback after it", 5.0,
         [](Node& table, bool& done) {
             table.scheduleOnce(
                 "late", [&done](float) { done = true; }, 7.0f);
         },
         300, 1},
        {"a limit between frames rounds down", 0.26, [](Node&, bool&) {}, 15, 1},
        {"no time limit runs until the condition changes", kNoLimit,
         [](Node& table, bool& done) {
             table.scheduleOnce(
                 "roundEnds", [&done](float) { done = true; }, 100.0f);
         },
         6000, 3},
        {"a condition false from the start runs nothing", 10, [](Node&, bool& done) { done = true; }, 0, 1},
    };
    for (const Case& c : cases) {
        for (const bool skip : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (skip ? ", skipping" : ", frame by frame"));
            Director::shared().setAnimationInterval(kFrameSec);
            HeadlessDef def;
            def.startSeconds = kStartSeconds;
            def.skipIdleFrames = skip;
            HeadlessRunner runner(def);
            auto scene = Scene::create();
            auto table = Node::create();
            scene->addChild(table);
            Director::shared().runWithScene(scene);
            addIdleLoops(*scene);
            bool done = false;
            c.setUp(*table, done);
            int asked = 0;
            // The comma counts the question and then answers it: true, to go on, for as long as
            // done is unset.
            runner.runWhile([&] { return ++asked, !done; }, c.maxSeconds);
            EXPECT_EQ(runner.frames(), c.frames);
            EXPECT_EQ(clock::nowSeconds() * 1'000'000 + clock::now().microseconds,
                      kStartSeconds * 1'000'000 + std::llround(static_cast<double>(c.frames) * kFrameSec * 1e6));
            // Skipping, the count is exact, as an extra question would mean that an idle stretch
            // was broken up. Frame by frame a lower bound is enough.
            if (skip)
                EXPECT_EQ(asked, c.askedWhenSkipping);
            else
                EXPECT_GE(asked, static_cast<int>(c.frames)) << "asked after every frame";
        }
    }
}

TEST(HeadlessIdleSkip, AConditionThatActsThroughInputActsOnTheSameFramesEitherWay) {
    // A dialog shows after 3 s; the condition answers it with taps, one per check, as the autoplay
    // closes a stack of presentations. The taps change nothing that runs, so the frames stay idle.
    std::vector<uint64_t> tapFrames[2];
    // The flag doubles as the index into tapFrames: 0 for stepping, 1 for skipping.
    for (const bool skip : {false, true}) {
        Director::shared().setAnimationInterval(kFrameSec);
        HeadlessDef def;
        def.skipIdleFrames = skip;
        HeadlessRunner runner(def);
        auto scene = Scene::create();
        Director::shared().runWithScene(scene);
        addIdleLoops(*scene);
        int dialogsLeft = 0;
        scene->scheduleOnce(
            "showDialogs", [&](float) { dialogsLeft = 3; }, 3.0f);
        // Does nothing when called, but is due every 60 frames. Were the runner to skip on after
        // the first tap, the next question would come near frame 239 and the second tap would land
        // there instead of on frame 181.
        scene->schedule(
            "updateClock", [](float) {}, 1.0f);
        TouchListener closer;
        closer.onBegan = [](const Touch&) { return true; };
        closer.onEnded = [&](const Touch&) {
            --dialogsLeft;
            tapFrames[skip].push_back(runner.frames());
        };
        Director::shared().eventDispatcher().addTouchListenerWithPriority(closer, -1, scene.get());
        runner.runWhile(
            [&] {
                // The condition is never false, so the limit of 10 s ends the run at frame 600.
                // The tap reaches the listener before this returns, which is why the first one is
                // recorded on frame 180 itself.
                if (dialogsLeft > 0) runner.tap(10, 10);
                return true;
            },
            10.0);
        EXPECT_EQ(runner.frames(), 600u);
    }
    EXPECT_EQ(tapFrames[0], (std::vector<uint64_t>{180, 181, 182}));
    EXPECT_EQ(tapFrames[1], tapFrames[0]);
}

TEST(HeadlessIdleSkip, DrawingEveryFrameDrawsTheFramesInWhichALookOnlyActionMoves) {
    for (const bool drawEveryFrame : {false, true}) {
        SCOPED_TRACE(drawEveryFrame ? "drawing every frame" : "drawing nothing");
        Director::shared().setAnimationInterval(kFrameSec);
        HeadlessDef def;
        def.skipIdleFrames = true;
        def.drawEveryFrame = drawEveryFrame;
        HeadlessRunner runner(def);
        auto scene = Scene::create();
        Director::shared().runWithScene(scene);
        addIdleLoops(*scene);
        auto card = Node::create();
        scene->addChild(card);
        card->runAction(MoveTo::create(0.5, {400, 300}));  // 30 frames of a flight, then the idle loops alone
        runner.advance(1.0);
        EXPECT_EQ(runner.frames(), 60u);
        // Drawing, the 30 frames of the flight have to be stepped and the 30 after it can be
        // skipped. Without drawing nobody sees the card on its way, so all 60 are skipped.
        EXPECT_EQ(runner.skippedFrames(), drawEveryFrame ? 30u : 60u);
        // Holds for both passes: a flight that was skipped over still has to leave the card at its
        // exact end.
        EXPECT_EQ(card->position(), (Vec2{400, 300}));
        // Drops the running scene, so that the next pass and the tests after it start without this
        // one.
        Director::shared().reset();
    }
}

TEST(HeadlessIdleSkip, RunWhileRefusesAMissingConditionAndABadLimit) {
    HeadlessRunner runner;
    testing::LogCapture log;
    runner.runWhile({}, 1.0);
    runner.runWhile([] { return true; }, -1.0);
    // A NaN compares false with everything, so a check written as "below zero" would let it
    // through; it needs its own case.
    runner.runWhile([] { return true; }, std::nan(""));
    EXPECT_EQ(log.count("runWhile"), 3);
    EXPECT_EQ(runner.frames(), 0u);
}

TEST(HeadlessIdleSkip, TheClockCountsFramesAndAChangedIntervalCountsOnFromTheTimeReached) {
    Director::shared().setAnimationInterval(kFrameSec);
    HeadlessDef def;
    def.startSeconds = kStartSeconds;
    HeadlessRunner runner(def);
    runner.advance(1.0);
    Director::shared().setAnimationInterval(1.0 / 30.0);
    runner.advance(1.0);
    // One second at 1/60 gives 60 frames and one at 1/30 gives 30 more. A clock that multiplied
    // all frames by the current interval would read 90 / 30 = 3 s here instead of 2.
    EXPECT_EQ(runner.frames(), 90u);
    EXPECT_NEAR(runner.elapsedSec(), 2.0, 1e-12);
    EXPECT_EQ(clock::nowMilliseconds(), kStartSeconds * 1000 + 2000);
    // The interval belongs to the shared Director, so it is put back for whichever test runs next.
    Director::shared().setAnimationInterval(kFrameSec);
}

}  // namespace
}  // namespace tolvane
