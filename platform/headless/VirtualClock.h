#pragma once
// The headless runner's wall clock: a start time plus the virtual seconds
// run. The time is computed from the total each time rather than summed per
// frame, so a long simulation does not drift by the rounding of every step.
#include <cstdint>

#include "base/Clock.h"

namespace tolvane {

class VirtualClock final : public ClockSource {
public:
    // Starts at startSeconds since the epoch; local time is UTC plus utcOffsetSec.
    VirtualClock(int64_t startSeconds, int utcOffsetSec) : start_(startSeconds), local_(0, 0, utcOffsetSec) {}

    WallTime now() const override;
    LocalTime localTime(int64_t seconds) const override { return local_.localTime(seconds); }
    // Sets the virtual seconds run since the start.
    void setElapsed(double seconds) { elapsedSec_ = seconds; }

private:
    int64_t start_;
    double elapsedSec_ = 0;
    FixedClock local_;  // only for its calendar arithmetic
};

}  // namespace tolvane
