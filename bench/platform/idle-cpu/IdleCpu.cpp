// idle-cpu: the CPU time per wall second of the SDL window on a scene where
// only idle loops run (the table while the player thinks over a hand), with
// idle pacing against the same scene drawn at the full frame rate on the same
// renderer, and their ratio (the goal is at most a quarter).
//
// Without a display it runs itself again under xvfb-run when that is
// installed (a real X11 window, where SDL waits for events in the X server's
// socket), and otherwise on SDL's dummy driver, whose event wait polls every
// millisecond and so costs a little more while idle.
//
// To measure another scene, pass another factory to measureWindowCpu.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "IdleScene.h"
#include "WindowCpu.h"
#include "sdl/SdlApp.h"
#include "support/Display.h"
#include "support/PacedFigures.h"

namespace tolvane::bench {
namespace {

constexpr double kDefaultWallSec = 4.0;

int measureHere(double wallSec) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const std::string where = driver != nullptr && std::strcmp(driver, "dummy") == 0
                                  ? std::string("SDL's dummy video driver")
                                  : std::string("a window on display ") + (display != nullptr ? display : "?");
    const WindowCpuFigures paced = measureWindowCpu(makeIdleTable, kIdleDrawsPerSecond, wallSec);
    const WindowCpuFigures full = measureWindowCpu(makeIdleTable, 0, wallSec);
    if (!paced.measured || !full.measured) {
        std::fprintf(stderr, "idle-cpu: the window could not be opened on %s\n", where.c_str());
        return 1;
    }
    std::printf("idle-cpu on %s (renderer \"%s\"), %.1f s each, process CPU time per wall second\n", where.c_str(),
                paced.renderer.c_str(), wallSec);
    tolvane::bench::printPacedAgainstFull(paced.cpuSecPerWallSec, paced.drawsPerSec, full.cpuSecPerWallSec,
                                          full.drawsPerSec);
    return 0;
}

}  // namespace
}  // namespace tolvane::bench

int main(int argc, char** argv) {
    using namespace tolvane::bench;
    double wallSec = kDefaultWallSec;
    bool here = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--here") == 0) {
            here = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc && std::atof(argv[i + 1]) > 0) {
            wallSec = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--here]\n", argv[0]);
            return 2;
        }
    }
    const bool display = tolvane::bench::hasDisplay();
    if (!here && !display && std::getenv("SDL_VIDEODRIVER") == nullptr && tolvane::bench::hasXvfbRun()) {
        return tolvane::bench::runUnderXvfb(argv[0], "--here --seconds " + std::to_string(wallSec));
    }
    if (!display && std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
    return measureHere(wallSec);
}
