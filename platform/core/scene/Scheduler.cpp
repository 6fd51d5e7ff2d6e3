#include "scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/Timeline.h"
#include "base/TimerMath.h"
#include "scene/Node.h"

namespace tolvane {

Scheduler::Entry* Scheduler::find(const Node& target, const std::string& name) {
    for (auto& entry : entries_)
        if (!entry.removed && entry.key == &target && entry.name == name && !entry.target.expired()) return &entry;
    return nullptr;
}

void Scheduler::schedule(Node& target, const std::string& key, Callback callback, double intervalSec, bool once) {
    std::weak_ptr<Node> handle = target.weak();
    if (handle.expired()) {
        logWarning("Scheduler: the node is not owned by a shared_ptr; make it with create()");
        return;
    }
    if (Entry* existing = find(target, key)) {
        // The callback running now may be the one replaced: it is kept until its call returns.
        if (existing->callback.get() == running_) retired_ = std::move(existing->callback);
        existing->callback = std::make_shared<Callback>(std::move(callback));
        existing->intervalSec = intervalSec;
        existing->elapsedSec = 0;
        existing->once = once;
        return;
    }
    entries_.push_back({std::move(handle), &target, key, std::make_shared<Callback>(std::move(callback)), intervalSec,
                        0, once, false});
}

void Scheduler::scheduleUpdate(Node& target) {
    if (find(target, {})) return;
    std::weak_ptr<Node> handle = target.weak();
    if (handle.expired()) {
        logWarning("Scheduler: the node is not owned by a shared_ptr; make it with create()");
        return;
    }
    Node* raw = &target;
    auto update = std::make_shared<Callback>([raw](float dt) { raw->update(dt); });
    entries_.push_back({std::move(handle), raw, {}, std::move(update), 0, 0, false, false});
}

void Scheduler::markRemoved(Entry& entry) {
    entry.removed = true;
    hasRemoved_ = true;
}

void Scheduler::unschedule(const Node& target, const std::string& key) {
    if (key.empty()) return;
    if (Entry* entry = find(target, key)) markRemoved(*entry);
    compactUnlessStepping();
}

void Scheduler::unscheduleUpdate(const Node& target) {
    if (Entry* entry = find(target, {})) markRemoved(*entry);
    compactUnlessStepping();
}

void Scheduler::unscheduleAllFrom(const Node& target) {
    for (auto& entry : entries_)
        if (entry.key == &target) markRemoved(entry);
    compactUnlessStepping();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : entries_) markRemoved(entry);
    compactUnlessStepping();
}

bool Scheduler::isScheduled(const Node& target, const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.key == &target && e.name == key && !e.target.expired();
    });
}

void Scheduler::compactUnlessStepping() {
    if (stepping_ || !hasRemoved_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    hasRemoved_ = false;
}

void Scheduler::step(double dtSec) {
    const NodeReleaseHold hold;
    stepping_ = true;
    const std::size_t count = entries_.size();
    // Two passes: every-frame update() first, then keyed callbacks; each in registration order.
    for (int pass = 0; pass < 2; ++pass) {
        const bool updates = pass == 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed || entries_[i].name.empty() != updates) continue;
            // No strong reference per callback: a node the step takes out of the tree is parked
            // until the step ends (NodeReleaseHold).
            if (entries_[i].target.expired()) {
                markRemoved(entries_[i]);
                continue;
            }
            if (entries_[i].key->isPaused()) continue;
            if (Timeline* timeline = entries_[i].timeline) {
                timeline->advance(dtSec);
                continue;
            }
            entries_[i].elapsedSec += dtSec;
            // Fire as often as the elapsed time covers the interval; stop if the entry goes away.
            while (!entries_[i].removed) {
                Entry& entry = entries_[i];
                const double interval = entry.intervalSec;
                if (!timer_math::isDue(entry.elapsedSec, interval)) break;
                const double firedAfter = timer_math::takeFiring(entry.elapsedSec, interval);
                if (entry.once) markRemoved(entry);
                // The function lives on the heap: entries_ may grow during the call without moving it,
                // and a replacement of this entry's callback keeps it in retired_ until the call returns.
                Callback* callback = entry.callback.get();
                running_ = callback;
                (*callback)(static_cast<float>(firedAfter));
                running_ = nullptr;
                retired_.reset();
                if (interval <= 0) break;
            }
        }
    }
    stepping_ = false;
    compactUnlessStepping();
}

bool Scheduler::isTicking(const Entry& entry) {
    // A live target is still owned, so its raw key may be asked whether it is paused.
    return !entry.removed && !entry.target.expired() && !entry.key->isPaused();
}

uint64_t Scheduler::framesBeforeNextCall(double dtSec, uint64_t maxFrames) const {
    if (!(dtSec > 0)) return 0;
    uint64_t quiet = maxFrames;
    // A bound from the time each entry has left, so the exact count below never sums further than
    // the soonest entry needs (one with a long interval would otherwise cost a sum per frame of it).
    for (const Entry& entry : entries_) {
        if (!isTicking(entry)) continue;
        if (entry.timeline) {
            quiet = std::min(quiet, entry.timeline->framesBeforeNextCall(dtSec, quiet));
            continue;
        }
        if (entry.intervalSec <= 0) return 0;
        quiet = timer_math::framesLeftBound(entry.elapsedSec, entry.intervalSec, dtSec, quiet);
    }
    for (const Entry& entry : entries_) {
        if (isTicking(entry) && !entry.timeline)
            quiet = timer_math::quietFrames(entry.elapsedSec, entry.intervalSec, dtSec, quiet);
    }
    return quiet;
}

uint64_t Scheduler::skipQuietFrames(double dtSec, uint64_t maxFrames) {
    const uint64_t frames = framesBeforeNextCall(dtSec, maxFrames);
    for (Entry& entry : entries_) {
        if (!isTicking(entry)) continue;
        if (entry.timeline) {
            entry.timeline->skipQuietFrames(dtSec, frames);
            continue;
        }
        for (uint64_t frame = 0; frame < frames; ++frame) entry.elapsedSec += dtSec;
    }
    return frames;
}

void Scheduler::attachTimeline(Node& target, const std::string& key, Timeline& timeline) {
    std::weak_ptr<Node> handle = target.weak();
    if (handle.expired() || key.empty()) {
        logWarning("Scheduler: a timeline needs a node owned by a shared_ptr and a key");
        return;
    }
    if (Entry* existing = find(target, key)) markRemoved(*existing);
    Entry entry{std::move(handle), &target, key, std::make_shared<Callback>([](float) {}), 0, 0, false, false};
    entry.timeline = &timeline;
    entries_.push_back(std::move(entry));
}

}  // namespace tolvane
