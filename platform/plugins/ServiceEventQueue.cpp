/*
 * Holds posted events until their time on the queue's own clock, then runs them from a scheduler
 * callback. post() starts that callback when it is not running, and tick() stops it once nothing
 * waits, so the clock stands still while idle; delays are relative to it and lose nothing.
 */
#include "plugins/ServiceEventQueue.h"

#include <algorithm>

#include "actions/Action.h"
#include "scene/Node.h"

namespace tolvane {
namespace {
constexpr const char* kTickKey = "service-events";
}

ServiceEventQueue::ServiceEventQueue() : ticker_(Node::create()) {}

// The scheduled callback captures this, so it must not outlive the queue.
ServiceEventQueue::~ServiceEventQueue() { ticker_->unscheduleAll(); }

void ServiceEventQueue::post(std::function<void()> event, double delaySec) {
    if (!event) return;
    events_.push_back({nowSec_ + std::max(0.0, delaySec), nextOrder_++, std::move(event)});
    if (!ticker_->isScheduled(kTickKey)) {
        ticker_->schedule(
            kTickKey, [this](float dtSec) { tick(dtSec); }, 0);
    }
}

void ServiceEventQueue::clear() { events_.clear(); }

void ServiceEventQueue::tick(float dtSec) {
    nowSec_ += dtSec;
    // Take what is due before running any of it: what those events post waits for a later frame.
    std::vector<Pending> due;
    auto notDue = [this](const Pending& p) { return p.dueSec > nowSec_ + Action::kTimeEpsilonSec; };
    auto split = std::stable_partition(events_.begin(), events_.end(), notDue);
    due.assign(std::make_move_iterator(split), std::make_move_iterator(events_.end()));
    events_.erase(split, events_.end());
    // Due time decides first and posting order only breaks ties, even when one long frame covers
    // several due times.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueSec != b.dueSec ? a.dueSec < b.dueSec : a.order < b.order;
    });
    if (events_.empty()) ticker_->unschedule(kTickKey);
    for (Pending& p : due) p.event();
}

}  // namespace tolvane
