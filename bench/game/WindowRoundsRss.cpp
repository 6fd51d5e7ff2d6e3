// window-rounds-rss: whether the game's memory stays flat over a long session
// in its real window. It runs `tolvane --autoplay --rounds N` (default 50)
// with a fresh profile in an X server of its own and reads the game's
// resident memory (VmRSS) five times a second. After rounds 1, 10 and every
// tenth after it prints the reading as the journal shows the round over and
// the median of the readings through that round, then the peak (VmHWM) and
// the growth of the median from round 10 to the last (the goal is flat within
// 5 %). The median is the figure: a round's end often falls in the second
// after a bomb or a rocket, whose frames are still in, so a single reading
// there swings by a few megabytes from round to round. A window round plays
// in real time, about a minute and a quarter each, so the default run takes
// about an hour.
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
#include <vector>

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

long medianOf(std::vector<long> readings) {
    if (readings.empty()) return 0;
    const auto middle = readings.begin() + static_cast<std::ptrdiff_t>(readings.size() / 2);
    std::nth_element(readings.begin(), middle, readings.end());
    return *middle;
}

// Why the run stops early: the game ended, or no round ended for too long (then it is stopped).
void reportEarlyStop(Child& game, bool ended, int seen) {
    if (ended) {
        std::fprintf(stderr, "window-rounds-rss: the game ended after %d rounds (exit code %d)\n", seen,
                     game.exitCode());
        return;
    }
    std::fprintf(stderr, "window-rounds-rss: no round ended in %.0f s after round %d; the game stalled\n",
                 kPatiencePerRoundSec, seen);
    game.stop();
}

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
    long medianAtTen = 0, lastMedian = 0;
    std::vector<long> throughRound;
    int seen = 0;
    auto waitingSince = WallClock::now();
    while (seen < rounds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long reading = game.statusKb("VmRSS:");
        if (reading > 0) throughRound.push_back(reading);
        const int over = roundsOver(journal);
        if (over == seen) {
            const double waited = std::chrono::duration<double>(WallClock::now() - waitingSince).count();
            const bool ended = game.hasEnded();
            if (ended || waited > kPatiencePerRoundSec) {
                reportEarlyStop(game, ended, seen);
                std::filesystem::remove_all(scratch);
                return 1;
            }
            continue;
        }
        seen = std::min(over, rounds);
        waitingSince = WallClock::now();
        lastMedian = medianOf(std::move(throughRound));
        throughRound.clear();
        if (seen >= 10 && medianAtTen == 0) medianAtTen = lastMedian;
        if (isReported(seen, rounds)) {
            std::printf("  after round %3d: RSS %7.1f MB at its end, %7.1f MB median through it\n", seen,
                        reading / 1024.0, lastMedian / 1024.0);
        }
        std::fflush(stdout);
    }
    const long peak = game.statusKb("VmHWM:");
    game.stop();
    std::filesystem::remove_all(scratch);
    std::printf("peak %.1f MB; growth of the median from round 10 to round %d: %+.1f %%\n", peak / 1024.0, rounds,
                100.0 * static_cast<double>(lastMedian - medianAtTen) / static_cast<double>(medianAtTen));
    return 0;
}
