// game-first-frame: time from process start to the first frame of the real
// game, `tolvane` in its window at the start screen, against a plain SDL2
// program that opens a window and presents once (first-frame-plain of the
// platform benchmarks), run alternately several times; medians and their
// ratio. Goal: the game at most 1.5 times the plain window and under 400 ms.
//
// Each program signals its first frame with one byte: the plain one on its
// standard output after its first present, the game on the descriptor named
// by TOLVANE_FIRST_FRAME_FD after its first frame has been presented. Each run
// of the game gets a fresh profile folder.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TimedRuns.h"
#include "base/NumberParse.h"

using namespace tolvane::bench;

namespace {

constexpr int kMaxRuns = 1000;

// Milliseconds to the game's first frame; negative on failure. The game writes a byte to the
// descriptor named by TOLVANE_FIRST_FRAME_FD right after its first frame is on screen, as the plain
// program writes one after its first present; then it is ended.
double gameFirstFrameMs(const std::string& program, const std::string& scratch) {
    const std::string profile = scratch + "/profile";
    std::filesystem::remove_all(profile);
    int signal[2];
    if (pipe(signal) != 0) return -1;
    setenv("TOLVANE_FIRST_FRAME_FD", std::to_string(signal[1]).c_str(), 1);
    Child game({program, "--profile", profile}, false);
    close(signal[1]);
    const double ms = game.pid() > 0 ? game.msToFirstByte(signal[0]) : -1;
    close(signal[0]);
    game.stop();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<TimedRunsOptions> options =
        parseTimedRuns(argc, argv, "game-first-frame", 15, kMaxRuns, TOLVANE_GAME_PROGRAM);
    if (!options) return 2;
    const int runs = options->runs;
    const bool insideXvfb = options->insideXvfb;
    const std::string where = chooseDisplay(argc, argv, insideXvfb);
    char scratchPattern[] = "/tmp/tolvane-first-frame-XXXXXX";
    if (!mkdtemp(scratchPattern)) return 1;
    const std::string scratch = scratchPattern;

    std::vector<double> gameMs, plainMs;
    for (int run = 0; run < runs; ++run) {
        const double p = plainFirstFrameMs(TOLVANE_PLAIN_PROGRAM);
        const double g = gameFirstFrameMs(options->game, scratch);
        if (p < 0 || g < 0) {
            std::fprintf(stderr, "game-first-frame: a program did not show its first frame (plain %.1f, game %.1f)\n",
                         p, g);
            std::filesystem::remove_all(scratch);
            return 1;
        }
        plainMs.push_back(p);
        gameMs.push_back(g);
    }
    std::filesystem::remove_all(scratch);
    const double g = median(gameMs), p = median(plainMs);
    std::printf("game-first-frame on %s, %d runs each, medians\n", where.c_str(), runs);
    std::printf("  plain SDL2 window:     %8.2f ms\n", p);
    std::printf("  tolvane start screen:  %8.2f ms\n", g);
    std::printf("  ratio game / plain:    %8.3f   (goal: at most 1.5, and under 400 ms)\n", g / p);
    return 0;
}
