/*
 * Turns the command line into Options by looking each argument up in two tables: plain switches,
 * and options whose next argument is their value. A reader checks its value and stores it, or
 * leaves a one-line message in error, which ends the parse. Rules that tie options together run
 * after the loop, because arguments may come in any order. The rule about autoplay without a turn
 * clock is a function of its own that takes the clock as a parameter, so it can also be asked
 * about a clock that did not come from the command line.
 */
#include "Options.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include <unistd.h>

#include "base/ArgumentSplit.h"
#include "base/NumberParse.h"
#include "plugins/LocalServices.h"
#include "profile/ProfileKeys.h"

using namespace tolvane::game;

namespace {

// Far beyond any run anyone waits for, small enough that a typo is caught.
constexpr int64_t kMaxRounds = 100'000'000;
// Virtual time up to the year 9999, the last the local calendar arithmetic is meant for.
constexpr int64_t kMaxStartTime = 253'402'300'799;
// These two bound width and height alike, and the --size message prints them, so a change here
// reaches the message by itself.
constexpr int kMinFrameSide = 64;
constexpr int kMaxFrameSide = 8192;
// A program's limit for one decision: long enough for any search, short enough that a typo is caught.
constexpr double kMaxBotTimeSec = 600;
// A day of virtual time: later than any round needs.
constexpr double kMaxScreenshotAtSec = 86'400;

// True when the run will be able to write path, checked without creating anything: a refused
// command line leaves no file behind.
bool writable(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    if (std::filesystem::is_directory(file, error)) return false;
    // An existing file needs write permission itself; its folder's permissions matter only for a
    // file still to be made, which is the case below.
    if (std::filesystem::exists(file, error)) return ::access(path.c_str(), W_OK) == 0;
    // A bare name such as "out.png" has no parent path, and an empty path would not pass as a
    // directory, so the working directory stands in for it.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

// Splits at the first x, so "1138x640" gives 1138 and 640, while "800x" leaves an empty height to
// be parsed. width and height are written only when both sides are good, so a refused size leaves
// the defaults alone.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = tolvane::parseWholeNumber(std::string_view(text).substr(0, x), kMinFrameSide, kMaxFrameSide);
    const auto h = tolvane::parseWholeNumber(std::string_view(text).substr(x + 1), kMinFrameSide, kMaxFrameSide);
    if (!w || !h) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

// error must be empty on entry: without --clock nothing resets it on the way to the end, and the
// result is whether it is still empty. After a refusal options may be partly filled, since each
// reader stores its value as soon as it passes.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    using Reader = std::function<bool(const std::string& value)>;
    // Makes a reader for a whole number from min to max. It keeps a reference to out, so out must
    // outlive the reader; name is kept as a bare pointer, which suits the string literals passed
    // here.
    auto whole = [&error](const char* name, int64_t min, int64_t max, auto& out) -> Reader {
        return [&error, name, min, max, &out](const std::string& value) {
            const auto number = tolvane::parseWholeNumber(value, min, max);
            if (!number) {
                error = std::string(name) + " wants a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not \"" + value + "\"";
                return false;
            }
            // The range check comes first because this cast may narrow from 64 bits: max has to
            // fit the type of out, as INT_MAX does for coins and 100,000,000 does for an int round
            // number.
            out = static_cast<std::remove_reference_t<decltype(out)>>(*number);
            return true;
        };
    };
    // Makes a reader for a path to be written. With mustBeWritable false only an empty value is
    // refused here, as for the sound files, whose real test is opening them, and for the profile
    // folder.
    auto path = [&error](const char* name, std::string& out, bool mustBeWritable) -> Reader {
        return [&error, name, &out, mustBeWritable](const std::string& value) {
            if (value.empty() || (mustBeWritable && !writable(value))) {
                error = std::string(name) + ": cannot write \"" + value + "\"";
                return false;
            }
            out = value;
            return true;
        };
    };
    // Plain numbers for whole to write into, since the fields they feed are optionals. The field
    // is assigned only after the check passes, so an option that was not given stays
    // distinguishable from one given as 0.
    long seed = 0;
    int coins = 0;
    int64_t start = 0;
    const std::map<std::string, Reader> valued = {
        {"--rounds", whole("--rounds", 1, kMaxRounds, options.rounds)},
        {"--seed",
         [&](const std::string& v) {
             // Builds the reader and runs it at once. The comma expression stores the seed only
             // after success and then yields true, so the assigned value cannot decide the result:
             // a seed of 0 is accepted.
             return whole("--seed", LONG_MIN, LONG_MAX, seed)(v) && (options.seed = seed, true);
         }},
        {"--coins",
         [&](const std::string& v) { return whole("--coins", 0, INT_MAX, coins)(v) && (options.coins = coins, true); }},
        {"--start-time",
         [&](const std::string& v) {
             return whole("--start-time", 0, kMaxStartTime, start)(v) && (options.startTime = start, true);
         }},
        {"--human",
         [&](const std::string& v) {
             if (v != "timeout" && v != "buttons" && v != "hosting") {
                 error = "--human wants timeout, buttons or hosting, not \"" + v + "\"";
                 return false;
             }
             options.human = v;
             return true;
         }},
        {"--rules",
         [&](const std::string& v) {
             std::string bad;
             options.rules = tolvane::game::rulesFromList(v, &bad);
             if (!options.rules) error = "--rules takes rob, double, show and noshuffle, not \"" + bad + "\"";
             return options.rules.has_value();
         }},
        {"--clock",
         [&](const std::string& v) {
             if (v != "20" && v != "40" && v != "off") {
                 error = "--clock wants 20, 40 or off, not \"" + v + "\"";
                 return false;
             }
             // "off" is stored as 0, which differs from an unset field, the sign that --clock was
             // not given. stoi only ever sees "20" or "40" here.
             options.turnSeconds = v == "off" ? 0 : std::stoi(v);
             return true;
         }},
        {"--lang",
         [&](const std::string& v) {
             options.language = tolvane::game::languageFromCode(v);
             if (!options.language) error = "--lang wants zh or en, not \"" + v + "\"";
             return options.language.has_value();
         }},
        {"--difficulty",
         [&](const std::string& v) {
             const auto level = tolvane::game::levelNamed(v);
             if (!level) {
                 error = "--difficulty wants standard, expert or master, not \"" + v + "\"";
                 return false;
             }
             options.difficulty = static_cast<int>(*level);
             return true;
         }},
        {"--ads",
         [&](const std::string& v) {
             // Parsed only to check the word; the text itself is what options keeps.
             tolvane::AdReadiness readiness;
             if (!tolvane::parseAdReadiness(v, readiness)) {
                 error = "--ads wants ready, none, slow, first or second, not \"" + v + "\"";
                 return false;
             }
             options.ads = v;
             return true;
         }},
        {"--size",
         [&](const std::string& v) {
             if (!parseSize(v, options.frameWidth, options.frameHeight)) {
                 error = "--size wants WIDTHxHEIGHT in pixels, each " + std::to_string(kMinFrameSide) + " to " +
                         std::to_string(kMaxFrameSide) + ", not \"" + v + "\"";
                 return false;
             }
             return true;
         }},
        {"--at",
         [&](const std::string& v) {
             const auto at = tolvane::parseDecimalNumber(v, 0, kMaxScreenshotAtSec);
             if (!at) {
                 // Cast to int for the message because to_string of the double would print
                 // "86400.000000".
                 error = "--at wants seconds from 0 to " + std::to_string(static_cast<int>(kMaxScreenshotAtSec)) +
                         ", not \"" + v + "\"";
                 return false;
             }
             options.screenshotAtSec = *at;
             return true;
         }},
        {"--seat",
         [&](const std::string& v) {
             const auto equals = v.find('=');
             // Everything before the first = is the seat, so "2=bot --x=3" gives seat "2" and the
             // later = stays in the program's arguments. Without any = the whole value lands in
             // seat, and the next test refuses it.
             const std::string seat = v.substr(0, std::min(equals, v.size()));
             if (equals == std::string::npos || (seat != "1" && seat != "2")) {
                 error = "--seat wants 1=PROGRAM or 2=PROGRAM, not \"" + v + "\"";
                 return false;
             }
             std::string why;
             const auto arguments = tolvane::splitArguments(std::string_view(v).substr(equals + 1), &why);
             if (!arguments) {
                 error = "--seat " + seat + ": " + why + " in \"" + v.substr(equals + 1) + "\"";
                 return false;
             }
             // The digit is the index: '2' - '0' is 2. Seat 0 was refused above, so slot 0 stays
             // empty, and two --seat options for different seats add up while a repeat replaces
             // the earlier program.
             options.seatPrograms[static_cast<std::size_t>(seat[0] - '0')] = *arguments;
             return true;
         }},
        {"--bot-time",
         [&](const std::string& v) {
             const auto limit = tolvane::parseDecimalNumber(v, 0.01, kMaxBotTimeSec);
             if (!limit) {
                 error = "--bot-time wants seconds from 0.01 to " + std::to_string(static_cast<int>(kMaxBotTimeSec)) +
                         ", not \"" + v + "\"";
                 return false;
             }
             options.botTimeSec = *limit;
             return true;
         }},
        {"--journal", path("--journal", options.journalPath, true)},
        {"--export-rounds", path("--export-rounds", options.exportPath, true)},
        {"--replay",
         [&](const std::string& v) {
             // The folder test is needed because access grants R_OK on a readable directory too.
             if (v.empty() || ::access(v.c_str(), R_OK) != 0 || std::filesystem::is_directory(v)) {
                 error = "--replay: cannot read \"" + v + "\"";
                 return false;
             }
             options.replayPath = v;
             return true;
         }},
        {"--round",
         [&](const std::string& v) {
             int round = 0;
             return whole("--round", 1, kMaxRounds, round)(v) && (options.replayRound = round, true);
         }},
        {"--audio-log", path("--audio-log", options.audioLogPath, false)},
        {"--audio-out", path("--audio-out", options.audioOutPath, false)},
        {"--screenshot", path("--screenshot", options.screenshotPath, true)},
        {"--profile", path("--profile", options.profileDir, false)},
        {"--assets",
         [&](const std::string& v) {
             if (!std::filesystem::is_directory(v)) {
                 error = "--assets: \"" + v + "\" is not a folder";
                 return false;
             }
             // Resolved against the working directory of this moment, so a relative folder keeps
             // its meaning if the directory changes later.
             options.assetsDir = std::filesystem::absolute(v).string();
             return true;
         }},
    };
    // Switches take no value and do not stop the parse: --help followed by an unknown option is
    // still refused.
    const std::map<std::string, bool*> flags = {
        {"--headless", &options.headless}, {"--autoplay", &options.autoplay}, {"--verbose", &options.verbose},
        {"--help", &options.help},         {"--version", &options.version},   {"--check-redraw", &options.checkRedraw},
    };
    // Remembered separately because screenshotAtSec is 0 by default and "--at 0" is a legal
    // request, so the field cannot tell whether --at was given.
    bool sawAt = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (const auto flag = flags.find(option); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        const auto reader = valued.find(option);
        if (reader == valued.end()) {
            error = "unknown option \"" + option + "\" (see --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is taken as the value even if it starts with a dash, so "--seed -5"
        // hands "-5" to the reader. The increment keeps the loop from reading it again as an
        // option. A single-valued option given twice keeps the last value.
        if (!reader->second(argv[++i])) return false;
        sawAt = sawAt || option == "--at";
    }
    if (!options.screenshotPath.empty() && !sawAt) {
        error = "--screenshot needs --at SECONDS";
        return false;
    }
    if (sawAt && options.screenshotPath.empty()) {
        error = "--at needs --screenshot FILE";
        return false;
    }
    if (options.replayRound && options.replayPath.empty()) {
        error = "--round needs --replay FILE";
        return false;
    }
    if (!options.replayPath.empty() && (options.autoplay || !options.exportPath.empty())) {
        error = "--replay plays a kept round; it does not go with --autoplay or --export-rounds";
        return false;
    }
    // Asked only when --clock was given; otherwise the turn clock comes from the profile, which is
    // not read here.
    if (options.turnSeconds) error = timeoutWithoutClock(options, *options.turnSeconds);
    return error.empty();
}

// All three conditions must hold for a refusal. As human is "timeout" by default, "--autoplay
// --clock off" alone is refused, while adding "--human buttons" makes it pass.
std::string timeoutWithoutClock(const Options& options, int turnSeconds) {
    if (!options.autoplay || options.human != "timeout" || turnSeconds != 0) return {};
    return "--human timeout plays by the turn clock's timeouts, and this run has no clock (--clock off or the "
           "profile's 计时 关闭): use --human buttons or hosting";
}

// A raw string, so quotes and line breaks print as typed; a closing parenthesis directly followed
// by a double quote would end it early. Defaults and limits are written out by hand, such as
// 1138x640 and 2147483647 coins, so they must be changed along with Options and the checks above.
const char* usageText() {
    return R"(usage: tolvane [options]

Tolvane: Dou Di Zhu (Fight the Landlord) against two computer seats.
Without options it opens the game in a window; play with the mouse.
Keys at the table: the arrows move a cursor over the hand and raise or lower
its card, Enter plays, Space passes (or raises the card under the cursor),
H hints, R re-selects, 0-3 bid, T hosting, Tab and Enter reach a panel's
buttons, Escape closes the topmost panel, F11 or Alt+Enter fullscreen.

  --headless              run without a window, in virtual time
  --autoplay              the computer logic plays the human's seat too
  --rounds N              rounds to autoplay (default 1), then exit
  --seed S                the one random seed of the run (autoplay default 1)
  --human timeout|buttons|hosting  how the autoplay plays the human's seat: by the
                          clock's timeout, by tapping the buttons, or by pressing 托管
                          at its first turn so hosting plays every round (default timeout)
  --rules LIST            the rules of play for this run, a comma-separated list of rob
                          (call and rob the landlord), double (doubling), show (show
                          cards) and noshuffle (default: the profile's choices)
  --clock 20|40|off       the human's turn clock in seconds, or none (default: the
                          profile's, 20 on a fresh profile); --human timeout needs one
  --difficulty standard|expert|master  the computer seats' level for this run (default: the
                          profile's, standard on a fresh profile)
  --seat N=PROGRAM        an outside program plays computer seat N (1 or 2) over the seat
                          protocol (docs/bot-protocol.md); PROGRAM is split into words as a
                          shell would, quotes and backslashes honoured, and run with no shell
  --bot-time SEC          a program's time limit for one decision in real seconds (default 3)
  --lang zh|en            the language of the texts and pictures for this run (default: the
                          profile's, 中文 on a fresh profile); the journal is not translated
  --coins C               start with C coins (0 to 2147483647)
  --journal FILE          write the round journal (one JSON line per event)
  --replay FILE           replay a round of a journal (a --journal file or exported rounds):
                          every hand face up, nothing paid or saved; Space plays or pauses,
                          the arrows step a move, Home and End go to either end
  --round R               the round of --replay FILE to replay (default: the last)
  --export-rounds FILE    write the rounds the profile keeps (the last 200) as a journal,
                          oldest first, numbered 1 to N, and exit
  --audio-log FILE        write the sounds started and stopped (one JSON line each)
  --audio-out FILE.wav    write the mix as it sounded (16-bit stereo 44.1 kHz WAV)
  --profile DIR           keep the profile in DIR (headless default: in memory)
  --start-time SECONDS    headless clock start, Unix seconds (default 2027-01-04 10:00 UTC)
  --size WxH              headless frame size in pixels (default 1138x640)
  --screenshot FILE       save the frame at --at SECONDS as a PNG
  --at SECONDS            when to save the screenshot
  --ads MODE              ad networks: ready, none, slow, first or second (default ready)
  --assets DIR            the content tree (default: found next to the program)
  --verbose               also print the debug lines (default: warnings and errors only)
  --check-redraw          draw every changed frame twice, in part and whole, compare the
                          pixels, print what differed at the end and exit 1 if any did
  --help                  this text
  --version               the version
)";
}
