// tolvane: the game. See Options.cpp for the command line and Runs.h for the
// two backends.
#include <cstdio>
#include <string>

#include "ContentRoot.h"
#include "Options.h"
#include "Runs.h"
#include "base/Log.h"

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tolvane: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tolvane %s\n", TOLVANE_VERSION);
        return 0;
    }
    // Quiet by default: a player's terminal shows what went wrong, not what the game is doing.
    tolvane::setLogThreshold(options.verbose ? tolvane::LogLevel::Debug : tolvane::LogLevel::Warning);
    const std::string content = findContentRoot(argc > 0 ? argv[0] : nullptr, options.assetsDir);
    if (content.empty()) {
        std::fprintf(stderr, "tolvane: the content tree was not found; build it or name it with --assets DIR\n");
        return 1;
    }
    return options.headless ? runHeadless(options, content) : runInWindow(options, content);
}
