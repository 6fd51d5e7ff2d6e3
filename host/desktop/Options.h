#pragma once
// The command line of `tolvane`. Every option is checked as it is read: a
// number must fill its token and lie in range, a file to be written must be
// writable, and anything unknown is refused, so a typo never runs as some
// other game. Bad options give one line on standard error and exit code 2.
// The sound files (--audio-log, --audio-out) are opened when the run starts
// instead, so that one that cannot be written is named with the system's
// reason (AudioFiles.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "JournalRead.h"
#include "Language.h"
#include "RoundRules.h"

struct Options {
    bool headless = false;
    bool autoplay = false;
    int rounds = 1;
    std::optional<long> seed;       // the one srand48 seed; default: 1 for autoplay, else the time
    std::string human = "timeout";  // --human: how the autoplay plays the human's seat (timeout, buttons, hosting)
    std::optional<int> difficulty;  // --difficulty: the computer level for this run (keys::aiLevel's values)
    std::optional<tolvane::game::RoundRules> rules;  // --rules: the rules of play for this run
    std::optional<int> turnSeconds;                  // --clock: the human's turn clock, 0 for none
    std::optional<int> coins;                        // the balance the run starts with
    // --seat N=PROGRAM: an outside program's argument list at computer seat N (docs/bot-protocol.md)
    std::array<std::vector<std::string>, 3> seatPrograms;
    double botTimeSec = 3;  // --bot-time: a program's time limit for one decision, in real seconds
    std::optional<tolvane::game::Language> language;  // --lang: the texts' and pictures' language for this run
    std::string journalPath;
    std::string replayPath;          // --replay: a journal (or an exported round) whose round is replayed
    std::optional<int> replayRound;  // --round: the round's number in it (default: the last)
    std::string exportPath;          // --export-rounds: the kept rounds written as a journal, then exit
    std::optional<tolvane::game::JournalRound> replay;  // the round of --replay, read before the run
    std::string audioLogPath;          // --audio-log: the sounds started and stopped, one JSON line each
    std::string audioOutPath;          // --audio-out: the mix as a WAV file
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
// An autoplay that plays the human's seat by its timeouts on a run with no turn clock would never
// end a round: its refusal (empty when the run can play).
std::string timeoutWithoutClock(const Options& options, int turnSeconds);
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

// The text of --help.
const char* usageText();
