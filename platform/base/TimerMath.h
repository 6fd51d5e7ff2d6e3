#pragma once
// The one rule by which a timer fires, shared by the scheduler, the timelines
// and the actions: time is summed frame by frame in doubles (so 90 steps of
// 1/60 s make 1.5 s to the bit), and a timer is due once its sum is within
// kTimeEpsilonSec of its interval.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tolvane::timer_math {

constexpr double kTimeEpsilonSec = 1e-9;
// A bound on the relative rounding one sum of a frame's time adds (an ulp is 2.2e-16 of the value).
constexpr double kSumRoundingPerFrame = 1e-15;

// True when elapsedSec has reached intervalSec (an interval of 0 is due at every frame).
constexpr bool isDue(double elapsedSec, double intervalSec) { return elapsedSec + kTimeEpsilonSec >= intervalSec; }

// Takes one firing off elapsedSec (a repeating timer keeps what ran over); answers the time it fired after.
inline double takeFiring(double& elapsedSec, double intervalSec) {
    const double firedAfter = intervalSec > 0 ? intervalSec : elapsedSec;
    elapsedSec = intervalSec > 0 ? std::max(0.0, elapsedSec - intervalSec) : 0;
    return firedAfter;
}

// A quick bound on the frames of dtSec before elapsedSec reaches intervalSec, at most maxFrames.
inline uint64_t framesLeftBound(double elapsedSec, double intervalSec, double dtSec, uint64_t maxFrames) {
    const double framesLeft = std::ceil((intervalSec - elapsedSec) / dtSec) + 1;
    if (framesLeft >= static_cast<double>(maxFrames)) return maxFrames;
    return framesLeft > 0 ? static_cast<uint64_t>(framesLeft) : 0;
}

// The exact number of the next frames of dtSec (at most maxFrames) after which the timer is not yet
// due: the same sums and test as stepping frame by frame. Only a timer that could come due within
// maxFrames is summed; the others are left out by a margin far above what the sums' rounding adds.
inline uint64_t quietFrames(double elapsedSec, double intervalSec, double dtSec, uint64_t maxFrames) {
    const double frames = static_cast<double>(maxFrames);
    const double margin = kTimeEpsilonSec + frames * intervalSec * kSumRoundingPerFrame;
    if (elapsedSec + frames * dtSec + margin < intervalSec) return maxFrames;
    double elapsed = elapsedSec;
    for (uint64_t frame = 0; frame < maxFrames; ++frame) {
        elapsed += dtSec;
        if (isDue(elapsed, intervalSec)) return frame;
    }
    return maxFrames;
}

}  // namespace tolvane::timer_math
