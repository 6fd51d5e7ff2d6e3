/*
 * Interval actions add up elapsed time and turn it into progress for update(), either on every
 * step() or once per stepFrames() batch. startWithTarget() resets that time, so a finished action
 * can run again.
 */
#include "actions/Action.h"

#include <algorithm>

namespace tolvane {

uint64_t Action::quietFramesAhead(double, uint64_t maxFrames) const { return isLookOnly() ? maxFrames : 0; }

void Action::stepFrames(double dtSec, uint64_t frames) {
    for (uint64_t frame = 0; frame < frames && !isDone(); ++frame) step(dtSec);
}

IntervalAction::IntervalAction(double durationSec) : duration_(std::max(0.0, durationSec)) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dtSec) {
    if (done_) return dtSec;
    elapsed_ += dtSec;
    // With a duration of 0 this already holds on the first step, so the division below never sees
    // a zero.
    if (elapsed_ + kTimeEpsilonSec >= duration_) {
        done_ = true;
        update(1);
        // With duration 1.0, elapsed 0.9 and a step of 0.25, 0.15 is left over.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
}

void IntervalAction::stepFrames(double dtSec, uint64_t frames) {
    if (done_ || frames == 0) return;
    // The same sums and the same test as step(), so the action ends on the frame it would have.
    for (uint64_t frame = 0; frame < frames; ++frame) {
        elapsed_ += dtSec;
        if (elapsed_ + kTimeEpsilonSec >= duration_) {
            done_ = true;
            update(1);
            return;
        }
    }
    update(elapsed_ / duration_);
}

std::shared_ptr<IntervalAction> IntervalAction::cloneInterval() const {
    // The cast is unchecked, so clone() must return an IntervalAction.
    return std::static_pointer_cast<IntervalAction>(clone());
}

}  // namespace tolvane
