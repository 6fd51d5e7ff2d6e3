#pragma once
// What the window benchmarks do with an X server of their own: start Xvfb on
// a display it picks itself (-displayfd, so no fixed number clashes with
// another run), and resize another program's top-level window by its process
// id, as a player dragging the window's corner would (Xvfb runs no window
// manager, so the request is applied as asked).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace tolvane::bench {

// An Xvfb server whose screen is w x h; display() is empty when it did not start.
class OwnXServer {
public:
    OwnXServer(int w, int h) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
        server_ =
            std::make_unique<Child>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]),
                                                             "-screen", "0", screen, "-nolisten", "tcp"},
                                    false);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    const std::string& display() const { return display_; }

private:
    std::unique_ptr<Child> server_;
    std::string display_;
};

// Points the programs this process starts at server's display, with no sound device; false (said on
// standard error under the benchmark's name) when the server did not start.
inline bool runProgramsOn(const OwnXServer& server, const char* benchmark) {
    if (server.display().empty()) {
        std::fprintf(stderr, "%s: Xvfb did not start\n", benchmark);
        return false;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEODRIVER");
    return true;
}

// Resizes the top-level windows of process pid to w x h; false when it has none.
inline bool resizeWindowsOf(pid_t pid, unsigned w, unsigned h) {
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return false;
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    bool resized = false;
    if (pidAtom != None && XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(x, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                                   &value) == Success &&
                value != nullptr && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(value)) == pid) {
                XResizeWindow(x, children[i], w, h);
                resized = true;
            }
            if (value != nullptr) XFree(value);
        }
        if (children != nullptr) XFree(children);
    }
    XSync(x, False);
    XCloseDisplay(x);
    return resized;
}

}  // namespace tolvane::bench
