/*
 * Asks the X server about the window behind an SDL handle: whether a window manager is present,
 * what size the window has, and, on request, to move and size it. Each call first goes through
 * x11Of, which turns the SDL window into an Xlib display and handle and fails when the window is
 * null or not on X11. Builds without X11 get stubs that return false, so callers need no
 * conditional code.
 */
#include "sdl/WindowPlacement.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOLVANE_HAS_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tolvane {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOLVANE_HAS_X11)
bool x11Of(SDL_Window* window, Display*& display, Window& handle) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with, so it must be
    // set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    handle = info.info.x11.window;
    return true;
}
#endif

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11) && defined(TOLVANE_HAS_X11)
bool lacksWindowManager(SDL_Window* window) {
    Display* display = nullptr;
    Window handle = 0;
    if (!x11Of(window, display, handle)) return false;
    // A window manager that follows the desktop conventions announces itself on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above means "only if it exists", so None says no client has ever named this
    // property on the server.
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data);
    // A missing property still returns Success, with type None and no items, so the status alone
    // proves nothing.
    const bool announced = status == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return !announced;
}

bool realWindowSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    Window handle = 0;
    if (!x11Of(window, display, handle)) return false;
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, handle, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool placeWindow(SDL_Window* window, int x, int y, int width, int height) {
    Display* display = nullptr;
    Window handle = 0;
    if (!x11Of(window, display, handle)) return false;
    XMoveResizeWindow(display, handle, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Xlib buffers requests; this sends the resize and waits until the server has processed it.
    XSync(display, False);
    return true;
}
#else
bool lacksWindowManager(SDL_Window*) { return false; }
bool realWindowSize(SDL_Window*, int&, int&) { return false; }
bool placeWindow(SDL_Window*, int, int, int, int) { return false; }
#endif

}  // namespace tolvane
