#pragma once
// Where the desktop window stands, as a player leaves it and finds it again
// at the next start: its size and place while neither maximised nor
// fullscreen (so leaving either goes back there), and whether it is either.
// Screen units, as the window system counts them (a high-density display has
// more pixels). Pure values and rules, no SDL.
//
// A remembered place may lie on a display that has since been unplugged or
// on a smaller one: clampOntoDisplays moves the window onto the display it
// covers most (the first when it covers none) and shrinks it to that
// display's usable area if it is larger, so it always comes back where it can
// be seen and grabbed.
#include <optional>
#include <span>

namespace tolvane {

struct ScreenPoint {
    int x = 0, y = 0;
    friend bool operator==(ScreenPoint, ScreenPoint) = default;
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowGeometry {
    int width = 1138, height = 640;
    std::optional<ScreenPoint> position;  // none: centred on the first display
    bool maximised = false;
    bool fullscreen = false;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// geometry moved and shrunk onto one of displays (their usable areas, the first the primary); with no
// display the geometry as it is.
WindowGeometry clampOntoDisplays(const WindowGeometry& geometry, std::span<const ScreenRect> displays);

}  // namespace tolvane
