/*
 * Drives child actions from the clock of one parent. Sequence, Spawn and Repeat turn progress t
 * into seconds, work out which children are due and pass on each running child's own progress;
 * RepeatForever has no total length and counts seconds in step(). A child gets startWithTarget()
 * before update(), and a finishing child gets update(1) so that it lands on its end state. The
 * loops look at target_ again between children, because a child may run code that ends the parent.
 * Run state such as current_, finished_ and completed_ is reset in startWithTarget(), so a
 * container can be started again.
 */
#include "actions/Containers.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"

namespace tolvane {

namespace {
// Slack in seconds for "has this child ended" tests, so a rounding error in t * duration() does
// not put the end off by a frame.
constexpr double kEps = Action::kTimeEpsilonSec;

// Has to run before construction: the constructors read duration() through each pointer without a
// null check.
std::vector<IntervalPtr> withoutNulls(std::vector<IntervalPtr> actions, const char* who) {
    const auto nulls = std::erase(actions, nullptr);
    if (nulls > 0) logWarningf("%s: %zu null action(s) left out", who, nulls);
    return actions;
}

// Children hold their own run state, so a copied container needs copied children to run apart from
// the first.
std::vector<IntervalPtr> cloneAll(const std::vector<IntervalPtr>& actions) {
    std::vector<IntervalPtr> copies;
    copies.reserve(actions.size());
    for (const auto& a : actions) copies.push_back(a->cloneInterval());
    return copies;
}

double sumOfDurations(const std::vector<IntervalPtr>& actions) {
    double sum = 0;
    for (const auto& a : actions) sum += a->duration();
    return sum;
}

bool anyCallsBack(const std::vector<IntervalPtr>& actions) {
    return std::any_of(actions.begin(), actions.end(), [](const IntervalPtr& a) { return a->callsBack(); });
}

// True for an empty list, while anyCallsBack() is then false: an empty container counts as quiet.
bool allLookOnly(const std::vector<IntervalPtr>& actions) {
    return std::all_of(actions.begin(), actions.end(), [](const IntervalPtr& a) { return a->isLookOnly(); });
}

double longestDuration(const std::vector<IntervalPtr>& actions) {
    double longest = 0;
    for (const auto& a : actions) longest = std::max(longest, a->duration());
    return longest;
}
}  // namespace

// The base is initialised first, so the durations are summed before steps is moved from. Steps of
// 0.5, 0 and 1 s give beginSec_ {0, 0.5, 0.5} and a length of 1.5 s.
Sequence::Sequence(std::vector<IntervalPtr> steps) : IntervalAction(sumOfDurations(steps)), steps_(std::move(steps)) {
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
// t >= 1 ends a step whatever the sums say, so rounding cannot leave the last one unfinished.
bool Sequence::isOverAt(std::size_t index, double now, double t) const {
    return t >= 1 || now - beginSec_[index] + kEps >= steps_[index]->duration();
}
void Sequence::update(double t) {
    const double now = nowAt(t);
    // One update may pass several steps. With 0.5, 0 and 1 s at t = 0.5, now is 0.75: the first
    // two steps finish in order and the third starts and gets 0.25.
    while (current_ < steps_.size() && target_) {
        IntervalAction& step = *steps_[current_];
        if (!currentStarted_) {
            step.startWithTarget(target_);
            currentStarted_ = true;
        }
        const double local = now - beginSec_[current_];
        if (isOverAt(current_, now, t)) {
            step.update(1);
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // More than kEps of the step is left here, as isOverAt() was false.
        step.update(local / step.duration());
        break;
    }
}
ActionPtr Sequence::clone() const { return std::make_shared<Sequence>(cloneAll(steps_)); }
uint64_t Sequence::quietFramesAhead(double dtSec, uint64_t maxFrames) const {
    // Written as a negation so that a NaN dtSec also gives 0.
    if (isDone() || !(dtSec > 0)) return 0;
    std::size_t loud = current_;
    while (loud < steps_.size() && steps_[loud]->isLookOnly()) ++loud;
    if (loud == steps_.size()) return maxFrames;
    // Under way already (a step that calls, half-way): it may call in any frame.
    if (loud == current_ && currentStarted_) return 0;
    // Looked at no further than a frame past where the loud step begins: it is reached by then.
    const double framesToLoud = std::ceil((beginSec_[loud] - elapsed()) / dtSec) + 1;
    // Compared as doubles before the cast, since converting a double too large for uint64_t is
    // undefined.
    const uint64_t limit =
        framesToLoud < static_cast<double>(maxFrames) ? static_cast<uint64_t>(std::max(0.0, framesToLoud)) : maxFrames;
    // The sums and tests of IntervalAction::step and update(), without touching anything.
    double elapsed = this->elapsed();
    // Looking ahead from 0.2 s with 0.25 s frames, a 1 s look-only step, a call and another 1 s
    // step: the frames reach 0.45, 0.70, 0.95 and 1.20, the fourth reaches the call, and 3 is
    // returned.
    for (uint64_t frame = 0; frame < limit; ++frame) {
        elapsed += dtSec;
        // The frame that ends the sequence also runs the loud step, so it does not count as quiet.
        if (elapsed + kEps >= duration()) return frame;
        const double t = elapsed / duration();
        const double now = nowAt(t);
        std::size_t reached = current_;
        while (reached < loud && isOverAt(reached, now, t)) ++reached;
        if (reached == loud) return frame;
    }
    return limit;
}
bool Sequence::callsBack() const { return anyCallsBack(steps_); }
bool Sequence::isLookOnly() const { return allLookOnly(steps_); }

// The base reads parts before the move, and finished_ takes its size from parts_, which must
// therefore stay declared ahead of it.
Spawn::Spawn(std::vector<IntervalPtr> parts)
    : IntervalAction(longestDuration(parts)), parts_(std::move(parts)), finished_(parts_.size(), false) {}
std::shared_ptr<Spawn> Spawn::create(std::vector<IntervalPtr> parts) {
    return std::make_shared<Spawn>(withoutNulls(std::move(parts), "Spawn"));
}
void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Parts start together here, so they record their start state at once, unlike the steps of a
    // Sequence.
    for (auto& part : parts_) part->startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
}
void Spawn::update(double t) {
    const double now = t >= 1 ? duration() : t * duration();
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        // A part shorter than the whole gets its update(1) a single time. With parts of 0.5 and 2
        // s at t = 0.5, now is 1: the first finishes and the second gets 0.5.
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
bool Spawn::callsBack() const { return anyCallsBack(parts_); }
bool Spawn::isLookOnly() const { return allLookOnly(parts_); }

// Needs a non-null inner, which create() checks. The count is clamped here too, so a negative one
// gives zero rounds and zero length.
Repeat::Repeat(IntervalPtr inner, int times)
    : IntervalAction(inner->duration() * std::max(0, times)), inner_(std::move(inner)), times_(std::max(0, times)) {}
std::shared_ptr<Repeat> Repeat::create(IntervalPtr inner, int times) {
    if (!inner) {
        logWarning("Repeat: null action refused");
        return nullptr;
    }
    if (times < 0) logWarning("Repeat: a negative count refused, using 0");
    return std::make_shared<Repeat>(std::move(inner), times);
}
void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}
void Repeat::update(double t) {
    const double now = t >= 1 ? duration() : t * duration();
    const double each = inner_->duration();
    // Four rounds of 0.5 s at t = 0.6 give now = 1.2: two rounds finish and the third gets 0.2 /
    // 0.5 = 0.4. A zero-length inner runs its rounds within one update, bounded by times_.
    while (completed_ < times_ && target_) {
        if (!innerStarted_) {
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
ActionPtr Repeat::clone() const { return std::make_shared<Repeat>(inner_->cloneInterval(), times_); }
bool Repeat::callsBack() const { return inner_->callsBack(); }
bool Repeat::isLookOnly() const { return inner_->isLookOnly(); }

std::shared_ptr<RepeatForever> RepeatForever::create(IntervalPtr inner) {
    if (!inner) {
        logWarning("RepeatForever: null action refused");
        return nullptr;
    }
    return std::make_shared<RepeatForever>(std::move(inner));
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
    innerElapsedSec_ = 0;
}
double RepeatForever::step(double dtSec) {
    const double each = inner_->duration();
    if (each <= kEps) {
        // Without a length there is no time to divide; once per frame keeps the loop finite.
        inner_->update(1);
        // Restarting readies the inner action for the next frame; an InstantAction, for one, does
        // not fire again without it.
        if (target_) inner_->startWithTarget(target_);
        return 0;
    }
    // Time left over carries into the next round. With a 0.5 s inner and a 1.2 s frame, two rounds
    // finish and the third gets 0.2 / 0.5 = 0.4.
    innerElapsedSec_ += dtSec;
    while (target_) {
        if (innerElapsedSec_ + kEps < each) {
            inner_->update(innerElapsedSec_ / each);
            break;
        }
        inner_->update(1);
        // A round may end up to kEps early, which would leave a slightly negative remainder.
        innerElapsedSec_ = std::max(0.0, innerElapsedSec_ - each);
        if (target_) inner_->startWithTarget(target_);
    }
    return 0;
}
ActionPtr RepeatForever::clone() const { return std::make_shared<RepeatForever>(inner_->cloneInterval()); }

}  // namespace tolvane
