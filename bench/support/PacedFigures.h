#pragma once
// How the idle-CPU benchmarks print a window's CPU use with idle pacing next to
// the same window drawn at the full frame rate, and their ratio.
#include <cstdio>

#include "sdl/SdlApp.h"

namespace tolvane::bench {

// Prints the paced and full-rate CPU seconds per wall second and draws per second, and the ratio.
inline void printPacedAgainstFull(double pacedCpu, double pacedDraws, double fullCpu, double fullDraws) {
    std::printf("  idle pacing (%.0f draws/s, %.0f once quiet)   %6.4f s/s   %5.1f draws/s\n", kIdleDrawsPerSecond,
                kQuietDrawsPerSecond, pacedCpu, pacedDraws);
    std::printf("  full rate                                %6.4f s/s   %5.1f draws/s\n", fullCpu, fullDraws);
    std::printf("  ratio paced / full                       %6.3f   (goal: at most 0.25)\n", pacedCpu / fullCpu);
}

}  // namespace tolvane::bench
