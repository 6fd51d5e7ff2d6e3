#pragma once
// The display rule of the benchmarks that measure a window: on a real display
// the window is measured in this process; without one the program runs itself
// again under xvfb-run (an X server in memory), naming what it should measure
// there on its command line.
#include <cstdlib>
#include <string>

namespace tolvane::bench {

// True when DISPLAY names a display to open windows on.
inline bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

// True when xvfb-run is on the PATH.
inline bool hasXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs program (argv[0]) again under xvfb-run with arguments appended (already quoted); 0 when it
// succeeded, 1 otherwise.
inline int runUnderXvfb(const char* program, const std::string& arguments) {
    const std::string command = std::string("xvfb-run -a -s '-screen 0 1280x720x24' '") + program + "' " + arguments;
    return std::system(command.c_str()) == 0 ? 0 : 1;
}

}  // namespace tolvane::bench
