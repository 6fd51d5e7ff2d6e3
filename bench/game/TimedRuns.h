#pragma once
// What the launch benchmarks share: their command line (--runs N, and the
// --inside-xvfb mark of a run started again under a display of its own) and
// the plain SDL2 program's first frame they are measured against.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "base/NumberParse.h"

namespace tolvane::bench {

struct TimedRunsOptions {
    int runs = 0;
    bool insideXvfb = false;
    std::string game;  // the game measured; --game PATH names another build (the one before a change)
};

// The options of program's command line (defaultRuns when --runs is not given), or none after one line.
inline std::optional<TimedRunsOptions> parseTimedRuns(int argc, char** argv, const char* program, int defaultRuns,
                                                      int maxRuns, const char* game) {
    TimedRunsOptions options;
    options.runs = defaultRuns;
    options.game = game;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            const auto count = tolvane::parseWholeNumber(argv[++i], 1, maxRuns);
            if (!count) {
                std::fprintf(stderr, "%s: --runs wants a whole number 1..%d, not '%s'\n", program, maxRuns, argv[i]);
                return std::nullopt;
            }
            options.runs = static_cast<int>(*count);
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            options.game = argv[++i];
        } else if (std::strcmp(argv[i], "--inside-xvfb") == 0) {
            options.insideXvfb = true;
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--game PATH]\n", argv[0]);
            return std::nullopt;
        }
    }
    return options;
}

// The plain SDL2 window's first frame in ms, or -1 when it failed.
inline double plainFirstFrameMs(const char* plainProgram) {
    Child plain({plainProgram});
    const double ms = plain.pid() > 0 ? plain.msToFirstByte() : -1;
    return plain.wait() == 0 ? ms : -1;
}

}  // namespace tolvane::bench
