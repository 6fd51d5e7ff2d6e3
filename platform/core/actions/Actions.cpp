/*
 * Changes nodes over time: actions note the node's state in startWithTarget, then update(t) sets a
 * property or a frame from the fraction t, where 1 is the end. Starting has to come first, since
 * update works from target_ and the noted values. Containers turn their own t into seconds, start
 * their children and hand each a fraction of its own length, while an instant action does its work
 * on the first update after a start. A clone takes the settings of an action but not the progress
 * of its run.
 */
#include "actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

namespace {
// Children count as finished this many seconds early, so that rounding in t * duration() can't
// hold one back until the next update.
constexpr double kEps = Action::kTimeEpsilonSec;

double checkedDuration(double durationSec, const char* who) {
    if (durationSec < 0 || !std::isfinite(durationSec)) {
        logf("%s: duration %g refused, using 0", who, durationSec);
        return 0;
    }
    return durationSec;
}

float lerp(float from, float to, double t) {
    return t >= 1 ? to : static_cast<float>(from + (static_cast<double>(to) - from) * t);
}

Vec2 lerp(Vec2 from, Vec2 to, double t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }

// The cast is unchecked: it relies on the clone of an interval action being an interval action
// too.
IntervalPtr cloneInterval(const IntervalPtr& action) {
    return std::static_pointer_cast<IntervalAction>(action->clone());
}

// The container constructors read the duration of each entry, so null entries have to go before
// construction. The others keep their order, which a Sequence plays by.
std::vector<IntervalPtr> withoutNulls(std::vector<IntervalPtr> actions, const char* who) {
    const auto nulls = std::erase(actions, nullptr);
    if (nulls > 0) logf("%s: %zu null action(s) left out", who, nulls);
    return actions;
}

// Children hold the state of a run, so two containers sharing one would overwrite each other's
// start values.
std::vector<IntervalPtr> cloneAll(const std::vector<IntervalPtr>& actions) {
    std::vector<IntervalPtr> copies;
    copies.reserve(actions.size());
    for (const auto& a : actions) copies.push_back(cloneInterval(a));
    return copies;
}

double sumOfDurations(const std::vector<IntervalPtr>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->duration();
    return sum;
}

double longestDuration(const std::vector<IntervalPtr>& actions) {
    double longest = 0;
    for (const auto& a : actions) longest = std::max(longest, a->duration());
    return longest;
}
}  // namespace

// ---- moves ----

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
    to_ = from_ + delta_;
}
ActionPtr MoveBy::clone() const { return std::make_shared<MoveBy>(duration(), delta_); }

std::shared_ptr<JumpTo> JumpTo::create(double durationSec, Vec2 to, float height, int jumps) {
    if (jumps < 0) {
        log("JumpTo: a negative jump count refused, using 0");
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
    // hop is the progress within the current jump, and 4 * hop * (1 - hop) is a parabola from 0 up
    // to 1 and back. With 2 jumps and height 50, t = 0.125 gives hop 0.25 and a lift of 37.5. With
    // 0 jumps the lift stays 0.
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
    // fmod leaves diff between -360 and 360, so one correction is enough.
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
ActionPtr RotateBy::clone() const { return std::make_shared<RotateBy>(duration(), delta_); }

std::shared_ptr<ScaleTo> ScaleTo::create(double durationSec, float scale) {
    return create(durationSec, scale, scale);
}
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
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}
ActionPtr FadeTo::clone() const { return std::make_shared<FadeTo>(duration(), to_); }

std::shared_ptr<DelayTime> DelayTime::create(double durationSec) {
    return std::make_shared<DelayTime>(checkedDuration(durationSec, "DelayTime"));
}
ActionPtr DelayTime::clone() const { return std::make_shared<DelayTime>(duration()); }

// ---- containers ----

Sequence::Sequence(std::vector<IntervalPtr> steps)
    : IntervalAction(sumOfDurations(steps)), steps_(std::move(steps)) {
    // beginSec_ holds where each step starts within the sequence: steps of 1, 0.5 and 2 seconds
    // begin at 0, 1 and 1.5. The total was summed before steps was moved away, as a base is
    // initialized ahead of the members.
    double begin = 0;
    for (const auto& s : steps_) {
        beginSec_.push_back(begin);
        begin += s->duration();
    }
}
std::shared_ptr<Sequence> Sequence::create(std::vector<IntervalPtr> steps) {
    return std::make_shared<Sequence>(withoutNulls(std::move(steps), "Sequence"));
}
void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}
// Goes on from current_, which only moves forward during a run. A long frame can finish several
// steps in one call: with steps of 1, 0.5 and 2 seconds, t = 0.4 is 1.4 seconds, so the first step
// gets update(1) and the second starts and gets 0.8.
void Sequence::update(double t) {
    const double now = t >= 1 ? duration() : t * duration();
    // target_ is tested again for each step, because a step's update may run code that stops this
    // action.
    while (current_ < steps_.size() && target_) {
        IntervalAction& step = *steps_[current_];
        if (!currentStarted_) {
            // Started only when its turn comes, so that it reads the node as the previous step
            // left it.
            step.startWithTarget(target_);
            currentStarted_ = true;
        }
        const double local = now - beginSec_[current_];
        // At t >= 1 the rest is finished whatever the rounding. A step without length also ends
        // here, which keeps it from the division below.
        if (t >= 1 || local + kEps >= step.duration()) {
            step.update(1);
            ++current_;
            currentStarted_ = false;
            continue;
        }
        step.update(local / step.duration());
        break;
    }
}
ActionPtr Sequence::clone() const { return std::make_shared<Sequence>(cloneAll(steps_)); }

// finished_ takes its size from parts_, not from the moved-from parameter, so parts_ has to be
// declared before it.
Spawn::Spawn(std::vector<IntervalPtr> parts)
    : IntervalAction(longestDuration(parts)), parts_(std::move(parts)), finished_(parts_.size(), false) {}
std::shared_ptr<Spawn> Spawn::create(std::vector<IntervalPtr> parts) {
    return std::make_shared<Spawn>(withoutNulls(std::move(parts), "Spawn"));
}
void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // All parts start together, so each notes the node's state before any part's update has
    // changed it.
    for (auto& part : parts_) part->startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
}
void Spawn::update(double t) {
    const double now = t >= 1 ? duration() : t * duration();
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        // A part shorter than the whole gets update(1) once and is then left alone. With parts of
        // 1 and 2 seconds, t = 0.75 is 1.5 seconds: the first is finished and the second gets
        // 0.75.
        if (finished_[i]) continue;
        IntervalAction& part = *parts_[i];
        if (t >= 1 || now + kEps >= part.duration()) {
            part.update(1);
            finished_[i] = true;
        } else {
            part.update(now / part.duration());
        }
    }
}
ActionPtr Spawn::clone() const { return std::make_shared<Spawn>(cloneAll(parts_)); }

// The length is read from inner before it is moved into inner_. It must not be null, which create
// sees to.
Repeat::Repeat(IntervalPtr inner, int times)
    : IntervalAction(inner->duration() * std::max(0, times)), inner_(std::move(inner)), times_(std::max(0, times)) {}
std::shared_ptr<Repeat> Repeat::create(IntervalPtr inner, int times) {
    if (!inner) {
        log("Repeat: null action refused");
        return nullptr;
    }
    if (times < 0) log("Repeat: a negative count refused, using 0");
    return std::make_shared<Repeat>(std::move(inner), times);
}
void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}
// With an inner action of 0.5 seconds and 4 rounds, t = 0.6 is 1.2 seconds: two rounds are
// complete and the third gets 0.2 / 0.5 = 0.4. An inner action without length runs all its rounds
// in one call, and with times_ at 0 it never starts.
void Repeat::update(double t) {
    const double now = t >= 1 ? duration() : t * duration();
    const double each = inner_->duration();
    while (completed_ < times_ && target_) {
        if (!innerStarted_) {
            // Each round starts the inner action anew, so relative moves add up and instant
            // actions fire again.
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const double local = now - each * completed_;
        if (t >= 1 || local + kEps >= each) {
            inner_->update(1);
            ++completed_;
            innerStarted_ = false;
            continue;
        }
        inner_->update(local / each);
        break;
    }
}
ActionPtr Repeat::clone() const { return std::make_shared<Repeat>(cloneInterval(inner_), times_); }

std::shared_ptr<RepeatForever> RepeatForever::create(IntervalPtr inner) {
    if (!inner) {
        log("RepeatForever: null action refused");
        return nullptr;
    }
    return std::make_shared<RepeatForever>(std::move(inner));
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
    innerElapsedSec_ = 0;
}
// Drives the inner action through update and carries what is left of one round into the next: with
// rounds of 0.5 seconds, 0.4 elapsed and a dtSec of 0.2, the round ends, and the next one starts
// and gets 0.1 / 0.5 = 0.2.
double RepeatForever::step(double dtSec) {
    const double each = inner_->duration();
    if (each <= kEps) {
        // Without a length there is no time to divide; once per frame keeps the loop finite.
        inner_->update(1);
        if (target_) inner_->startWithTarget(target_);
        return 0;
    }
    innerElapsedSec_ += dtSec;
    while (target_) {
        if (innerElapsedSec_ + kEps < each) {
            inner_->update(innerElapsedSec_ / each);
            break;
        }
        inner_->update(1);
        // A round may end up to kEps early, which would leave a small negative time; max makes
        // that 0.
        innerElapsedSec_ = std::max(0.0, innerElapsedSec_ - each);
        // update(1) may have run a callback that stopped this action, which leaves no target to
        // start on.
        if (target_) inner_->startWithTarget(target_);
    }
    return 0;
}
ActionPtr RepeatForever::clone() const { return std::make_shared<RepeatForever>(cloneInterval(inner_)); }

// ---- instant actions ----

void InstantAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fired_ = false;
}
void InstantAction::update(double) {
    if (fired_ || !target_) return;
    // Set before fire, so that a callback which leads back to update can't fire it twice.
    fired_ = true;
    fire(*target_);
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    if (!fn) log("CallFunc: empty function; the action will do nothing");
    // The wrapper is never empty itself, so the test in fire passes and fn has to be tested
    // inside.
    return std::make_shared<CallFunc>([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}
std::shared_ptr<CallFunc> CallFunc::createWithNode(std::function<void(Node*)> fn) {
    if (!fn) log("CallFunc: empty function; the action will do nothing");
    return std::make_shared<CallFunc>(std::move(fn));
}
void CallFunc::fire(Node& target) {
    if (fn_) fn_(&target);
}
ActionPtr CallFunc::clone() const { return std::make_shared<CallFunc>(fn_); }

void SetVisible::fire(Node& target) { target.setVisible(visible_); }
ActionPtr SetVisible::clone() const { return std::make_shared<SetVisible>(visible_); }

void SetFlip::fire(Node& target) {
    if (horizontal_) {
        target.setFlippedX(flip_);
    } else {
        target.setFlippedY(flip_);
    }
}
ActionPtr SetFlip::clone() const { return std::make_shared<SetFlip>(horizontal_, flip_); }

void RemoveSelf::fire(Node& target) { target.removeFromParent(true); }
ActionPtr RemoveSelf::clone() const { return std::make_shared<RemoveSelf>(); }

// ---- frame animation ----

namespace {
// 8 frames of 0.1 seconds last 2.4 seconds with 3 loops, and 0.8 with a negative count, which is
// taken as one pass.
double animationLength(const Animation& a) {
    return a.loops < 0 ? a.passSec() : a.passSec() * a.loops;
}
}  // namespace

Animate::Animate(std::shared_ptr<const Animation> animation)
    : IntervalAction(animationLength(*animation)), animation_(std::move(animation)), endless_(animation_->loops < 0) {}

std::shared_ptr<Animate> Animate::create(std::shared_ptr<const Animation> animation) {
    // The constructor reads through the pointer, and with no frames the size() - 1 in update would
    // wrap round.
    if (!animation || animation->frames.empty()) {
        log("Animate: an animation without frames refused");
        return nullptr;
    }
    if (animation->delayPerFrameSec < 0) {
        log("Animate: a negative frame delay refused");
        return nullptr;
    }
    return std::make_shared<Animate>(std::move(animation));
}
std::shared_ptr<Animate> Animate::create(const std::string& cachedName) {
    auto animation = AnimationCache::shared().find(cachedName);
    return animation ? create(std::shared_ptr<const Animation>(animation)) : nullptr;
}
void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    endlessElapsedSec_ = 0;
    // No frame has this index, so the first show isn't skipped as a repeat, even for frame 0.
    shown_ = SIZE_MAX;
    if (!dynamic_cast<FrameDisplay*>(target)) log("Animate: the target node cannot show sprite frames");
}
double Animate::step(double dtSec) {
    if (!endless_) return IntervalAction::step(dtSec);
    endlessElapsedSec_ += dtSec;
    const double pass = duration();
    if (pass <= kEps) {
        show(animation_->frames.size() - 1);
        return 0;
    }
    // With a pass of 0.8 seconds and 2.0 elapsed, about 0.4 is left, so update gets 0.5 and shows
    // the fifth of 8 frames.
    const double within = std::fmod(endlessElapsedSec_, pass);
    update(within / pass);
    return 0;
}
bool Animate::isDone() const { return !endless_ && IntervalAction::isDone(); }
void Animate::update(double t) {
    const std::size_t count = animation_->frames.size();
    if (t >= 1) {
        show(count - 1);
        return;
    }
    const int loops = endless_ ? 1 : std::max(1, animation_->loops);
    const double total = static_cast<double>(count) * loops;
    // kEps lifts a product that rounding left just under a whole number; here it counts in frames,
    // not seconds. 4 frames with 2 loops make a total of 8, so t = 0.625 gives index 5, which is
    // frame 1 of the second pass.
    const auto index = static_cast<std::size_t>(std::min(total - 1, std::floor(t * total + kEps)));
    show(index % count);
}
void Animate::show(std::size_t frameIndex) {
    if (frameIndex == shown_) return;
    if (auto* display = dynamic_cast<FrameDisplay*>(target_)) {
        display->setSpriteFrame(animation_->frames[frameIndex]);
        shown_ = frameIndex;
    }
}
ActionPtr Animate::clone() const { return std::make_shared<Animate>(animation_); }

}  // namespace tolvane
