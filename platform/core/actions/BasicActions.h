#pragma once
// Actions that change one property of their node over a time: position,
// rotation, scale and opacity, and the plain delay. Negative or non-finite
// durations are refused with a log line and taken as 0. None of them calls
// back (MoveBy and RotateBy inherit that answer).
#include <cstdint>
#include <memory>

#include "actions/Action.h"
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
    bool callsBack() const override { return false; }
    bool isLookOnly() const override { return true; }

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
    bool callsBack() const override { return false; }
    bool isLookOnly() const override { return true; }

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
    bool callsBack() const override { return false; }
    bool isLookOnly() const override { return true; }

protected:
    float from_ = 0, to_ = 0;
};

// Turns by an angle (degrees, clockwise) from the angle at start, the whole
// angle even past half a turn (a full turn really turns).
class RotateBy : public RotateTo {
public:
    RotateBy(double durationSec, float degrees) : RotateTo(durationSec, 0), delta_(degrees) {}
    static std::shared_ptr<RotateBy> create(double durationSec, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;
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
    bool callsBack() const override { return false; }
    bool isLookOnly() const override { return true; }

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
    bool callsBack() const override { return false; }
    bool isLookOnly() const override { return true; }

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
    bool callsBack() const override { return false; }
    bool isLookOnly() const override { return true; }
};

}  // namespace tolvane
