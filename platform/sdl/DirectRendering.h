#pragma once
// Whether a GL on the window's display could draw on a GPU at all, asked of
// the display before any GL library is loaded. Opening a GL renderer loads
// the GL libraries and, without a GPU, a CPU rasteriser and its compiler
// (about 100 ms under Xvfb), only for the device to find that the GL draws in
// software and replace it by SDL's software renderer. An X server that offers
// no direct rendering (neither DRI2 nor DRI3, nor NVIDIA's own GLX) leaves a
// GL no GPU to reach: there the window goes to the software renderer at once.
//
// Only a "no" is trusted: a server that offers direct rendering may still end
// with a software GL (no driver for its GPU, LIBGL_ALWAYS_SOFTWARE), which the
// render device finds out after opening it, as before.
#include <string>
#include <vector>

struct SDL_Window;

namespace tolvane {

enum class GpuReach {
    Unknown,   // not an X display, or no X support built in: GL is tried
    CpuOnly,   // the display offers no direct rendering: any GL would draw on the CPU
    Possible,  // the display offers direct rendering: GL is tried
};

// From the names of an X server's extensions.
GpuReach gpuReachFromExtensions(const std::vector<std::string>& extensions);
// Asks the window's display.
GpuReach gpuReachOf(SDL_Window* window);

}  // namespace tolvane
