// table-rss: the memory of the real game at the table against a plain SDL2
// renderer (a window, a renderer, a clear and a present per frame). The game
// runs `tolvane --autoplay` in its window with a fresh profile: it presses
// start, meets the daily wheel, spins, collects and closes it, and deals;
// after the settle time both processes' resident memory (VmRSS) and its peak
// (VmHWM) are read from /proc. The figure is the game's share over the
// plain renderer, which is what the window, the renderer and the libraries
// cost anyway.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "base/NumberParse.h"

using namespace tolvane::bench;

int main(int argc, char** argv) {
    double settleSec = 12;  // table entry ~1 s, the wheel ~8 s, then the deal
    bool insideXvfb = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
            const auto seconds = tolvane::parseDecimalNumber(argv[++i], 1, 600);
            if (!seconds) {
                std::fprintf(stderr, "table-rss: --settle wants seconds from 1 to 600, not '%s'\n", argv[i]);
                return 2;
            }
            settleSec = *seconds;
        } else if (std::strcmp(argv[i], "--inside-xvfb") == 0) {
            insideXvfb = true;
        } else {
            std::fprintf(stderr, "usage: %s [--settle SECONDS]\n", argv[0]);
            return 2;
        }
    }
    const std::string where = chooseDisplay(argc, argv, insideXvfb);
    char scratchPattern[] = "/tmp/tolvane-table-rss-XXXXXX";
    if (!mkdtemp(scratchPattern)) return 1;
    const std::string scratch = scratchPattern;

    Child plain({TOLVANE_PLAIN_RENDERER});
    Child game({TOLVANE_GAME_PROGRAM, "--autoplay", "--rounds", "50", "--seed", "1", "--profile", scratch + "/profile",
                "--journal", scratch + "/journal.jsonl"},
               false);
    if (plain.msToFirstByte() < 0) {
        std::fprintf(stderr, "table-rss: the plain renderer did not start\n");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSec));
    const long plainRss = plain.statusKb("VmRSS:"), plainPeak = plain.statusKb("VmHWM:");
    const long gameRss = game.statusKb("VmRSS:"), gamePeak = game.statusKb("VmHWM:");
    std::string journal;
    if (FILE* f = std::fopen((scratch + "/journal.jsonl").c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, f)) journal += line;
        std::fclose(f);
    }
    game.stop();
    plain.stop();
    std::filesystem::remove_all(scratch);
    if (plainRss <= 0 || gameRss <= 0) {
        std::fprintf(stderr, "table-rss: a program ended before it was measured (plain %ld kB, game %ld kB)\n",
                     plainRss, gameRss);
        return 1;
    }
    const bool atTable = journal.find("\"event\":\"deal\"") != std::string::npos;
    std::printf("table-rss on %s, after %.0f s%s\n", where.c_str(), settleSec,
                atTable ? " (the game has dealt at the table)" : " (the game had NOT dealt yet)");
    std::printf("  plain SDL2 renderer:  RSS %7.1f MB   peak %7.1f MB\n", plainRss / 1024.0, plainPeak / 1024.0);
    std::printf("  tolvane at the table: RSS %7.1f MB   peak %7.1f MB\n", gameRss / 1024.0, gamePeak / 1024.0);
    std::printf("  the game's own share: RSS %7.1f MB   ratio %.2f\n", (gameRss - plainRss) / 1024.0,
                static_cast<double>(gameRss) / static_cast<double>(plainRss));
    return atTable ? 0 : 1;
}
