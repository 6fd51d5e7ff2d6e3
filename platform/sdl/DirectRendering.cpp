/*
 * Judges from an X server's extension list whether GL could reach a GPU; whatever keeps the list
 * from being read gives Unknown, not CpuOnly.
 */
#include "sdl/DirectRendering.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOLVANE_HAS_X11)
#include <X11/Xlib.h>
#endif

namespace tolvane {

// One of the three names is enough; an empty list means CpuOnly.
GpuReach gpuReachFromExtensions(const std::vector<std::string>& extensions) {
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
        if (std::find(extensions.begin(), extensions.end(), direct) != extensions.end()) return GpuReach::Possible;
    return GpuReach::CpuOnly;
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOLVANE_HAS_X11)
GpuReach gpuReachOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo().
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return GpuReach::Unknown;
    int count = 0;
    char** names = XListExtensions(info.info.x11.display, &count);
    if (names == nullptr) return GpuReach::Unknown;
    // Copied into strings first, because the next call frees the names.
    const std::vector<std::string> extensions(names, names + count);
    XFreeExtensionList(names);
    return gpuReachFromExtensions(extensions);
}
#else
GpuReach gpuReachOf(SDL_Window*) { return GpuReach::Unknown; }
#endif

}  // namespace tolvane
