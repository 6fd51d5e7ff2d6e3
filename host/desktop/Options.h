#pragma once
// The command line of `tolvane`. Every option is checked as it is read: a
// number must fill its token and lie in range, a file to be written must be
// writable, and anything unknown is refused, so a typo never runs as some
// other game. Bad options give one line on standard error and exit code 2.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool autoplay = false;
    int rounds = 1;
    std::optional<long> seed;       // the one srand48 seed; default: 1 for autoplay, else the time
    bool humanByButtons = false;    // --human buttons (else timeout)
    std::optional<int> difficulty;  // --difficulty: the computer level for this run (keys::aiLevel's values)
    std::optional<int> coins;       // the balance the run starts with
    std::string journalPath;
    std::string profileDir;            // empty: headless runs keep the profile in memory
    std::optional<int64_t> startTime;  // virtual clock start (headless)
    int frameWidth = 1138, frameHeight = 640;
    std::string screenshotPath;
    double screenshotAtSec = 0;
    std::string ads = "ready";
    std::string assetsDir;
    bool verbose = false;      // debug lines on standard error too (else warnings and errors only)
    bool checkRedraw = false;  // compare every partial redraw with a whole one; report and fail on a difference
    bool help = false;
    bool version = false;
};

// Reads argv into options; false with a one-line reason in error when something is wrong.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

// The text of --help.
const char* usageText();
