// tolvane-rules: the rules console on standard input, or the self-play bench.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>

#include "CardList.h"
#include "Protocol.h"
#include "SelfPlay.h"
#include "base/NumberParse.h"

namespace {

using tolvane::console::ProtocolError;

constexpr int kRunFailed = 1;  // a runaway bench round, or output that could not be written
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
        std::cerr << "tolvane-rules: unknown option '" << mode << "' (try --help)\n";
    } catch (const ProtocolError& error) {
        std::cerr << "tolvane-rules: " << error.what() << '\n';
    }
    return kUsageError;
}
