#pragma once
// The base of timed actions. An action is started on a target node, then
// stepped by the action manager with the frame's time until it is done.
//
// Finite actions derive from IntervalAction: they map elapsed time to a
// progress t in [0, 1] and apply it with update(t). update(1) always puts the
// target in the exact end state, so a move ends at its target to the bit.
// Time is kept in double so that 90 steps of 1/60 s make 1.5 s; an action
// counts as finished once it is within kTimeEpsilonSec of its duration.
//
// Idle loops: an endless action that can only change how its node looks (a
// RepeatForever of moves, turns, scales, fades, delays and frame animations,
// or an endless Animate) says so with isIdleLoop(). While nothing else runs,
// a backend may step such loops over a long stretch at once (the headless
// runner skipping virtual time, the window drawing less often); their look
// after such a stretch may differ from frame-by-frame stepping by rounding,
// nothing else. Whether an action may call back is a promise each class
// makes by overriding callsBack(): the default is "it may", so an action type
// written elsewhere that says nothing is never stepped in bulk.
//
// Look-only actions: an action that can only change where its node is
// drawn, its size, turn, opacity, flip or frame (never whether it is shown,
// and never by running code) says so with isLookOnly(). The headless runner
// steps such actions over a stretch of frames at once with stepFrames(),
// which sums the time frame by frame as step() would and applies the end
// state once: update(t) depends only on t and the state recorded at the
// start, so the node ends exactly as it would frame by frame, and the action
// ends on the same frame. Showing and hiding are left out on purpose: whether
// a node is shown is what an observer between frames (the autoplay) reacts to.
// An action that is not look-only may still be quiet for a while (a sequence
// waits, then calls): quietFramesAhead() says for how many frames, so those
// frames can be stepped the same way.
#include <cstdint>
#include <memory>

#include "base/TimerMath.h"

namespace tolvane {

class Node;

class Action {
public:
    static constexpr int kNoTag = -1;
    static constexpr double kTimeEpsilonSec = timer_math::kTimeEpsilonSec;

    virtual ~Action() = default;
    // Binds the action to target and records its start state; called again on every restart.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dtSec. Returns the part of dtSec left over once the action finished (0 before).
    virtual double step(double dtSec) = 0;
    // True once the action has reached its end.
    virtual bool isDone() const = 0;
    // Called when the action is removed from its target, done or not. A container
    // stepping its children stops at once when it finds its target gone.
    virtual void stop() { target_ = nullptr; }
    // A fresh copy of the action, not started.
    virtual std::shared_ptr<Action> clone() const = 0;
    // True when stepping may run code beyond the platform's own changes to the node (a function
    // call, a removal, or an action type that does not promise otherwise); containers answer for their parts.
    virtual bool callsBack() const { return true; }
    // True for an endless action that cannot call back, so only the node's look depends on how it is stepped.
    virtual bool isIdleLoop() const { return false; }
    // True when stepping can change only how the node is drawn, not whether it is shown (see above).
    virtual bool isLookOnly() const { return false; }
    // How many of the next frames of dtSec (at most maxFrames) stepping would only change looks, as
    // a look-only action does in every frame: maxFrames for a look-only action, else 0 unless a class
    // knows better. Valid for the action as it stands.
    virtual uint64_t quietFramesAhead(double dtSec, uint64_t maxFrames) const;
    // Advances by frames steps of dtSec, leaving the action as that many step() calls would;
    // this one makes those calls (stopping once done), look-only actions override it.
    virtual void stepFrames(double dtSec, uint64_t frames);

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kNoTag;
};

// An action that lasts a known time (possibly zero).
class IntervalAction : public Action {
public:
    explicit IntervalAction(double durationSec);
    void startWithTarget(Node* target) override;
    double step(double dtSec) override;
    // The time summed frame by frame, then one update() of the progress reached.
    void stepFrames(double dtSec, uint64_t frames) override;
    bool isDone() const override { return done_; }
    // Applies progress t in [0, 1]; t == 1 is the exact end state.
    virtual void update(double t) = 0;
    double duration() const { return duration_; }
    // clone() with its type kept, for containers.
    std::shared_ptr<IntervalAction> cloneInterval() const;
    double elapsed() const { return elapsed_; }

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

using ActionPtr = std::shared_ptr<Action>;
using IntervalPtr = std::shared_ptr<IntervalAction>;

}  // namespace tolvane
