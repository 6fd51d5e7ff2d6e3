// window-rounds-rss: whether the game's memory stays flat over a long session
// in its real window. It runs `tolvane --autoplay --rounds N` (default 50)
// with a fresh profile in an X server of its own, reads the game's resident
// memory (VmRSS) each time the journal shows a round over, and prints it
// after rounds 1, 10 and every tenth after, the peak (VmHWM), and the growth
// from round 10 to the last (the goal is flat within 5 %). A window round
// plays in real time, about a minute and a quarter each, so the default run
// takes about an hour.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "XWindows.h"

using namespace tolvane::bench;

namespace {

constexpr double kPatiencePerRoundSec = 600;

// The rounds the journal shows over so far (its "over" lines).
int roundsOver(const std::string& journal) {
    std::ifstream in(journal);
    int over = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"event\":\"over\"") != std::string::npos) ++over;
    }
    return over;
}

bool isReported(int round, int last) { return round == 1 || round % 10 == 0 || round == last; }

}  // namespace

int main(int argc, char** argv) {
    int rounds = 50;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0 && std::atoi(argv[2]) >= 10) {
        rounds = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: window-rounds-rss [--rounds N (10 or more)]\n");
        return 2;
    }
    char scratchPattern[] = "/tmp/tolvane-window-rounds-XXXXXX";
    if (!mkdtemp(scratchPattern)) return 1;
    const std::string scratch = scratchPattern;
    OwnXServer server(1138, 640);
    if (!runProgramsOn(server, "window-rounds-rss")) return 1;

    const std::string journal = scratch + "/journal.jsonl";
    // One round more than measured, so the game is still running when the last measured one ends.
    Child game({TOLVANE_GAME_PROGRAM, "--autoplay", "--rounds", std::to_string(rounds + 1), "--seed", "1", "--profile",
                scratch + "/profile", "--journal", journal},
               false);
    std::printf("window-rounds-rss on Xvfb %s, 1138 x 640, %d rounds\n", server.display().c_str(), rounds);
    long atTen = 0, last = 0;
    int seen = 0;
    auto waitingSince = WallClock::now();
    while (seen < rounds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int over = roundsOver(journal);
        if (over == seen) {
            const double waited = std::chrono::duration<double>(WallClock::now() - waitingSince).count();
            const bool ended = game.hasEnded();
            if (ended || waited > kPatiencePerRoundSec) {
                if (ended) {
                    std::fprintf(stderr, "window-rounds-rss: the game ended after %d rounds (exit code %d)\n", seen,
                                 game.exitCode());
                } else {
                    std::fprintf(stderr,
                                 "window-rounds-rss: no round ended in %.0f s after round %d; the game stalled\n",
                                 kPatiencePerRoundSec, seen);
                    game.stop();
                }
                std::filesystem::remove_all(scratch);
                return 1;
            }
            continue;
        }
        seen = std::min(over, rounds);
        waitingSince = WallClock::now();
        last = game.statusKb("VmRSS:");
        if (seen >= 10 && atTen == 0) atTen = last;
        if (isReported(seen, rounds)) std::printf("  after round %3d: RSS %7.1f MB\n", seen, last / 1024.0);
        std::fflush(stdout);
    }
    const long peak = game.statusKb("VmHWM:");
    game.stop();
    std::filesystem::remove_all(scratch);
    std::printf("peak %.1f MB; growth from round 10 to round %d: %+.1f %%\n", peak / 1024.0, rounds,
                100.0 * static_cast<double>(last - atTen) / static_cast<double>(atTen));
    return 0;
}
