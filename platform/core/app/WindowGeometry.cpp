/*
 * Fits a remembered window onto the displays in two passes: it picks a home display by the area
 * the window covers, then clamps the size and after that the position against that display.
 */
#include "app/WindowGeometry.h"

#include <algorithm>
#include <cstdint>

namespace tolvane {

namespace {

int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
    const int64_t w = std::min<int64_t>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int64_t h = std::min<int64_t>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both spans must be positive before they are multiplied: two negative ones would give a
    // positive area for rectangles that lie diagonally apart.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WindowGeometry clampOntoDisplays(const WindowGeometry& geometry, std::span<const ScreenRect> displays) {
    if (displays.empty()) return geometry;
    const ScreenRect* home = &displays.front();
    if (geometry.position) {
        const ScreenRect window{geometry.position->x, geometry.position->y, geometry.width, geometry.height};
        int64_t best = 0;
        for (const ScreenRect& display : displays) {
            const int64_t covered = overlap(window, display);
            if (covered > best) {
                best = covered;
                home = &display;
            }
        }
    }
    WindowGeometry placed = geometry;
    placed.width = std::clamp(geometry.width, 1, std::max(1, home->width));
    placed.height = std::clamp(geometry.height, 1, std::max(1, home->height));
    if (geometry.position) {
        // Needs the size shrunk above: a window 1138 wide on a display from x 0 to 1920 can start
        // at 782 at most, so 1500 becomes 782.
        placed.position =
            ScreenPoint{std::clamp(geometry.position->x, home->x, home->x + home->width - placed.width),
                        std::clamp(geometry.position->y, home->y, home->y + home->height - placed.height)};
    }
    return placed;
}

}  // namespace tolvane
