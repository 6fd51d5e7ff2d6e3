// table-rss: the memory of the real game at the table against a plain SDL2
// renderer (a window, a renderer, a clear and a present per frame), in an X
// server of its own. The game runs `tolvane --autoplay` in its window with a
// fresh profile: it presses start, meets the daily wheel, spins, collects
// and closes it, and deals. Both processes' resident memory (VmRSS) and peak
// (VmHWM) are read from /proc 3 s after the first deal, and again 4 s after
// both windows were resized to 3840 x 2160 (the game then picks the densest
// picture set the content tree has). The figure is the game's share over the
// plain renderer, which is what the window, the renderer and the libraries
// cost anyway.
//
// Then the peak while a rocket plays at 3840 x 2160: a second game (seed 50,
// the autoplay pressing the human's buttons, whose first round has a rocket
// early) is resized to 3840 x 2160 at its first deal, its peak (VmHWM) is
// reset once the densest set is in, and read 3 s after the journal shows the
// rocket, against the plain renderer's resident memory at that size.
//
// Also printed: the headless launch, process start to the journal's first
// deal, the median of five runs.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "XWindows.h"

using namespace tolvane::bench;

namespace {

constexpr double kAfterDealSec = 3;
constexpr double kAfterResizeSec = 4;
constexpr double kPatienceSec = 60;
constexpr unsigned kLargeW = 3840, kLargeH = 2160;

std::string fileText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

constexpr const char* kDealLine = "\"event\":\"deal\"";
constexpr const char* kRocketLine = "\"cards\":[53,52]";
constexpr const char* kRocketSeed = "50";
constexpr int kRocketAttempts = 3;
// The peak is reset once the 3x set is in, as long after the resize as the table's own figures are taken:
// what the swap itself holds for a moment (both sets) is the table run's peak, not the rocket's.
constexpr double kSetSettleSec = kAfterResizeSec;
constexpr double kAfterRocketSec = 3;

// Waits until the journal holds text or the patience runs out; the seconds waited, negative on timeout.
double waitForLine(const std::string& journal, const char* text, double patienceSec) {
    const auto start = WallClock::now();
    for (;;) {
        const double waited = std::chrono::duration<double>(WallClock::now() - start).count();
        if (fileText(journal).find(text) != std::string::npos) return waited;
        if (waited > patienceSec) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

double waitForDeal(const std::string& journal, double patienceSec) {
    return waitForLine(journal, kDealLine, patienceSec);
}

// Resets the peak resident memory the kernel keeps for pid (VmHWM starts again from VmRSS).
bool resetPeak(pid_t pid) {
    return static_cast<bool>(std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5");
}

// The game's peak in kB while a rocket plays at the large size; negative when the run failed.
long rocketPeakKb(const std::string& program, const std::string& scratch) {
    const std::string journal = scratch + "/rocket.jsonl";
    Child game({program, "--autoplay", "--human", "buttons", "--rounds", "1", "--seed", kRocketSeed, "--profile",
                scratch + "/rocket-profile", "--journal", journal},
               false);
    const auto failed = [](const char* why) {
        std::fprintf(stderr, "table-rss: the rocket run %s\n", why);
        return -1L;
    };
    if (waitForDeal(journal, kPatienceSec) < 0) return failed("did not deal");
    if (!resizeWindowsOf(game.pid(), kLargeW, kLargeH)) return failed("could not resize its window");
    std::this_thread::sleep_for(std::chrono::duration<double>(kSetSettleSec));
    if (fileText(journal).find(kRocketLine) != std::string::npos) return failed("played the rocket before the resize");
    if (!resetPeak(game.pid())) return failed("could not reset the peak");
    if (waitForLine(journal, kRocketLine, kPatienceSec) < 0) return failed("played no rocket in time");
    std::this_thread::sleep_for(std::chrono::duration<double>(kAfterRocketSec));
    return game.hasEnded() ? failed("ended during the rocket") : game.statusKb("VmHWM:");
}

struct Memory {
    long rssKb, peakKb;
};
Memory memoryOf(const Child& child) { return {child.statusKb("VmRSS:"), child.statusKb("VmHWM:")}; }

void printFigures(const char* when, Memory plain, Memory game) {
    std::printf("%s\n", when);
    std::printf("  plain SDL2 renderer:  RSS %7.1f MB   peak %7.1f MB\n", plain.rssKb / 1024.0, plain.peakKb / 1024.0);
    std::printf("  tolvane at the table: RSS %7.1f MB   peak %7.1f MB\n", game.rssKb / 1024.0, game.peakKb / 1024.0);
    std::printf("  the game's own share: RSS %7.1f MB   ratio %.2f\n", (game.rssKb - plain.rssKb) / 1024.0,
                static_cast<double>(game.rssKb) / static_cast<double>(plain.rssKb));
}

// Process start to the first deal of a headless autoplay, in milliseconds; negative on failure.
double headlessLaunchMs(const std::string& program, const std::string& scratch) {
    const std::string journal = scratch + "/headless.jsonl";
    std::filesystem::remove(journal);
    const auto start = WallClock::now();
    Child game({program, "--headless", "--autoplay", "--rounds", "1", "--seed", "1", "--journal", journal}, false);
    if (waitForDeal(journal, 20) < 0) return -1;
    const double ms = std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
    game.wait();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    // --game PATH measures another build of the game (the one before a change) in the same way.
    std::string program = TOLVANE_GAME_PROGRAM;
    if (argc == 3 && std::strcmp(argv[1], "--game") == 0) {
        program = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: table-rss [--game PATH]\n");
        return 2;
    }
    char scratchPattern[] = "/tmp/tolvane-table-rss-XXXXXX";
    if (!mkdtemp(scratchPattern)) return 1;
    const std::string scratch = scratchPattern;

    std::vector<double> launches;
    for (int run = 0; run < 5; ++run) launches.push_back(headlessLaunchMs(program, scratch));
    std::printf("headless launch to the first deal: %.0f ms (median of 5)\n", median(launches));

    OwnXServer server(kLargeW, kLargeH);
    if (!runProgramsOn(server, "table-rss")) return 1;

    const std::string journal = scratch + "/journal.jsonl";
    Child plain({TOLVANE_PLAIN_RENDERER});
    Child game({program, "--autoplay", "--rounds", "50", "--seed", "1", "--profile", scratch + "/profile", "--journal",
                journal},
               false);
    if (plain.msToFirstByte() < 0) {
        std::fprintf(stderr, "table-rss: the plain renderer did not start\n");
        return 1;
    }
    const double dealtAfterSec = waitForDeal(journal, kPatienceSec);
    if (dealtAfterSec < 0) {
        std::fprintf(stderr, "table-rss: the game did not deal within %.0f s\n", kPatienceSec);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kAfterDealSec));
    const Memory plainSmall = memoryOf(plain), gameSmall = memoryOf(game);
    const bool resized =
        resizeWindowsOf(plain.pid(), kLargeW, kLargeH) && resizeWindowsOf(game.pid(), kLargeW, kLargeH);
    std::this_thread::sleep_for(std::chrono::duration<double>(kAfterResizeSec));
    const Memory plainLarge = memoryOf(plain), gameLarge = memoryOf(game);
    const bool stillRunning = !game.hasEnded() && !plain.hasEnded();
    game.stop();
    plain.stop();
    if (!stillRunning || plainSmall.rssKb <= 0 || gameSmall.rssKb <= 0 || plainLarge.rssKb <= 0 ||
        gameLarge.rssKb <= 0) {
        std::fprintf(stderr, "table-rss: a program ended before it was measured\n");
        std::filesystem::remove_all(scratch);
        return 1;
    }
    std::printf("table-rss on Xvfb %s; the game dealt %.1f s after its start\n", server.display().c_str(),
                dealtAfterSec);
    printFigures("at 1138 x 640, 3 s after the first deal", plainSmall, gameSmall);
    if (!resized) {
        std::fprintf(stderr, "table-rss: the windows could not be resized\n");
        std::filesystem::remove_all(scratch);
        return 1;
    }
    printFigures("at 3840 x 2160, 4 s after the resize", plainLarge, gameLarge);

    // A window's computer seats read the wall clock, so the seed's early rocket does not come every time.
    long rocketKb = -1;
    for (int attempt = 0; attempt < kRocketAttempts && rocketKb <= 0; ++attempt) {
        std::filesystem::remove_all(scratch + "/rocket-profile");
        std::filesystem::remove(scratch + "/rocket.jsonl");
        rocketKb = rocketPeakKb(program, scratch);
    }
    std::filesystem::remove_all(scratch);
    if (rocketKb <= 0) {
        std::fprintf(stderr, "table-rss: the rocket run did not show a rocket at 3840 x 2160\n");
        return 1;
    }
    std::printf("a rocket at 3840 x 2160 (seed %s)\n", kRocketSeed);
    std::printf("  tolvane's peak:       %7.1f MB   ratio %.2f to the plain renderer's RSS\n", rocketKb / 1024.0,
                static_cast<double>(rocketKb) / static_cast<double>(plainLarge.rssKb));
    return 0;
}
