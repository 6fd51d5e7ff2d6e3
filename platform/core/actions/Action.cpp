#include "actions/Action.h"

#include <algorithm>

namespace tolvane {

IntervalAction::IntervalAction(double durationSec) : duration_(std::max(0.0, durationSec)) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dtSec) {
    if (done_) return dtSec;
    elapsed_ += dtSec;
    if (elapsed_ + kTimeEpsilonSec >= duration_) {
        done_ = true;
        update(1);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
}

std::shared_ptr<IntervalAction> IntervalAction::cloneInterval() const {
    return std::static_pointer_cast<IntervalAction>(clone());
}

}  // namespace tolvane
