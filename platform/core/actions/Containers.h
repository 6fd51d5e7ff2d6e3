#pragma once
// Actions made of actions: one after the other, side by side, repeated.
// They drive their children by progress, so a whole tree advances with one
// clock; a child of a sequence starts (and records its start state) only
// when the sequence reaches it, and zero-length children run in order within
// the same frame.
#include <memory>
#include <vector>

#include "actions/Action.h"

namespace tolvane {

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
    bool callsBack() const override;
    bool isLookOnly() const override;
    // Frames until the sequence would reach its first step that is not look-only (a call, a
    // removal, showing): found with the same sums and tests as stepping, frame by frame.
    uint64_t quietFramesAhead(double dtSec, uint64_t maxFrames) const override;

private:
    // The time into the sequence at progress t.
    double nowAt(double t) const { return t >= 1 ? duration() : t * duration(); }
    // True when step index is over at now (progress t).
    bool isOverAt(std::size_t index, double now, double t) const;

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
    bool callsBack() const override;
    bool isLookOnly() const override;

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
    bool callsBack() const override;
    bool isLookOnly() const override;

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
    bool callsBack() const override { return inner_->callsBack(); }
    // True when what it repeats cannot call back: the sway, the pulses, the crown's glint.
    bool isIdleLoop() const override { return !inner_->callsBack(); }
    bool isLookOnly() const override { return inner_->isLookOnly(); }

private:
    IntervalPtr inner_;
    double innerElapsedSec_ = 0;
};

}  // namespace tolvane
