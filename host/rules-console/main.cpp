// tolvane-rules: the rules console on standard input, the self-play bench, the duel or the match of two levels.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>

#include "CardList.h"
#include "Duel.h"
#include "Match.h"
#include "Protocol.h"
#include "SelfPlay.h"
#include "base/NumberParse.h"

namespace {

using tolvane::console::ProtocolError;

constexpr int kRunFailed = 1;  // a runaway bench round or duel game, or output or a journal that could not be written
constexpr int kUsageError = 2;

// Flushes both output streams; false (after one line on standard error) when
// the output could not be written, so that a full disk or a closed pipe is
// never reported as success.
bool outputWritten() {
    std::cout.flush();
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    if (!written) std::cerr << "tolvane-rules: cannot write to standard output\n";
    return written;
}

// The longest command line read; a command is a few hundred bytes, and an endless line must not fill the memory.
constexpr std::streamsize kMaxLineBytes = 64 * 1024;

enum class LineRead { Line, TooLong, End };

// Reads one line into line, holding at most kMaxLineBytes; a longer line is skipped up to its newline.
LineRead readLine(std::istream& in, std::string& line) {
    line.resize(static_cast<size_t>(kMaxLineBytes) + 1);
    in.getline(line.data(), kMaxLineBytes + 1);
    const std::streamsize got = in.gcount();
    if (in.fail() && !in.eof() && got == kMaxLineBytes) {
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return LineRead::TooLong;
    }
    if (got == 0 && !in) return LineRead::End;
    // gcount counts the newline that getline took out.
    line.resize(static_cast<size_t>(got) - (in.eof() ? 0 : 1));
    in.clear(in.eof() ? std::ios::eofbit : std::ios::goodbit);
    return LineRead::Line;
}

int runConsole() {
    std::string line;
    for (LineRead read; (read = readLine(std::cin, line)) != LineRead::End;) {
        if (read == LineRead::TooLong) {
            std::cout << "error: the line is longer than " << kMaxLineBytes << " bytes; skipped\n";
        } else {
            std::cout << tolvane::console::answer(line) << '\n';
        }
        if (!outputWritten()) return kRunFailed;  // flushed: a driver waits for each line
    }
    return 0;
}

// The whole token as a number in [min, max]; a usage error naming the argument otherwise.
int benchArgument(const char* token, const char* what, int min, int max) {
    const auto value = tolvane::parseWholeNumber(token, min, max);
    if (!value) {
        throw ProtocolError(std::string(what) + " must be a whole number " + std::to_string(min) + ".." +
                            std::to_string(max) + ", got '" + token + "'");
    }
    return static_cast<int>(*value);
}

int runBench(int argc, char** argv) {
    tolvane::console::SelfPlayDef def;
    if (argc > 4) throw ProtocolError("bench takes at most ROUNDS and SEED");
    if (argc > 2) def.rounds = benchArgument(argv[2], "ROUNDS", 0, 100000000);
    if (argc > 3) def.seed = benchArgument(argv[3], "SEED", 0, 2147483647);

    // Real elapsed time for the speed figure only; the rules see the simulated clock.
    const auto start = std::chrono::steady_clock::now();
    const tolvane::console::SelfPlayResult result = tolvane::console::runSelfPlay(def);
    const double elapsedSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.fault.empty()) {
        std::cerr << "tolvane-rules bench: " << result.fault << '\n';
        return kRunFailed;
    }
    std::printf("rounds: %d\n", result.rounds);
    std::printf("decisions: %lld\n", static_cast<long long>(result.decisions));
    std::printf("landlord wins: %d\n", result.landlordWins);
    std::printf("signature: 0x%016llx\n", static_cast<unsigned long long>(result.signature));
    std::printf("decisions per second: %.0f\n",
                elapsedSec > 0 ? static_cast<double>(result.decisions) / elapsedSec : 0.0);
    return outputWritten() ? 0 : kRunFailed;
}

tolvane::console::SeatLevel levelArgument(const char* option, const std::string& value) {
    if (const auto level = tolvane::console::levelNamed(value)) return *level;
    throw ProtocolError(std::string(option) + " must be standard, expert or master, got '" + value + "'");
}

bool onOffArgument(const char* option, const std::string& value) {
    if (value == "on") return true;
    if (value == "off") return false;
    throw ProtocolError(std::string(option) + " must be on or off, got '" + value + "'");
}

// The options the duel and the match share; `command` names the one being read in messages.
struct LevelRunOptions {
    int deals = 10000;
    long seed = 1;
    tolvane::console::SeatLevel a = tolvane::console::SeatLevel::Expert;
    tolvane::console::SeatLevel b = tolvane::console::SeatLevel::Standard;
    int threads = 0;
    tolvane::console::LevelBudgets budgets;
    std::string journalPath;
};

LevelRunOptions levelRunOptions(const char* command, int argc, char** argv, LevelRunOptions options) {
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) throw ProtocolError(std::string(command) + " option " + option + " needs a value");
        const char* value = argv[i + 1];
        tolvane::game::master::MasterDef& master = options.budgets.master;
        if (option == "--deals") {
            options.deals = benchArgument(value, "--deals", 1, 10000000);
        } else if (option == "--seed") {
            options.seed = benchArgument(value, "--seed", 0, 2147483647);
        } else if (option == "--a") {
            options.a = levelArgument("--a", value);
        } else if (option == "--b") {
            options.b = levelArgument("--b", value);
        } else if (option == "--journal") {
            options.journalPath = value;
        } else if (option == "--threads") {
            options.threads = benchArgument(value, "--threads", 1, 1024);
        } else if (option == "--playouts") {
            options.budgets.expert.playouts = benchArgument(value, "--playouts", 1, 1000000);
        } else if (option == "--master-playouts") {
            master.race.playouts = benchArgument(value, "--master-playouts", 1, 1000000);
        } else if (option == "--master-endgame") {
            master.endgameCards = benchArgument(value, "--master-endgame", 0, 54);
        } else if (option == "--master-objective") {
            if (std::string(value) != "wins" && std::string(value) != "points") {
                throw ProtocolError("--master-objective must be wins or points, got '" + std::string(value) + "'");
            }
            master.racesForWins = std::string(value) == "wins";
        } else if (option == "--master-inference") {
            master.inference.weighs = onOffArgument("--master-inference", value);
        } else {
            throw ProtocolError("unknown " + std::string(command) + " option '" + option + "' (try --help)");
        }
    }
    return options;
}

// Opens the journal a run asked for (null when none); false after a line on standard error when it cannot.
bool openJournal(const char* command, const std::string& path, std::FILE*& journal) {
    journal = nullptr;
    if (path.empty()) return true;
    journal = std::fopen(path.c_str(), "w");
    if (!journal) std::cerr << "tolvane-rules " << command << ": cannot write the journal " << path << '\n';
    return journal != nullptr;
}

// Closes the journal; false after a line on standard error when it was not all written.
bool closeJournal(const char* command, const std::string& path, std::FILE* journal) {
    if (!journal) return true;
    const bool written = std::fflush(journal) == 0 && !std::ferror(journal);
    const bool closed = std::fclose(journal) == 0;
    if (!written || !closed) std::cerr << "tolvane-rules " << command << ": cannot write the journal " << path << '\n';
    return written && closed;
}

int runDuel(int argc, char** argv) {
    const LevelRunOptions options = levelRunOptions("duel", argc, argv, {});
    tolvane::console::DuelDef def;
    def.deals = options.deals;
    def.seed = options.seed;
    def.a = options.a;
    def.b = options.b;
    def.threads = options.threads;
    def.budgets = options.budgets;
    if (!openJournal("duel", options.journalPath, def.journal)) return kRunFailed;
    const tolvane::console::DuelResult result = tolvane::console::runDuel(def);
    const bool journalWritten = closeJournal("duel", options.journalPath, def.journal);
    if (!result.fault.empty()) {
        std::cerr << "tolvane-rules duel: " << result.fault << '\n';
        return kRunFailed;
    }
    if (!journalWritten) return kRunFailed;
    std::printf("games: %d\n", result.games);
    std::printf("a win rate: %.4f ± %.4f\n", result.winRate, result.interval);
    std::printf("a mean score: %.4f\n", result.meanScore);
    std::printf("a as landlord: %.4f\n", result.asLandlord);
    std::printf("a as farmers: %.4f\n", result.asFarmers);
    std::printf("a decision ms p50: %.2f p99: %.2f\n", result.p50Ms, result.p99Ms);
    std::printf("signature: 0x%016llx\n", static_cast<unsigned long long>(result.signature));
    return outputWritten() ? 0 : kRunFailed;
}

int runMatch(int argc, char** argv) {
    LevelRunOptions defaults;
    defaults.a = tolvane::console::SeatLevel::Master;
    const LevelRunOptions options = levelRunOptions("match", argc, argv, defaults);
    tolvane::console::MatchDef def;
    def.deals = options.deals;
    def.seed = options.seed;
    def.a = options.a;
    def.b = options.b;
    def.threads = options.threads;
    def.budgets = options.budgets;
    if (!openJournal("match", options.journalPath, def.journal)) return kRunFailed;
    const tolvane::console::MatchResult result = tolvane::console::runMatch(def);
    const bool journalWritten = closeJournal("match", options.journalPath, def.journal);
    if (!result.fault.empty()) {
        std::cerr << "tolvane-rules match: " << result.fault << '\n';
        return kRunFailed;
    }
    if (!journalWritten) return kRunFailed;
    std::printf("games: %d\n", result.games);
    std::printf("a mean points per game: %.4f ± %.4f\n", result.meanPoints, result.interval);
    std::printf("a landlord share: %.4f\n", result.landlordShare);
    std::printf("a win rate as landlord: %.4f\n", result.winAsLandlord);
    std::printf("a win rate as farmer: %.4f\n", result.winAsFarmer);
    std::printf("a decision ms p50: %.2f p99: %.2f\n", result.p50Ms, result.p99Ms);
    std::printf("signature: 0x%016llx\n", static_cast<unsigned long long>(result.signature));
    return outputWritten() ? 0 : kRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode.empty()) return runConsole();
        if (mode == "--help" || mode == "-h") {
            std::cout << tolvane::console::protocolHelp();
            return outputWritten() ? 0 : kRunFailed;
        }
        if (mode == "bench") return runBench(argc, argv);
        if (mode == "duel") return runDuel(argc, argv);
        if (mode == "match") return runMatch(argc, argv);
        std::cerr << "tolvane-rules: unknown option '" << mode << "' (try --help)\n";
    } catch (const ProtocolError& error) {
        std::cerr << "tolvane-rules: " << error.what() << '\n';
    }
    return kUsageError;
}
