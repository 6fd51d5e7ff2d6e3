// tolvane-rules: the rules console on standard input, the self-play bench, the duel or the match of two levels.
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "BotCommand.h"
#include "CardList.h"
#include "Duel.h"
#include "Match.h"
#include "OutputFileRule.h"
#include "Protocol.h"
#include "ReviewCommand.h"
#include "RoundRules.h"
#include "RunReports.h"
#include "SelfPlay.h"
#include "Shard.h"
#include "ShardMerge.h"
#include "ShardSummary.h"
#include "base/ArgumentSplit.h"
#include "base/NumberParse.h"
#include "base/OutputFile.h"
#include "base/ProfileNames.h"
#include "process/ChildProcess.h"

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
    // --rules LIST may stand anywhere; the rest are ROUNDS and SEED in that order.
    std::vector<const char*> numbers;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--shard" || std::string(argv[i]) == "--summary") {
            throw ProtocolError("bench is not sharded: its rounds draw from one random stream");
        }
        if (std::string(argv[i]) != "--rules") {
            numbers.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) throw ProtocolError("--rules needs a list of rob, double, show and noshuffle");
        std::string bad;
        const auto rules = tolvane::game::rulesFromList(argv[++i], &bad);
        if (!rules) throw ProtocolError("--rules takes rob, double, show and noshuffle, not '" + bad + "'");
        def.rules = *rules;
    }
    if (numbers.size() > 2) throw ProtocolError("bench takes at most ROUNDS and SEED");
    if (!numbers.empty()) def.rounds = benchArgument(numbers[0], "ROUNDS", 0, 100000000);
    if (numbers.size() > 1) def.seed = benchArgument(numbers[1], "SEED", 0, 2147483647);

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

tolvane::game::ComputerLevel levelArgument(const char* option, const std::string& value) {
    if (const auto level = tolvane::game::levelNamed(value)) return *level;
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
    tolvane::game::ComputerLevel a = tolvane::game::ComputerLevel::Expert;
    tolvane::game::ComputerLevel b = tolvane::game::ComputerLevel::Standard;
    int threads = 0;
    tolvane::console::LevelBudgets budgets;
    std::string journalPath;
    tolvane::console::Shard shard;
    std::string summaryPath;
    tolvane::console::ProgramSeats programs;
    tolvane::game::RoundRules rules;  // the match's only
};

// A side's value: a level's name, or cmd:PROGRAM for an outside program (the standard level stands in after
// its faults), PROGRAM split as a shell would split it, with no shell run.
void readSide(const char* option, const std::string& value, tolvane::game::ComputerLevel& level,
              std::vector<std::string>& program) {
    if (!value.starts_with("cmd:")) {
        level = levelArgument(option, value);
        return;
    }
    std::string why;
    const auto arguments = tolvane::splitArguments(std::string_view(value).substr(4), &why);
    if (!arguments) throw ProtocolError(std::string(option) + " " + value + ": " + why);
    level = tolvane::game::ComputerLevel::Standard;
    program = *arguments;
}

// The match's --rules: every variant but no shuffle, whose deals hang on the game before.
tolvane::game::RoundRules matchRulesArgument(const std::string& list) {
    std::string bad;
    const auto rules = tolvane::game::rulesFromList(list, &bad);
    if (!rules) throw ProtocolError("match --rules takes rob, double and show, not '" + bad + "'");
    if (rules->noShuffle) throw ProtocolError("match --rules cannot take noshuffle: every deal is dealt afresh");
    return *rules;
}

LevelRunOptions levelRunOptions(const char* command, int argc, char** argv, LevelRunOptions options) {
    tolvane::game::master::MasterDef& master = options.budgets.master;
    std::map<std::string, std::function<void(const std::string&)>> readers = {
        {"--deals", [&](const std::string& v) { options.deals = benchArgument(v.c_str(), "--deals", 1, 10000000); }},
        {"--seed", [&](const std::string& v) { options.seed = benchArgument(v.c_str(), "--seed", 0, 2147483647); }},
        {"--a", [&](const std::string& v) { readSide("--a", v, options.a, options.programs.a); }},
        {"--b", [&](const std::string& v) { readSide("--b", v, options.b, options.programs.b); }},
        {"--bot-time",
         [&](const std::string& v) {
             const auto limit = tolvane::parseDecimalNumber(v, 0.01, 600);
             if (!limit) throw ProtocolError("--bot-time must be seconds from 0.01 to 600, got '" + v + "'");
             options.programs.decisionSec = *limit;
         }},
        {"--journal", [&](const std::string& v) { options.journalPath = v; }},
        {"--shard",
         [&](const std::string& v) {
             const auto shard = tolvane::console::shardNamed(v);
             if (!shard)
                 throw ProtocolError("--shard must be K/N, whole numbers with N >= 1 and K < N, got '" + v + "'");
             options.shard = *shard;
         }},
        {"--summary", [&](const std::string& v) { options.summaryPath = v; }},
        {"--threads", [&](const std::string& v) { options.threads = benchArgument(v.c_str(), "--threads", 1, 1024); }},
        {"--playouts",
         [&](const std::string& v) {
             options.budgets.expert.playouts = benchArgument(v.c_str(), "--playouts", 1, 1000000);
         }},
        {"--master-playouts",
         [&](const std::string& v) {
             master.race.playouts = benchArgument(v.c_str(), "--master-playouts", 1, 1000000);
         }},
        {"--master-endgame",
         [&](const std::string& v) { master.endgameCards = benchArgument(v.c_str(), "--master-endgame", 0, 54); }},
        {"--master-objective",
         [&](const std::string& v) {
             if (v != "wins" && v != "points") {
                 throw ProtocolError("--master-objective must be wins or points, got '" + v + "'");
             }
             master.racesForWins = v == "wins";
         }},
        {"--master-inference",
         [&](const std::string& v) { master.inference.weighs = onOffArgument("--master-inference", v); }},
    };
    if (std::string_view(command) == "match") {
        readers["--rules"] = [&](const std::string& v) { options.rules = matchRulesArgument(v); };
    }
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        const auto reader = readers.find(option);
        if (reader == readers.end()) {
            throw ProtocolError("unknown " + std::string(command) + " option '" + option + "' (try --help)");
        }
        if (i + 1 >= argc) throw ProtocolError(std::string(command) + " option " + option + " needs a value");
        reader->second(argv[i + 1]);
    }
    // Refused before any game is played, by the rule the game follows for its own journal.
    if (!options.journalPath.empty()) {
        const std::string refused =
            tolvane::output_files::refusal("--journal", options.journalPath, tolvane::defaultProfileDirectory(),
                                           tolvane::output_files::OutputKind::Journal);
        if (!refused.empty()) throw ProtocolError(refused);
    }
    if (!options.summaryPath.empty()) {
        const std::string refused =
            tolvane::output_files::refusal("--summary", options.summaryPath, tolvane::defaultProfileDirectory(),
                                           tolvane::output_files::OutputKind::Other);
        if (!refused.empty()) throw ProtocolError(refused);
        if (!options.journalPath.empty() &&
            tolvane::output_files::nameOneFile(options.journalPath, options.summaryPath)) {
            throw ProtocolError("--summary and --journal name one file");
        }
    }
    return options;
}

// One line for a file the run was asked to write and could not; the run's exit code.
int cannotWrite(const std::string& path, const std::string& reason) {
    std::cerr << "tolvane-rules: cannot write " << path << ": " << reason << '\n';
    return kRunFailed;
}

// Plays a run (the duel or the match) into the journal and the summary its options name, if any: the exit
// code, and the report printed only when the run and both files went through. Both files are opened before
// the first game, so a path that cannot be written fails at once rather than after the run.
template <typename Run, typename Report>
int runWithFiles(const char* command, const LevelRunOptions& options, Run run, Report report) {
    std::optional<tolvane::OutputFile> journal;
    if (!options.journalPath.empty()) {
        journal.emplace(options.journalPath);
        if (!journal->file()) return cannotWrite(options.journalPath, journal->finish());
    }
    std::optional<tolvane::OutputFile> summary;
    if (!options.summaryPath.empty()) {
        summary.emplace(options.summaryPath);
        if (!summary->file()) return cannotWrite(options.summaryPath, summary->finish());
    }
    tolvane::console::RunRecord record;
    const auto result = run(journal ? journal->file() : nullptr, summary ? &record : nullptr);
    const std::string journalFailure = journal ? journal->finish() : std::string();
    // The games' own log is silent (every thread would write to it); the programs' faults are told once here.
    if (result.programFaults > 0) {
        std::cerr << "tolvane-rules " << command << ": the programs faulted " << result.programFaults
                  << " times; the standard level played on for them (the journal's seat lines say where)\n";
    }
    if (!result.fault.empty()) {
        std::cerr << "tolvane-rules " << command << ": " << result.fault << '\n';
        return kRunFailed;
    }
    if (!journalFailure.empty()) return cannotWrite(options.journalPath, journalFailure);
    if (summary) {
        const auto arguments = tolvane::console::levelRunArguments(options.deals, options.seed, options.a, options.b,
                                                                   options.budgets, options.programs, options.rules);
        std::fputs(tolvane::console::summaryText(command, arguments, options.shard, record).c_str(), summary->file());
        const std::string summaryFailure = summary->finish();
        if (!summaryFailure.empty()) return cannotWrite(options.summaryPath, summaryFailure);
    }
    std::fputs(report(result).c_str(), stdout);
    return outputWritten() ? 0 : kRunFailed;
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
    def.shard = options.shard;
    def.programs = options.programs;
    def.programs.start = tolvane::ChildProcess::starter();
    return runWithFiles(
        "duel", options,
        [&def](std::FILE* journal, tolvane::console::RunRecord* record) {
            def.journal = journal;
            def.record = record;
            return tolvane::console::runDuel(def);
        },
        tolvane::console::duelReport);
}

int runMatch(int argc, char** argv) {
    LevelRunOptions defaults;
    defaults.a = tolvane::game::ComputerLevel::Master;
    const LevelRunOptions options = levelRunOptions("match", argc, argv, defaults);
    tolvane::console::MatchDef def;
    def.deals = options.deals;
    def.seed = options.seed;
    def.a = options.a;
    def.b = options.b;
    def.threads = options.threads;
    def.budgets = options.budgets;
    def.shard = options.shard;
    def.rules = options.rules;
    def.programs = options.programs;
    def.programs.rules = options.rules;
    def.programs.start = tolvane::ChildProcess::starter();
    return runWithFiles(
        "match", options,
        [&def](std::FILE* journal, tolvane::console::RunRecord* record) {
            def.journal = journal;
            def.record = record;
            return tolvane::console::runMatch(def);
        },
        tolvane::console::matchReport);
}

// Prints what the unsharded run prints, from its shards' summaries.
int runMerge(int argc, char** argv) {
    if (argc < 3) throw ProtocolError("merge needs the summary files of a run's shards");
    try {
        std::fputs(tolvane::console::mergeSummaries({argv + 2, argv + argc}).c_str(), stdout);
    } catch (const tolvane::console::MergeRefused& refused) {
        throw ProtocolError(std::string("merge: ") + refused.what());
    }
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
        if (mode == "merge") return runMerge(argc, argv);
        if (mode == "review") return tolvane::console::runReview(argc, argv);
        if (mode == "bot") return tolvane::console::runBot(argc, argv, std::cin, std::cout);
        std::cerr << "tolvane-rules: unknown option '" << mode << "' (try --help)\n";
    } catch (const ProtocolError& error) {
        std::cerr << "tolvane-rules: " << error.what() << '\n';
    }
    return kUsageError;
}
