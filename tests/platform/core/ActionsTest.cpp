/*
 * Runs actions on nodes one 1/60 s frame at a time and checks what the nodes show afterwards. A
 * typical test adds a box, hands runAction a tree of actions, moves time on with frames() or
 * advance(), then reads back position, scale, opacity or the number of running actions. At this
 * step 0.1 s is 6 frames, and several checks sit on either side of such a boundary. Frame
 * animations are watched through FrameNode, which records what it is told to show; its pictures
 * come from numberedAnimation, or from ArrivingTexture when a test must control the moment they
 * become ready.
 */
#include <cstdint>
#include <functional>
#include <string>

#include "SceneFixture.h"
#include "actions/Actions.h"
#include "actions/Eases.h"
#include "scene/SpriteFrame.h"

namespace tolvane::test {
namespace {

using ActionsTest = SceneFixture;

// The delay takes 30 frames and the move 60, so the sequence ends on frame 90. The checks fall on
// frames 30, 89 and 90, which catches a move that starts early as well as one that ends a frame
// early or late.
TEST_F(ActionsTest, DelayThenMoveReachesItsTargetAtTheSumOfTheDurationsAndNotBefore) {
    auto box = addBox("b");
    box->runAction(Sequence::create(DelayTime::create(0.5), MoveTo::create(1.0, {300.3f, -7.7f})));
    frames(30);
    EXPECT_EQ(box->position(), (Vec2{0, 0})) << "the move must not start during the delay";
    frames(59);
    EXPECT_NE(box->position().x, 300.3f) << "one frame before 1.5 s the move is not finished";
    EXPECT_EQ(box->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(box->position(), (Vec2{300.3f, -7.7f}));
    EXPECT_EQ(box->numberOfRunningActions(), 0u);
}

// One row of the end-state table. The action is built by a function so that it is created only
// when its case runs, and the expectation gets the node after the action has ended.
struct EndStateCase {
    const char* name;
    std::function<IntervalPtr()> make;
    std::function<void(const Node&)> expectEnd;
};

// Compares with EXPECT_EQ, not a tolerance: start plus difference can round to a neighbouring
// float, and a node must still land on the very value asked for. The rotate-to case starts at 30
// and its short way is 39.5 degrees backwards, which would end at -9.5; the rotation read back
// must be 350.5 all the same. The rotate-by case goes to -695.25, so whole turns are kept and not
// folded into one circle.
TEST_F(ActionsTest, EveryTimedActionEndsExactlyOnItsEndState) {
    // Fractions with no exact float form, so that an end position reached by adding up rounded
    // steps would show.
    const Vec2 odd{123.456f, -98.765f};
    const EndStateCase cases[] = {
        {"move to", [&] { return MoveTo::create(0.35, odd); }, [&](const Node& n) { EXPECT_EQ(n.position(), odd); }},
        {"move by", [&] { return MoveBy::create(0.35, odd); },
         [&](const Node& n) {
             EXPECT_EQ(n.position(), (Vec2{10, 20} + odd));
         }},
        {"jump to", [&] { return JumpTo::create(0.35, odd, 80, 3); },
         [&](const Node& n) { EXPECT_EQ(n.position(), odd); }},
        {"rotate to the short way", [] { return RotateTo::create(0.35, 350.5f); },
         [](const Node& n) { EXPECT_EQ(n.rotation(), 350.5f); }},
        {"rotate by", [] { return RotateBy::create(0.35, -725.25f); },
         [](const Node& n) { EXPECT_EQ(n.rotation(), 30.0f - 725.25f); }},
        {"scale to", [] { return ScaleTo::create(0.35, 0.1f); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 0.1f);
             EXPECT_EQ(n.scaleY(), 0.1f);
         }},
        {"scale per axis", [] { return ScaleTo::create(0.35, 1.3f, -0.7f); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 1.3f);
             EXPECT_EQ(n.scaleY(), -0.7f);
         }},
        {"fade out", [] { return FadeOut::create(0.35); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"fade to", [] { return FadeTo::create(0.35, 77); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 77); }},
        {"elastic out", [&] { return EaseElasticOut::create(MoveTo::create(0.35, odd)); },
         [&](const Node& n) { EXPECT_EQ(n.position(), odd); }},
        {"exponential in-out", [] { return EaseExponentialInOut::create(ScaleTo::create(0.35, 1.7f)); },
         [](const Node& n) { EXPECT_EQ(n.scaleX(), 1.7f); }},
        {"sine in", [] { return EaseSineIn::create(FadeTo::create(0.35, 3)); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 3); }},
        {"sine out", [] { return EaseSineOut::create(RotateBy::create(0.35, 0.1f)); },
         [](const Node& n) { EXPECT_EQ(n.rotation(), 30.1f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = addBox(c.name);
        // Start values differ from the targets and from a fresh node's, so a by-action has to add
        // to them: move by must end at (10, 20) plus odd.
        box->setPosition(10, 20);
        box->setRotation(30);
        box->setOpacity(200);
        box->runAction(c.make());
        advance(0.35);
        c.expectEnd(*box);
        EXPECT_EQ(box->numberOfRunningActions(), 0u);
        // A second look after the end: a finished action must not go on writing to its node.
        advance(0.2);
        c.expectEnd(*box);
    }
}

// The curves are plain functions of progress, so no scene is needed. The ends are compared exactly
// because a curve's value is the share of the motion done: 0.999 at t = 1 would stand for a move
// just short of its target.
TEST(EaseCurves, PassExactlyThroughBothEndsAndBendTheRightWay) {
    struct Curve {
        const char* name;
        double (*f)(double);
    };
    // Elastic out goes through a lambda without captures, which converts to the plain one-argument
    // function pointer that Curve holds.
    const Curve curves[] = {
        {"elastic out", [](double t) { return ease::elasticOut(t); }},
        {"exponential in-out", ease::exponentialInOut},
        {"sine in", ease::sineIn},
        {"sine out", ease::sineOut},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(0.0), 0.0);
        EXPECT_EQ(c.f(1.0), 1.0);
    }
    // An ease-in starts slowly and so lies below the straight line at half time, an ease-out above
    // it. The in-out curve crosses at the middle and lies below it at a quarter.
    EXPECT_LT(ease::sineIn(0.5), 0.5);
    EXPECT_GT(ease::sineOut(0.5), 0.5);
    EXPECT_NEAR(ease::exponentialInOut(0.5), 0.5, 1e-12);
    EXPECT_LT(ease::exponentialInOut(0.25), 0.25);
    double highest = 0;
    // Samples 0.01 to 0.99 and leaves out the ends, which are exactly 0 and 1, so a value above 1
    // has to come from inside the curve.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, ease::elasticOut(i / 100.0));
    EXPECT_GT(highest, 1.0) << "elastic out overshoots before it settles";
}

// Steps without length must not cost a frame each. The first frame runs all up to 'd' and begins
// the 0.02 s delay; that is longer than one frame (0.0167 s) but shorter than two, so 'e' comes in
// the second.
TEST_F(ActionsTest, ZeroLengthStepsOfASequenceRunInOrderWithinOneFrame) {
    auto box = addBox("b");
    std::string trace;
    // The letter is captured by copy because the parameter is gone once mark returns, while trace
    // outlives the actions and is shared by reference.
    auto mark = [&](char c) { return CallFunc::create([&trace, c] { trace += c; }); };
    box->runAction(Sequence::create(mark('a'), Show::create(), mark('b'), DelayTime::create(0), mark('c'),
                                    MoveTo::create(0, {5, 5}), mark('d'), DelayTime::create(0.02), mark('e')));
    frames(1);
    EXPECT_EQ(trace, "abcd");
    EXPECT_EQ(box->position(), (Vec2{5, 5}));
    frames(1);
    EXPECT_EQ(trace, "abcde");
}

// A beat every 0.25 s gives 4 in the first second and exactly 40 after ten, so the endless repeat
// may not lose time at its restarts. The mover's three passes go 10, 20, 30; restarting from the
// original position would leave it at 10.
TEST_F(ActionsTest, RepeatsRestartTheirActionAndRepeatForeverNeverEnds) {
    auto box = addBox("b");
    int beats = 0;
    box->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.25), CallFunc::create([&] { ++beats; }))));
    auto mover = addBox("m");
    mover->runAction(Repeat::create(MoveBy::create(0.1, {10, 0}), 3));
    advance(1.0);
    EXPECT_EQ(beats, 4);
    EXPECT_EQ(mover->position(), (Vec2{30, 0})) << "each repeat starts from where the last ended";
    advance(9.0);
    EXPECT_EQ(beats, 40);
    EXPECT_EQ(box->numberOfRunningActions(), 1u);
    EXPECT_EQ(mover->numberOfRunningActions(), 0u);
}

// At 0.5 s the move is complete while the fade is half way, 255 / 2 or about 128, and the callback
// still waits. It may run only when the longer part ends at 1.0 s.
TEST_F(ActionsTest, SpawnRunsItsPartsTogetherAndLastsAsLongAsTheLongest) {
    auto box = addBox("b");
    bool after = false;
    box->runAction(Sequence::create(Spawn::create(MoveTo::create(0.5, {50, 0}), FadeOut::create(1.0)),
                                    CallFunc::create([&] { after = true; })));
    advance(0.5);
    EXPECT_EQ(box->position(), (Vec2{50, 0}));
    EXPECT_NEAR(box->opacity(), 128, 1);
    EXPECT_FALSE(after);
    advance(0.5);
    EXPECT_EQ(box->opacity(), 0);
    EXPECT_TRUE(after);
}

// A running action keeps its own start state, so one object cannot serve two nodes. runAction
// returns the action really used: for the second node that is a different pointer, and its move
// starts from (0, 50) and not from the first node's place.
TEST_F(ActionsTest, AnActionAlreadyRunningOnOneNodeRunsAsACopyOnAnother) {
    auto first = addBox("a");
    auto second = addBox("b");
    auto move = MoveBy::create(0.5, {100, 0});
    second->setPosition(0, 50);
    first->runAction(move);
    EXPECT_NE(second->runAction(move), move.get());
    advance(0.5);
    EXPECT_EQ(first->position(), (Vec2{100, 0}));
    EXPECT_EQ(second->position(), (Vec2{100, 50}));
}

// The fade is stopped before any frame has run, so opacity stays at 255, while the untagged move
// reaches its target undisturbed.
TEST_F(ActionsTest, StoppingByTagLeavesTheOtherActionsRunning) {
    auto box = addBox("b");
    auto fade = FadeOut::create(1.0);
    fade->setTag(7);
    box->runAction(fade);
    box->runAction(MoveTo::create(1.0, {10, 0}));
    EXPECT_EQ(box->getActionByTag(7), fade.get());
    box->stopActionByTag(7);
    EXPECT_EQ(box->getActionByTag(7), nullptr);
    advance(1.0);
    EXPECT_EQ(box->opacity(), 255);
    EXPECT_EQ(box->position(), (Vec2{10, 0}));
}

// Two ways for a node to go away in the middle of its own sequence: a callback that removes it,
// and RemoveSelf. In both, later steps are queued that must not run on the removed node.
TEST_F(ActionsTest, ANodeCanRemoveItselfFromItsOwnAction) {
    auto box = addBox("b");
    std::weak_ptr<Node> alive = box->weak();
    bool ranAfterRemoval = false;
    box->runAction(Sequence::create(DelayTime::create(0.1),
                                    CallFunc::createWithNode([](Node* n) { n->removeFromParent(); }),
                                    CallFunc::create([&] { ranAfterRemoval = true; })));
    auto other = addBox("other");
    other->runAction(Sequence::create(DelayTime::create(0.1), RemoveSelf::create(), MoveTo::create(0.1, {9, 9})));
    std::weak_ptr<Node> otherAlive = other->weak();
    // Drops the test's own references, so that only the tree keeps the nodes alive and the weak
    // pointers can show their destruction.
    box.reset();
    other.reset();
    advance(0.1);
    EXPECT_TRUE(alive.expired()) << "the tree held the last reference; it goes once the action returns";
    EXPECT_TRUE(otherAlive.expired());
    EXPECT_FALSE(ranAfterRemoval) << "removal with cleanup stops the rest of the sequence";
    EXPECT_EQ(scene->childCount(), 0u);
    // Runs on well past the removed steps' time, so that anything still pointing at the destroyed
    // nodes would be used here.
    advance(0.5);
}

// Three refusals are provoked: the duration of -1, the null part and the null action, against
// three log lines in all. The capture is set up first so that lines written while the actions are
// created count too. The move still reaches (4, 4) within one frame, as if its duration were zero.
TEST_F(ActionsTest, NegativeDurationsAndNullPartsAreRefusedWithALogLine) {
    LogCapture captured;
    auto box = addBox("b");
    box->runAction(Sequence::create({MoveTo::create(-1, {4, 4}), IntervalPtr{}}));
    EXPECT_EQ(box->runAction(nullptr), nullptr);
    frames(1);
    EXPECT_EQ(box->position(), (Vec2{4, 4}));
    EXPECT_EQ(captured.lines().size(), 3u);
}

// A node that shows sprite frames, recording each one shown.
class FrameNode : public Node, public FrameDisplay {
public:
    void setSpriteFrame(const SpriteFrame& frame) override {
        current_ = frame;
        // numberedAnimation puts each frame's index into rect.x, so the recorded numbers read as
        // frame indices.
        shown.push_back(static_cast<int>(frame.rect.x));
    }
    SpriteFrame spriteFrame() const override { return current_; }
    std::vector<int> shown;

private:
    SpriteFrame current_;
};

// Builds an animation whose frames share one texture and differ only in rect.x, the frame's index.
// The tests pass 1 or 2 as loops for that many passes and -1 for an endless one.
std::shared_ptr<Animation> numberedAnimation(int frameCount, double delaySec, int loops) {
    auto animation = std::make_shared<Animation>();
    auto texture = std::make_shared<StubTexture>("sheet", 64, 64);
    for (int i = 0; i < frameCount; ++i) animation->frames.push_back({texture, {static_cast<float>(i), 0, 8, 8}});
    animation->delayPerFrameSec = delaySec;
    animation->loops = loops;
    return animation;
}

// Two passes of three frames at 0.1 s last 0.6 s. The record must hold exactly six entries: a
// frame is set once when it becomes due, not again on each step, and the end does not wrap round
// to frame 0.
TEST_F(ActionsTest, FrameAnimationShowsEachFrameForItsDelayAndKeepsTheLastOne) {
    auto node = std::make_shared<FrameNode>();
    scene->addChild(node);
    AnimationCache::shared().add("count", numberedAnimation(3, 0.1, 2));
    node->runAction(Animate::create("count"));
    advance(0.05);
    EXPECT_EQ(node->shown, (std::vector<int>{0}));
    advance(0.55);
    EXPECT_EQ(node->shown, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    advance(1.0);
    EXPECT_EQ(node->spriteFrame().rect.x, 2) << "the sprite keeps the last frame";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A frame whose pixels arrive when the test says so, as a window's decoder would deliver them.
class ArrivingTexture final : public Texture {
public:
    int width() const override { return 8; }
    int height() const override { return 8; }
    bool isReady() const override { return arrived; }
    void prepare() override { ++prepared; }
    bool arrived = false;
    int prepared = 0;
};

// Six frames at 0.1 s, of which none is ready at first. Late pictures may change which frame is
// seen but never the timing: at 0.35 s frame 3 is due, yet frame 1 stays up because 2 and 3 are
// missing. Once both arrive, 3 is shown and 2 is skipped.
TEST_F(ActionsTest, AnAnimationWhoseFramesAreStillLoadingShowsTheLatestReadyOneAndKeepsItsDuration) {
    auto animation = std::make_shared<Animation>();
    std::vector<std::shared_ptr<ArrivingTexture>> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(std::make_shared<ArrivingTexture>());
        animation->frames.push_back({pictures.back(), {static_cast<float>(i), 0, 8, 8}});
    }
    animation->delayPerFrameSec = 0.1;
    auto node = std::make_shared<FrameNode>();
    scene->addChild(node);
    node->runAction(Animate::create(animation));
    const auto askedFor = [&pictures] {
        std::vector<bool> asked;
        // Only whether a picture was asked for counts here, since prepare() may be called many
        // times for the same one.
        for (const auto& picture : pictures) asked.push_back(picture->prepared > 0);
        return asked;
    };
    advance(0.05);
    EXPECT_EQ(askedFor(), (std::vector<bool>{true, true, true, false, false, false})) << "only the first frames";
    EXPECT_EQ(node->shown, (std::vector<int>{0})) << "nothing is in yet: it plays from its first frame";
    pictures[0]->arrived = pictures[1]->arrived = true;
    advance(0.1);  // frame 1 is due
    EXPECT_EQ(askedFor(), (std::vector<bool>{true, true, true, true, false, false}))
        << "a frame is asked for two ahead";
    advance(0.2);  // frame 3 is due, frame 1 is the latest in
    EXPECT_EQ(node->shown, (std::vector<int>{0, 1}));
    pictures[2]->arrived = pictures[3]->arrived = true;
    advance(1.0 / 60);
    EXPECT_EQ(node->shown, (std::vector<int>{0, 1, 3})) << "it catches up with the frame due, not the one it missed";
    EXPECT_GT(pictures[3]->prepared, 1) << "the frame due is asked for again while it runs, so a loop keeps it";
    const int firstAsked = pictures[0]->prepared;
    // Takes the time to about 0.617 s, just past the 0.6 s pass. The last frames look ahead beyond
    // the end, and that must not lead back to picture 0.
    advance(0.25);
    EXPECT_EQ(pictures[0]->prepared, firstAsked) << "one pass: its end does not ask for its start again";
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << "it ends when it would have with every frame in";
}

// The second "fuse" has to win: 5 frames at 0.03 s without end show about 333 frames in ten
// seconds, where the first would show 2 and finish. An unknown name gives a null action and one
// log line.
TEST_F(ActionsTest, AnAnimationAddedUnderAnExistingNameReplacesItAndEndlessOnesKeepLooping) {
    AnimationCache::shared().add("fuse", numberedAnimation(2, 0.1, 1));
    AnimationCache::shared().add("fuse", numberedAnimation(5, 0.03, -1));
    ASSERT_EQ(AnimationCache::shared().find("fuse")->frames.size(), 5u);
    auto node = std::make_shared<FrameNode>();
    scene->addChild(node);
    node->runAction(Animate::create("fuse"));
    advance(10.0);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_GT(node->shown.size(), 300u);
    LogCapture captured;
    EXPECT_EQ(Animate::create("none"), nullptr);
    EXPECT_EQ(captured.lines().size(), 1u);
}

// Checks that the callback waits for the whole animation and no longer. "burst" lasts 0.24 s or
// 14.4 frames, so it is done on frame 15; after a 0.2 s delay, 0.44 s or 26.4 frames gives 27. An
// endless animation would block its sequence for good, so there it counts as one pass: 2 x 0.1 s,
// 12 frames.
TEST_F(ActionsTest, AFrameAnimationInsideAContainerPlaysOnePassAndThenTheNextStepRuns) {
    AnimationCache::shared().add("burst", numberedAnimation(3, 0.08, 1));
    AnimationCache::shared().add("fuse", numberedAnimation(2, 0.1, -1));
    struct Case {
        const char* behaviour;
        std::function<IntervalPtr()> make;
        int framesUntilDone;  // the first frame at or after the pass's end
        int lastFrame;
        uint8_t opacityAfter;
    };
    const Case cases[] = {
        {"alone in a sequence", [] { return Animate::create("burst"); }, 15, 2, 0},
        {"beside a fade-in", [] { return Spawn::create(FadeIn::create(0.05), Animate::create("burst")); }, 15, 2, 255},
        {"after a delay", [] { return Sequence::create(DelayTime::create(0.2), Animate::create("burst")); }, 27, 2, 0},
        {"an endless one plays a single pass", [] { return Animate::create("fuse"); }, 12, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        auto node = std::make_shared<FrameNode>();
        // Starts transparent so that the fade-in case is seen to reach 255 while the others leave
        // opacity alone.
        node->setOpacity(0);
        scene->addChild(node);
        bool next = false;
        node->runAction(Sequence::create(c.make(), CallFunc::create([&next] { next = true; })));
        frames(c.framesUntilDone - 1);
        EXPECT_FALSE(next);
        frames(1);
        EXPECT_TRUE(next);
        EXPECT_EQ(node->spriteFrame().rect.x, c.lastFrame) << "the sprite keeps the last frame";
        EXPECT_EQ(node->opacity(), c.opacityAfter);
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, AnAnimationRepeatedForeverAfterADelayReplaysEachCycle) {
    AnimationCache::shared().add("glint", numberedAnimation(2, 0.1, 1));
    auto node = std::make_shared<FrameNode>();
    scene->addChild(node);
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5), Animate::create("glint"))));
    advance(0.45);
    EXPECT_TRUE(node->shown.empty());
    advance(1.6);  // cycles of 0.7 s: frames shown at 0.5, 0.6, 1.2, 1.3, 1.9, 2.0
    EXPECT_EQ(node->shown, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// The jump of 0.8 s takes 48 frames. x moves evenly while y makes one arc per hop, so with two
// hops frame 12 is a quarter of the way, x = 25, and already at full height.
TEST_F(ActionsTest, AJumpRisesToItsHeightInTheMiddleOfEachHop) {
    struct Case {
        int jumps;
        int frame;  // at 1/60 s
        Vec2 expected;
    };
    const Case cases[] = {
        {1, 24, {50, 250}},  // 0.4 s of 0.8: the top of the one hop
        {2, 12, {25, 250}},  // the top of the first of two hops
        {2, 24, {50, 0}},    // landing between them
        {1, 48, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.jumps << " jumps, frame " << c.frame);
        auto coin = addBox("coin");
        coin->runAction(JumpTo::create(0.8, {100, 0}, 250, c.jumps));
        frames(c.frame);
        EXPECT_NEAR(coin->position().x, c.expected.x, 1e-3);
        EXPECT_NEAR(coin->position().y, c.expected.y, 1e-3);
        coin->removeFromParent();
    }
}

TEST_F(ActionsTest, ShowHideAndFlipStepsChangeTheirNodeWhenReached) {
    struct Case {
        const char* name;
        std::function<IntervalPtr()> make;
        std::function<bool(const Node&)> changed;
    };
    const Case cases[] = {
        {"show", [] { return Show::create(); }, [](const Node& n) { return n.isVisible(); }},
        {"hide", [] { return Hide::create(); }, [](const Node& n) { return !n.isVisible(); }},
        {"flip horizontally", [] { return FlipX::create(true); }, [](const Node& n) { return n.isFlippedX(); }},
        {"flip vertically", [] { return FlipY::create(true); }, [](const Node& n) { return n.isFlippedY(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = addBox(c.name);
        // The show case starts hidden and the others visible, so that each step has something to
        // change. The name is turned into a string to compare its text and not its address.
        box->setVisible(std::string(c.name) != "show");
        box->runAction(Sequence::create(DelayTime::create(0.1), c.make()));
        frames(5);
        EXPECT_FALSE(c.changed(*box));
        frames(1);
        EXPECT_TRUE(c.changed(*box));
    }
}

// The six steps of a springy press or release: a scale-to per step.
IntervalPtr springTo(const std::vector<float>& targets) {
    const double durations[] = {0.1, 0.05, 0.05, 0.05, 0.05, 0.05};
    std::vector<IntervalPtr> steps;
    for (std::size_t i = 0; i < targets.size(); ++i) steps.push_back(ScaleTo::create(durations[i], targets[i]));
    return Sequence::create(steps);
}

// While two actions scale the same node, the later started one must have the last word in every
// frame. The second box is the yardstick: it runs the same press for 6 frames, then has it
// stopped, so only the release moves it. Equal scales mean the leftover press on the button never
// shows through.
TEST_F(ActionsTest, OfTwoActionsOnOneNodeTheLaterStartedDecidesWhatIsShown) {
    const std::vector<float> press{0.95f, 1.0f, 0.91f, 0.98f, 0.93f, 0.95f};
    const std::vector<float> release{1.25f, 1.33f, 1.21f, 1.30f, 1.23f, 1.25f};
    auto button = addBox("button");
    auto alone = addBox("release alone");
    button->setScale(1.25f);
    alone->setScale(1.25f);
    button->runAction(springTo(press));
    alone->runAction(springTo(press));
    frames(6);
    button->runAction(springTo(release));  // started while the press still runs
    alone->stopAllActions();
    alone->runAction(springTo(release));
    // The release's first step takes its start scale when it first runs, after the press has moved
    // on by one frame; from its second step on both nodes must show the same scales.
    frames(6);
    // Counted from the start of the release. The loop covers the 9 frames left of the press, its
    // end, and the end of the release at frame 21.
    for (int frame = 6; frame < 30; ++frame) {
        Director::shared().stepFrame();
        ASSERT_EQ(button->scale(), alone->scale()) << "frame " << frame << ": the press still runs until frame 15";
    }
    EXPECT_EQ(button->scale(), 1.25f);
    EXPECT_EQ(button->numberOfRunningActions(), 0u);
}

// At 0.25 s the pulses are half way from 1.0 to 1.2, so a scale that went on moving would be
// noticed. Both identical pulses must stop, while the scheduled callback is no action and still
// ticks at 0.5 s and 1.0 s.
TEST_F(ActionsTest, StoppingAllActionsOfANodeFreezesItAndLeavesOthersAndItsCallbacksRunning) {
    auto clock = addBox("clock");
    auto other = addBox("other");
    int ticks = 0;
    clock->schedule(
        "tick", [&](float) { ++ticks; }, 0.5f);
    for (int pulse = 0; pulse < 2; ++pulse)
        clock->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1.0f))));
    other->runAction(MoveTo::create(1.0, {10, 0}));
    advance(0.25);
    clock->stopAllActions();
    const float frozen = clock->scale();
    advance(0.75);
    EXPECT_EQ(clock->numberOfRunningActions(), 0u);
    EXPECT_EQ(clock->scale(), frozen);
    EXPECT_EQ(other->position(), (Vec2{10, 0}));
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace tolvane::test
