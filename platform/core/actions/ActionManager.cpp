#include "actions/ActionManager.h"

#include <algorithm>

#include "base/Log.h"
#include "scene/Node.h"

namespace tolvane {

void ActionManager::add(std::shared_ptr<Action> action, Node& target) {
    std::weak_ptr<Node> handle = target.weak();
    if (!action || handle.expired()) {
        logWarning("ActionManager::add: needs an action and a node made with create()");
        return;
    }
    action->startWithTarget(&target);
    const bool idleLoop = action->isIdleLoop();
    const bool lookOnly = action->isLookOnly();
    entries_.push_back({std::move(handle), &target, std::move(action), idleLoop, lookOnly, false});
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    hasRemoved_ = true;
    entry.action->stop();
}

void ActionManager::remove(const Action* action) {
    for (auto& entry : entries_)
        if (!entry.removed && entry.action.get() == action) markRemoved(entry);
    if (!stepping_) compact();
}

void ActionManager::removeByTag(const Node& target, int tag) {
    for (auto& entry : entries_)
        if (!entry.removed && entry.key == &target && entry.action->tag() == tag) {
            markRemoved(entry);
            break;
        }
    if (!stepping_) compact();
}

void ActionManager::removeAllFrom(const Node& target) {
    for (auto& entry : entries_)
        if (!entry.removed && entry.key == &target) markRemoved(entry);
    if (!stepping_) compact();
}

void ActionManager::removeAll() {
    for (auto& entry : entries_) markRemoved(entry);
    if (!stepping_) compact();
}

Action* ActionManager::findByTag(const Node& target, int tag) const {
    for (const auto& entry : entries_)
        if (!entry.removed && entry.key == &target && !entry.target.expired() && entry.action->tag() == tag)
            return entry.action.get();
    return nullptr;
}

std::size_t ActionManager::countFor(const Node& target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.key == &target && !e.target.expired();
    }));
}

bool ActionManager::isRunning(const Action* action) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.removed && e.action.get() == action; });
}

bool ActionManager::runsOnlyIdleLoops() const {
    // A live target is still owned, so its raw key may be asked whether it is paused.
    return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.removed || e.idleLoop || e.target.expired() || e.key->isPaused();
    });
}

uint64_t ActionManager::quietFramesAhead(double dtSec, uint64_t maxFrames) const {
    uint64_t quiet = maxFrames;
    for (const Entry& e : entries_) {
        // A live target is still owned, so its raw key may be asked whether it is paused.
        if (e.removed || e.idleLoop || e.lookOnly || e.target.expired() || e.key->isPaused()) continue;
        quiet = e.action->quietFramesAhead(dtSec, quiet);
        if (quiet == 0) return 0;
    }
    return quiet;
}

template <class Advance>
void ActionManager::stepEach(Advance advance) {
    const NodeReleaseHold hold;
    stepping_ = true;
    // Entries added while stepping wait for the next step; indexes stay valid as the vector grows.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        // No strong reference per action: a node the step takes out of the tree is parked until
        // the step ends (NodeReleaseHold), and a stopped action stays in its entry until compact().
        if (entries_[i].target.expired()) {
            markRemoved(entries_[i]);
            continue;
        }
        if (entries_[i].key->isPaused()) continue;
        Action* action = entries_[i].action.get();
        advance(*action, entries_[i].idleLoop);
        if (!entries_[i].removed && action->isDone()) markRemoved(entries_[i]);
    }
    stepping_ = false;
    compact();
}

void ActionManager::step(double dtSec) {
    stepEach([dtSec](Action& action, bool) { action.step(dtSec); });
}

void ActionManager::skipFrames(double dtSec, uint64_t frames) {
    const double wholeSec = dtSec * static_cast<double>(frames);
    stepEach([dtSec, frames, wholeSec](Action& action, bool idleLoop) {
        if (idleLoop) {
            action.step(wholeSec);
        } else {
            action.stepFrames(dtSec, frames);
        }
    });
}

void ActionManager::compact() {
    if (!hasRemoved_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    hasRemoved_ = false;
}

}  // namespace tolvane
