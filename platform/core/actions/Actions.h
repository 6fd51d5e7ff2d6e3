#pragma once
// The timed actions. Each is made with its static create() and run with
// Node::runAction. Containers (Sequence, Spawn, Repeat, the eases) drive their
// children by progress, so a whole tree of actions advances with one clock;
// a child of a sequence starts (and records its start state) only when the
// sequence reaches it, and zero-length children run in order within the same
// frame. Negative durations are refused with a log line and taken as 0.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "actions/Animation.h"
#include "math/Geometry.h"

namespace tolvane {

// ---- moves ----

// Moves the node's position from where it is at start to a target.
class MoveTo : public IntervalAction {
public:
    MoveTo(double durationSec, Vec2 to) : IntervalAction(durationSec), to_(to) {}
    static std::shared_ptr<MoveTo> create(double durationSec, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

protected:
    Vec2 from_, to_;
};

// Moves the node by an offset from where it is at start.
class MoveBy : public MoveTo {
public:
    MoveBy(double durationSec, Vec2 delta) : MoveTo(durationSec, {}), delta_(delta) {}
    static std::shared_ptr<MoveBy> create(double durationSec, Vec2 delta);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override;

private:
    Vec2 delta_;
};

// Moves to a target in `jumps` parabolic hops of the given height.
class JumpTo : public IntervalAction {
public:
    JumpTo(double durationSec, Vec2 to, float height, int jumps)
        : IntervalAction(durationSec), to_(to), height_(height), jumps_(jumps) {}
    static std::shared_ptr<JumpTo> create(double durationSec, Vec2 to, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    Vec2 from_, to_;
    float height_;
    int jumps_;
};

// ---- rotation, scale, opacity ----

// Turns to an angle (degrees, clockwise) the short way round; ends exactly on the angle.
class RotateTo : public IntervalAction {
public:
    RotateTo(double durationSec, float degrees) : IntervalAction(durationSec), to_(degrees) {}
    static std::shared_ptr<RotateTo> create(double durationSec, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

protected:
    float from_ = 0, to_ = 0;
};

// Turns by an angle (degrees, clockwise) from the angle at start.
class RotateBy : public RotateTo {
public:
    RotateBy(double durationSec, float degrees) : RotateTo(durationSec, 0), delta_(degrees) {}
    static std::shared_ptr<RotateBy> create(double durationSec, float degrees);
    void startWithTarget(Node* target) override;
    ActionPtr clone() const override;

private:
    float delta_;
};

// Scales to a uniform or per-axis scale.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(double durationSec, float sx, float sy) : IntervalAction(durationSec), toX_(sx), toY_(sy) {}
    static std::shared_ptr<ScaleTo> create(double durationSec, float scale);
    static std::shared_ptr<ScaleTo> create(double durationSec, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Changes the opacity to a value; FadeIn and FadeOut are FadeTo 255 and 0.
class FadeTo : public IntervalAction {
public:
    FadeTo(double durationSec, uint8_t opacity) : IntervalAction(durationSec), to_(opacity) {}
    static std::shared_ptr<FadeTo> create(double durationSec, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    uint8_t from_ = 255, to_;
};

struct FadeIn {
    static std::shared_ptr<FadeTo> create(double durationSec) { return FadeTo::create(durationSec, 255); }
};
struct FadeOut {
    static std::shared_ptr<FadeTo> create(double durationSec) { return FadeTo::create(durationSec, 0); }
};

// Does nothing for a while.
class DelayTime : public IntervalAction {
public:
    explicit DelayTime(double durationSec) : IntervalAction(durationSec) {}
    static std::shared_ptr<DelayTime> create(double durationSec);
    void update(double) override {}
    ActionPtr clone() const override;
};

// ---- containers ----

// Runs actions one after the other.
class Sequence : public IntervalAction {
public:
    explicit Sequence(std::vector<IntervalPtr> steps);
    // Null steps are refused (logged) and left out.
    static std::shared_ptr<Sequence> create(std::vector<IntervalPtr> steps);
    template <typename... A>
    static std::shared_ptr<Sequence> create(std::shared_ptr<A>... steps) {
        return create(std::vector<IntervalPtr>{std::move(steps)...});
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    std::vector<IntervalPtr> steps_;
    std::vector<double> beginSec_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs actions side by side; lasts as long as the longest.
class Spawn : public IntervalAction {
public:
    explicit Spawn(std::vector<IntervalPtr> parts);
    static std::shared_ptr<Spawn> create(std::vector<IntervalPtr> parts);
    template <typename... A>
    static std::shared_ptr<Spawn> create(std::shared_ptr<A>... parts) {
        return create(std::vector<IntervalPtr>{std::move(parts)...});
    }
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    std::vector<IntervalPtr> parts_;
    std::vector<bool> finished_;
};

// Runs an action a number of times (restarting it each time).
class Repeat : public IntervalAction {
public:
    Repeat(IntervalPtr inner, int times);
    static std::shared_ptr<Repeat> create(IntervalPtr inner, int times);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    IntervalPtr inner_;
    int times_;
    int completed_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again; never done. A zero-length action runs once per frame.
class RepeatForever : public Action {
public:
    explicit RepeatForever(IntervalPtr inner) : inner_(std::move(inner)) {}
    static std::shared_ptr<RepeatForever> create(IntervalPtr inner);
    void startWithTarget(Node* target) override;
    double step(double dtSec) override;
    bool isDone() const override { return false; }
    ActionPtr clone() const override;

private:
    IntervalPtr inner_;
    double innerElapsedSec_ = 0;
};

// ---- instant actions ----

// A zero-length action that does its one thing when reached.
class InstantAction : public IntervalAction {
public:
    InstantAction() : IntervalAction(0) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    virtual void fire(Node& target) = 0;

private:
    bool fired_ = false;
};

// Calls a function (with or without the target node).
class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    static std::shared_ptr<CallFunc> createWithNode(std::function<void(Node*)> fn);
    ActionPtr clone() const override;

protected:
    void fire(Node& target) override;

private:
    std::function<void(Node*)> fn_;
};

// Shows or hides the node.
class SetVisible : public InstantAction {
public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    ActionPtr clone() const override;

protected:
    void fire(Node& target) override;

private:
    bool visible_;
};
struct Show {
    static std::shared_ptr<SetVisible> create() { return std::make_shared<SetVisible>(true); }
};
struct Hide {
    static std::shared_ptr<SetVisible> create() { return std::make_shared<SetVisible>(false); }
};

// Sets the horizontal or vertical flip.
class SetFlip : public InstantAction {
public:
    SetFlip(bool horizontal, bool flip) : horizontal_(horizontal), flip_(flip) {}
    ActionPtr clone() const override;

protected:
    void fire(Node& target) override;

private:
    bool horizontal_, flip_;
};
struct FlipX {
    static std::shared_ptr<SetFlip> create(bool flip) { return std::make_shared<SetFlip>(true, flip); }
};
struct FlipY {
    static std::shared_ptr<SetFlip> create(bool flip) { return std::make_shared<SetFlip>(false, flip); }
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public InstantAction {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override;

protected:
    void fire(Node& target) override;
};

// ---- frame animation ----

// Shows the frames of an animation on a FrameDisplay node (a sprite), with the
// animation's delay per frame and loop count; the node keeps the last frame.
// An animation with a negative loop count plays without end when run on its
// own; inside a container it plays one pass.
class Animate : public IntervalAction {
public:
    explicit Animate(std::shared_ptr<const Animation> animation);
    // Null (logged) for a null or empty animation.
    static std::shared_ptr<Animate> create(std::shared_ptr<const Animation> animation);
    // The animation of that name in the shared cache; null (logged) when there is none.
    static std::shared_ptr<Animate> create(const std::string& cachedName);
    void startWithTarget(Node* target) override;
    double step(double dtSec) override;
    bool isDone() const override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    void show(std::size_t frameIndex);

    std::shared_ptr<const Animation> animation_;
    bool endless_;
    double endlessElapsedSec_ = 0;
    std::size_t shown_ = SIZE_MAX;
};

}  // namespace tolvane
