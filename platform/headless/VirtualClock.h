#pragma once
// The headless runner's wall clock: a start time plus the frames run times
// the frame interval. The time is computed from the frame count each time
// rather than summed per frame, so a long simulation does not drift by the
// rounding of every step, and a run that skips idle frames reads exactly
// what a run that steps each of them reads. A change of interval counts on
// from the time reached so far.
#include <cstdint>

#include "base/Clock.h"

namespace tolvane {

class VirtualClock final : public ClockSource {
public:
    // Starts at startSeconds since the epoch; local time is UTC plus utcOffsetSec.
    VirtualClock(int64_t startSeconds, int utcOffsetSec) : start_(startSeconds), local_(0, 0, utcOffsetSec) {}

    WallTime now() const override;
    LocalTime localTime(int64_t seconds) const override { return local_.localTime(seconds); }
    // Sets the time to the end of frame `frame` (counted from the start); the frames since the
    // last call lasted intervalSec each.
    void setFrame(uint64_t frame, double intervalSec);
    // Virtual seconds run since the start.
    double elapsedSec() const { return elapsedSec_; }
    // Moves the wall clock on by seconds without any frame running (a machine waking from sleep).
    void jump(int64_t seconds) { start_ += seconds; }

private:
    int64_t start_;
    double elapsedSec_ = 0;
    uint64_t frame_ = 0;
    // The time and frame at which the current interval took over.
    double baseSec_ = 0;
    uint64_t baseFrame_ = 0;
    double intervalSec_ = 0;
    FixedClock local_;  // only for its calendar arithmetic
};

}  // namespace tolvane
