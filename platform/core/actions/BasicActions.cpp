/*
 * Moves, turns, scales and fades a node by working out each value from the fraction t rather than
 * adding to the last one, so uneven frames leave no drift. startWithTarget notes the start value
 * and has to run before update, which needs it and target_. The relative actions build on the
 * absolute ones: they work out the end value at each start.
 */
#include "actions/BasicActions.h"

#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"

namespace tolvane {

namespace {
double checkedDuration(double durationSec, const char* who) {
    // The isfinite test also catches NaN, for which durationSec < 0 is false.
    if (durationSec < 0 || !std::isfinite(durationSec)) {
        logWarningf("%s: duration %g refused, using 0", who, durationSec);
        return 0;
    }
    return durationSec;
}

// Exactly `to` at t == 1, whatever rounding the arithmetic would give.
float lerp(float from, float to, double t) {
    // The difference is taken in double, so less is lost when the two values are far apart in
    // size.
    return t >= 1 ? to : static_cast<float>(from + (static_cast<double>(to) - from) * t);
}

Vec2 lerp(Vec2 from, Vec2 to, double t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }
}  // namespace

std::shared_ptr<MoveTo> MoveTo::create(double durationSec, Vec2 to) {
    return std::make_shared<MoveTo>(checkedDuration(durationSec, "MoveTo"), to);
}
void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->position();
}
void MoveTo::update(double t) { target_->setPosition(lerp(from_, to_, t)); }
ActionPtr MoveTo::clone() const { return std::make_shared<MoveTo>(duration(), to_); }

std::shared_ptr<MoveBy> MoveBy::create(double durationSec, Vec2 delta) {
    return std::make_shared<MoveBy>(checkedDuration(durationSec, "MoveBy"), delta);
}
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Needs the from_ that the call above has just noted. Run twice with a delta of 5 from x = 10,
    // the action ends at 15 and then at 20.
    to_ = from_ + delta_;
}
// Passes on delta_, not to_, which belongs to a single run.
ActionPtr MoveBy::clone() const { return std::make_shared<MoveBy>(duration(), delta_); }

std::shared_ptr<JumpTo> JumpTo::create(double durationSec, Vec2 to, float height, int jumps) {
    if (jumps < 0) {
        logWarning("JumpTo: a negative jump count refused, using 0");
        jumps = 0;
    }
    return std::make_shared<JumpTo>(checkedDuration(durationSec, "JumpTo"), to, height, jumps);
}
void JumpTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->position();
}
void JumpTo::update(double t) {
    if (t >= 1) {
        target_->setPosition(to_);
        return;
    }
    // A whole number of jumps brings hop back to 0 at each landing, where the lift is 0 too.
    const double hop = std::fmod(t * jumps_, 1.0);
    const double lift = height_ * 4.0 * hop * (1.0 - hop);
    const Vec2 along = lerp(from_, to_, t);
    target_->setPosition(along.x, static_cast<float>(along.y + lift));
}
ActionPtr JumpTo::clone() const { return std::make_shared<JumpTo>(duration(), to_, height_, jumps_); }

// ---- rotation, scale, opacity ----

std::shared_ptr<RotateTo> RotateTo::create(double durationSec, float degrees) {
    return std::make_shared<RotateTo>(checkedDuration(durationSec, "RotateTo"), degrees);
}
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->rotation();
}
void RotateTo::update(double t) {
    if (t >= 1) {
        target_->setRotation(to_);
        return;
    }
    // The short way round: a turn of at most half a circle either way.
    double diff = std::fmod(static_cast<double>(to_) - from_, 360.0);
    // From 350 to 10, diff is -340 and becomes 20, so the turn runs up towards 370 and the last
    // update sets 10, the same direction.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    target_->setRotation(static_cast<float>(from_ + diff * t));
}
ActionPtr RotateTo::clone() const { return std::make_shared<RotateTo>(duration(), to_); }

std::shared_ptr<RotateBy> RotateBy::create(double durationSec, float degrees) {
    return std::make_shared<RotateBy>(checkedDuration(durationSec, "RotateBy"), degrees);
}
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    to_ = from_ + delta_;
}
// Replaces the inherited update, which would fold the angle to the short way. From 30 with a delta
// of 360, t = 0.5 gives 210, where folding would leave a difference of 0 and no turn.
void RotateBy::update(double t) { target_->setRotation(t >= 1 ? to_ : static_cast<float>(from_ + delta_ * t)); }
ActionPtr RotateBy::clone() const { return std::make_shared<RotateBy>(duration(), delta_); }

std::shared_ptr<ScaleTo> ScaleTo::create(double durationSec, float scale) { return create(durationSec, scale, scale); }
std::shared_ptr<ScaleTo> ScaleTo::create(double durationSec, float sx, float sy) {
    return std::make_shared<ScaleTo>(checkedDuration(durationSec, "ScaleTo"), sx, sy);
}
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}
void ScaleTo::update(double t) { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }
ActionPtr ScaleTo::clone() const { return std::make_shared<ScaleTo>(duration(), toX_, toY_); }

std::shared_ptr<FadeTo> FadeTo::create(double durationSec, uint8_t opacity) {
    return std::make_shared<FadeTo>(checkedDuration(durationSec, "FadeTo"), opacity);
}
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->opacity();
}
void FadeTo::update(double t) {
    const double value = t >= 1 ? to_ : from_ + (static_cast<double>(to_) - from_) * t;
    // A bare cast would cut the fraction off; from 255 to 0 at t = 0.5, 127.5 becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}
ActionPtr FadeTo::clone() const { return std::make_shared<FadeTo>(duration(), to_); }

std::shared_ptr<DelayTime> DelayTime::create(double durationSec) {
    return std::make_shared<DelayTime>(checkedDuration(durationSec, "DelayTime"));
}
ActionPtr DelayTime::clone() const { return std::make_shared<DelayTime>(duration()); }

}  // namespace tolvane
