// game-start-to-deal: time from process start to the first round's deal when
// the player presses start at once, on a profile whose daily wheel was
// already collected today (so nothing stands between the start screen and
// the table). The game runs in its window with --autoplay, which taps the
// start button as soon as it is enabled; the time runs to the `deal` line of
// the journal (the table's 0.35 s entry and the 0.5 s cross-fade included).
// In the same runs: process start to the game's first frame, against a plain
// SDL2 program that opens a window and presents once. Medians of several runs.
// Goals: at most 0.9 s to the deal; the first frame within 1.5 times the
// plain window's.
//
// Each run launches the game twice, on a new profile and on one that keeps
// 200 finished rounds with their records (filled once by a headless autoplay
// of 200 rounds), in turns; the goal for the second: within 5 % or 2 ms of the
// first, to the first frame and to the deal.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "TimedRuns.h"
#include "base/Clock.h"
#include "base/NumberParse.h"
#include "profile/ProfileKeys.h"
#include "store/SqliteStore.h"

using namespace tolvane::game;

using namespace tolvane::bench;

namespace {

constexpr int kMaxRuns = 100;
constexpr double kPatienceMs = 20000;

struct Timings {
    double firstFrameMs = -1;
    double dealMs = -1;
};

// A profile whose daily wheel was taken today, in folder: new, or a copy of keeping's (its kept rounds).
void writeCollectedProfile(const std::string& folder, const std::string& keeping) {
    std::filesystem::remove_all(folder);
    if (!keeping.empty()) std::filesystem::copy(keeping, folder);
    std::filesystem::remove(folder + "/profile.lock");
    tolvane::SqliteStoreDef def;
    def.directory = folder;
    tolvane::SqliteStore store(def);
    store.setDouble(keys::loginStamp, static_cast<double>(tolvane::clock::nowSeconds()));
    store.setBool(keys::loginReceived, true);
    store.flush();
}

bool hasDeal(const std::string& journal) {
    std::ifstream in(journal);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().find("\"event\":\"deal\"") != std::string::npos;
}

// A profile keeping 200 rounds: a headless autoplay of 200 rounds on it. False when the run failed.
bool fillKeptRounds(const std::string& program, const std::string& folder) {
    std::filesystem::remove_all(folder);
    const std::string command = "'" + program + "' --headless --autoplay --rounds 200 --human buttons --profile '" +
                                folder + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

Timings gameToDeal(const std::string& program, const std::string& scratch, const std::string& keeping) {
    const std::string profile = scratch + "/profile", journal = scratch + "/journal.jsonl";
    writeCollectedProfile(profile, keeping);
    std::filesystem::remove(journal);
    Timings timings;
    int signal[2];
    if (pipe(signal) != 0) return timings;
    setenv("TOLVANE_FIRST_FRAME_FD", std::to_string(signal[1]).c_str(), 1);
    const auto started = WallClock::now();
    Child game({program, "--autoplay", "--rounds", "1", "--profile", profile, "--journal", journal}, false);
    close(signal[1]);
    if (game.pid() > 0) timings.firstFrameMs = game.msToFirstByte(signal[0]);
    close(signal[0]);
    const auto since = [&] { return std::chrono::duration<double, std::milli>(WallClock::now() - started).count(); };
    while (game.pid() > 0 && since() < kPatienceMs && !game.hasEnded()) {
        if (hasDeal(journal)) {
            timings.dealMs = since();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game.stop();
    return timings;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<TimedRunsOptions> options =
        parseTimedRuns(argc, argv, "game-start-to-deal", 7, kMaxRuns, TOLVANE_GAME_PROGRAM);
    if (!options) return 2;
    const int runs = options->runs;
    const bool insideXvfb = options->insideXvfb;
    const std::string where = chooseDisplay(argc, argv, insideXvfb);
    char scratchPattern[] = "/tmp/tolvane-start-to-deal-XXXXXX";
    if (!mkdtemp(scratchPattern)) return 1;
    const std::string scratch = scratchPattern;
    const std::string keeping = scratch + "/keeping";
    if (!fillKeptRounds(options->game, keeping)) {
        std::fprintf(stderr, "game-start-to-deal: the autoplay that fills a profile with 200 rounds failed\n");
        std::filesystem::remove_all(scratch);
        return 1;
    }
    std::vector<double> plainMs, frameMs, dealMs, keptFrameMs, keptDealMs;
    for (int run = 0; run < runs; ++run) {
        const double plain = plainFirstFrameMs(TOLVANE_PLAIN_PROGRAM);
        // Which profile goes first alternates, so neither gains from what the other left in the caches.
        const bool keptFirst = run % 2 == 1;
        const Timings first = gameToDeal(options->game, scratch, keptFirst ? keeping : "");
        const Timings second = gameToDeal(options->game, scratch, keptFirst ? "" : keeping);
        const Timings& game = keptFirst ? second : first;
        const Timings& kept = keptFirst ? first : second;
        if (plain < 0 || game.firstFrameMs < 0 || game.dealMs < 0 || kept.firstFrameMs < 0 || kept.dealMs < 0) {
            std::fprintf(stderr, "game-start-to-deal: a run did not finish (plain %.1f, frame %.1f, deal %.1f ms)\n",
                         plain, game.firstFrameMs, game.dealMs);
            std::filesystem::remove_all(scratch);
            return 1;
        }
        plainMs.push_back(plain);
        frameMs.push_back(game.firstFrameMs);
        dealMs.push_back(game.dealMs);
        keptFrameMs.push_back(kept.firstFrameMs);
        keptDealMs.push_back(kept.dealMs);
    }
    std::filesystem::remove_all(scratch);
    const double plain = median(plainMs), frame = median(frameMs), deal = median(dealMs);
    const double keptFrame = median(keptFrameMs), keptDeal = median(keptDealMs);
    std::printf("game-start-to-deal on %s, %d runs, medians\n", where.c_str(), runs);
    std::printf("  plain SDL2 window, first frame:   %8.1f ms\n", plain);
    std::printf("  tolvane, first frame:             %8.1f ms   (ratio %.2f; goal: at most 1.5)\n", frame,
                frame / plain);
    std::printf("  tolvane, start pressed to deal:   %8.1f ms   (goal: at most 900, 0.85 s of it transitions)\n", deal);
    std::printf("  200 rounds kept, first frame:     %8.1f ms   (%+.1f ms, %+.1f %%; goal: within 5 %% or 2 ms)\n",
                keptFrame, keptFrame - frame, 100 * (keptFrame - frame) / frame);
    std::printf("  200 rounds kept, to the deal:     %8.1f ms   (%+.1f ms, %+.1f %%; goal: within 5 %% or 2 ms)\n",
                keptDeal, keptDeal - deal, 100 * (keptDeal - deal) / deal);
    return 0;
}
