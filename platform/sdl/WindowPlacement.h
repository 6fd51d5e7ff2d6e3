#pragma once
// Where the window system really put the window. SDL records the size it
// asked for when it switches to fullscreen and reports that size as the
// window's; with no window manager on an X display nothing carries the switch
// out, the window keeps its old size, and a picture drawn for the display's
// size is cut off. These calls let the backend see and mend that.
struct SDL_Window;

namespace tolvane {

// True when the window is on an X display that no window manager looks after.
bool lacksWindowManager(SDL_Window* window);
// The window's real size in screen units, asked of the window system; false when it cannot say.
bool realWindowSize(SDL_Window* window, int& width, int& height);
// Moves and sizes the window directly, as a window manager would have (only X displays; false elsewhere).
bool placeWindow(SDL_Window* window, int x, int y, int width, int height);

}  // namespace tolvane
