#pragma once
// The two ways `tolvane` runs: in a window on the SDL2 backend (a player at
// the mouse, or the autoplay as a demo in real time), or headless in virtual
// time (tests, simulation, screenshots). Both return the process exit code.
#include <string>

#include "Options.h"

int runInWindow(const Options& options, const std::string& contentRoot);
int runHeadless(const Options& options, const std::string& contentRoot);
