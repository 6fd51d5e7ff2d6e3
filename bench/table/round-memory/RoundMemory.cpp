// round-memory: the resident memory of the game over a long autoplayed run
// in-process, set up as `tolvane --headless --autoplay` runs (the default
// in-memory profile, the local services, idle frames skipped, the recorded
// sound calls dropped as they come). It prints
// VmRSS from /proc/self/status after rounds 1, 10, 100, 500 and 1 000 (or
// --rounds N), the growth from round 10 to the last (the goal is flat within
// 5 %), and the in-process rounds per second after launch.
//
// --decode-pixels holds pictures as a window does and draws every frame that
// is not skipped, so every picture shown decodes its pixels and unused ones
// are released by the virtual clock: the memory a long session in the window
// would hold. The frame is a quarter of the design size (the same 1x pictures)
// to keep the drawing cheap.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "LogCapture.h"
#include "autoplay/Autoplay.h"
#include "base/Memory.h"

using namespace tolvane::game;

namespace {

using namespace tolvane;
using namespace tolvane::testing;

// The resident set in KiB, as the kernel reports it; 0 when unreadable.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    tolvane::returnLargeBlocksToTheSystem();  // as the program does
    int rounds = 1000;
    bool decodePixels = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) >= 10) {
            rounds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--decode-pixels") == 0) {
            decodePixels = true;
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N (10 or more)] [--decode-pixels]\n", argv[0]);
            return 2;
        }
    }
    std::vector<int> marks;
    for (int mark : {1, 10, 100, 500, 1000}) {
        if (mark < rounds) marks.push_back(mark);
    }
    marks.push_back(rounds);

    LogCapture quiet;  // the game's log lines would otherwise pile up in a terminal
    GameDef def;
    def.startSeconds = kAutoplayStart;
    def.utcOffsetSec = 0;
    def.seed = 1;
    def.skipIdleFrames = true;
    def.drawEveryFrame = decodePixels;
    def.streamPictures = decodePixels;
    if (decodePixels) {
        // A quarter-size frame still takes the 1x set, so the same pictures decode, at a sixteenth of
        // the drawing.
        def.frameWidth = 1138 / 4;
        def.frameHeight = 640 / 4;
    }
    GameHarness harness(def);
    if (!harness.runner.isReady() || !harness.runner.launch(harness.app)) {
        std::fprintf(stderr, "round-memory: the game did not launch\n");
        return 1;
    }
    AutoplayDef playDef;
    playDef.rounds = rounds;
    playDef.jumpClock = [&harness](int64_t seconds) { harness.runner.jumpClock(seconds); };
    Autoplay autoplay(playDef);

    std::vector<long> kib;
    std::size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    harness.runner.runWhile(
        [&] {
            autoplay.poll();
            // As the program does: nothing keeps the log lines or the recording of the sounds.
            quiet.clear();
            harness.runner.audio().clearCalls();
            if (next < marks.size() && autoplay.roundsSettled() >= marks[next]) {
                kib.push_back(residentKiB());
                ++next;
            }
            return !autoplay.isFinished();
        },
        std::numeric_limits<double>::infinity());
    const double wallSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!autoplay.isFinished() || kib.size() != marks.size()) {
        std::fprintf(stderr, "round-memory: the autoplay stopped after %d rounds\n", autoplay.roundsSettled());
        return 1;
    }
    std::printf("round-memory: %d autoplayed rounds in-process, seed 1, human by timeout, %s\n", rounds,
                decodePixels ? "pixels decoded and drawn" : "no pixels (as headless runs)");
    for (std::size_t i = 0; i < marks.size(); ++i)
        std::printf("  VmRSS after round %5d   %8ld KiB\n", marks[i], kib[i]);
    const long at10 = kib[1];
    std::printf("  growth from round 10 to %d   %+.1f %% (goal: within 5 %%)\n", rounds,
                100.0 * static_cast<double>(kib.back() - at10) / static_cast<double>(at10));
    std::printf("  rounds per second after launch   %.1f\n", rounds / wallSec);
    return 0;
}
