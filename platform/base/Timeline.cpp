/*
 * Keeps keyed timers in a list and fires their callbacks once their summed, rate-scaled time
 * reaches the delay. Callbacks run inside advance() and may call start() or stop() on that same
 * list, so stopped timers are only flagged until the pass ends. A caller skipping ahead asks
 * framesBeforeNextCall() first and passes skipQuietFrames() no more than that, since skipping
 * fires nothing.
 */
#include "base/Timeline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/TimerMath.h"

namespace tolvane {

Timeline::Timer* Timeline::find(const std::string& key) {
    for (Timer& timer : timers_) {
        if (!timer.stopped && timer.key == key) return &timer;
    }
    return nullptr;
}

void Timeline::start(const std::string& key, double delaySec, Callback callback, bool repeats) {
    auto shared = std::make_shared<Callback>(std::move(callback));
    if (Timer* existing = find(key)) {
        existing->callback = std::move(shared);
        existing->delaySec = delaySec;
        existing->elapsedSec = 0;
        existing->repeats = repeats;
        return;
    }
    timers_.push_back({key, std::move(shared), delaySec, 0, repeats, false});
}

void Timeline::stop(const std::string& key) {
    if (Timer* timer = find(key)) timer->stopped = true;
    compact();
}

void Timeline::stopAll() {
    for (Timer& timer : timers_) timer.stopped = true;
    compact();
}

bool Timeline::isRunning(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& timer) { return !timer.stopped && timer.key == key; });
}

void Timeline::compact() {
    // Erasing would shift the entries advance() is indexing, so stopped timers wait for the end of
    // its pass.
    if (!advancing_) std::erase_if(timers_, [](const Timer& timer) { return timer.stopped; });
}

bool Timeline::setRate(double rate) {
    if (!std::isfinite(rate) || rate < 0) return false;
    rate_ = rate;
    return true;
}

void Timeline::advance(double handedSec) {
    if (rate_ == 0) return;
    const double dtSec = handedSec * rate_;
    nowSec_ += dtSec;
    advancing_ = true;
    // Timers started during the advance lie beyond count: they first count time in the next one.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].stopped) continue;
        timers_[i].elapsedSec += dtSec;
        // One long step can fire a repeating timer several times: delay 0.5 and step 1.2 leave
        // 0.7, then 0.2, so two calls. Each round indexes afresh because a callback may have moved
        // the vector's storage.
        while (!timers_[i].stopped) {
            Timer& timer = timers_[i];
            if (!timer_math::isDue(timer.elapsedSec, timer.delaySec)) break;
            timer_math::takeFiring(timer.elapsedSec, timer.delaySec);
            // Flagged before the call, so a one-shot starting its own key again gets a new entry
            // at the end.
            if (!timer.repeats) timer.stopped = true;
            const double delaySec = timer.delaySec;
            // Held here: the callback may restart or stop its own timer, or start others (timers_ may grow).
            const std::shared_ptr<Callback> callback = timer.callback;
            (*callback)();
            // A timer of no delay is still due after firing; a repeating one would loop here
            // forever.
            if (delaySec <= 0) break;
        }
    }
    advancing_ = false;
    compact();
}

uint64_t Timeline::framesBeforeNextCall(double handedSec, uint64_t maxFrames) const {
    if (rate_ == 0) return maxFrames;
    const double dtSec = handedSec * rate_;
    if (!(dtSec > 0)) return 0;
    uint64_t quiet = maxFrames;
    for (const Timer& timer : timers_) {
        if (timer.stopped) continue;
        if (timer.delaySec <= 0) return 0;
        // This cheap bound shrinks quiet first, so the exact summing below covers fewer frames.
        quiet = timer_math::framesLeftBound(timer.elapsedSec, timer.delaySec, dtSec, quiet);
    }
    for (const Timer& timer : timers_) {
        if (!timer.stopped) quiet = timer_math::quietFrames(timer.elapsedSec, timer.delaySec, dtSec, quiet);
    }
    return quiet;
}

void Timeline::skipQuietFrames(double handedSec, uint64_t frames) {
    if (rate_ == 0) return;
    const double dtSec = handedSec * rate_;
    // Added one by one: a single product could round differently from advance()'s sums.
    for (uint64_t frame = 0; frame < frames; ++frame) nowSec_ += dtSec;
    for (Timer& timer : timers_) {
        if (timer.stopped) continue;
        for (uint64_t frame = 0; frame < frames; ++frame) timer.elapsedSec += dtSec;
    }
}

}  // namespace tolvane
