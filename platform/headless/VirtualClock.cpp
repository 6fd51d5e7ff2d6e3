/*
 * Keeps wall time for headless runs, deriving the elapsed seconds from a base time and a base
 * frame.
 */
#include "headless/VirtualClock.h"

#include <cmath>

namespace tolvane {

WallTime VirtualClock::now() const {
    const auto micros = static_cast<int64_t>(std::llround(elapsedSec_ * 1e6));
    return WallTime{start_ + micros / 1'000'000, micros % 1'000'000};
}

void VirtualClock::setFrame(uint64_t frame, double intervalSec) {
    if (intervalSec != intervalSec_) {
        // Rebases at the previous call: 60 frames at 1/60 s, then 30 more at 1/30 s, give 1 + 1 =
        // 2 s.
        baseSec_ = elapsedSec_;
        baseFrame_ = frame_;
        intervalSec_ = intervalSec;
    }
    frame_ = frame;
    elapsedSec_ = baseSec_ + static_cast<double>(frame - baseFrame_) * intervalSec_;
}

}  // namespace tolvane
