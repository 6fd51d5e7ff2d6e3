// The built tolvane-rules program seen from outside: lines in, lines out,
// exit status, and a bench signature that repeats.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ProgramRun.h"

namespace {

using programtest::ProgramRun;
using programtest::runProgram;

std::string lineStartingWith(const std::string& text, const std::string& prefix) {
    const std::size_t at = text.find(prefix);
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

TEST(ConsoleProgram, AnswersOneLinePerCommandAndGoesOnAfterAnError) {
    const ProgramRun run = runProgram("", "type 0 1 2\nnonsense\ncompare 3 2 1 0 | 47 46\n");
    EXPECT_EQ(run.out, "3 3\nerror: unknown command 'nonsense'\n1\n");
    EXPECT_EQ(run.status, 0);
}

// A line past the console's cap gets one error answer and is skipped to its
// newline; the lines around it are answered as usual.
TEST(ConsoleProgram, ALineOverTheCapIsOneErrorAndTheNextLineIsAnswered) {
    const std::string cap(64 * 1024, ' ');
    const struct {
        const char* what;
        std::string input;
        std::string out;
    } cases[] = {
        {"a line of exactly the cap", "type 0" + cap.substr(6) + "\ntype 1\n", "1 3\n1 3\n"},
        {"a line one byte over", "type 0\n" + cap + "x\ntype 1\n",
         "1 3\nerror: the line is longer than 65536 bytes; skipped\n1 3\n"},
        {"a line of a megabyte", "type 2" + std::string(1 << 20, ' ') + "\ntype 1",
         "error: the line is longer than 65536 bytes; skipped\n1 3\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram("", c.input);
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.status, 0) << c.what;
    }
}

// Writes `line` to a running console and waits up to five seconds for its
// answer while standard input stays open, as an interactive driver does.
std::string answerWhileInputStaysOpen(const std::string& line) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        execl(TOLVANE_RULES_PROGRAM, TOLVANE_RULES_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    const std::string input = line + "\n";
    std::string out;
    if (write(toChild[1], input.data(), input.size()) == static_cast<ssize_t>(input.size())) {
        pollfd ready{fromChild[0], POLLIN, 0};
        char buffer[256];
        while (out.find('\n') == std::string::npos && poll(&ready, 1, 5000) > 0) {
            const ssize_t n = read(fromChild[0], buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(toChild[1]);
    close(fromChild[0]);
    waitpid(child, nullptr, 0);
    return out;
}

TEST(ConsoleProgram, FlushesEachAnswerBeforeTheNextLineArrives) {
    EXPECT_EQ(answerWhileInputStaysOpen("type 0 1 2"), "3 3\n");
}

TEST(ConsoleProgram, BenchRepeatsItsSignature) {
    const ProgramRun first = runProgram("bench 20 1");
    const ProgramRun second = runProgram("bench 20 1");
    ASSERT_EQ(first.status, 0);
    EXPECT_NE(first.out.find("rounds: 20\n"), std::string::npos) << first.out;
    const std::string signature = lineStartingWith(first.out, "signature: 0x");
    ASSERT_FALSE(signature.empty()) << first.out;
    EXPECT_EQ(lineStartingWith(second.out, "signature: 0x"), signature);
}

// The guard against silent behaviour changes: any change to a bid or a play of
// the computer logic moves this value. A deliberate change updates it here and
// states the new value in its commit message.
TEST(ConsoleProgram, BenchSignatureIsPinned) {
    const ProgramRun run = runProgram("bench 100 1");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(lineStartingWith(run.out, "decisions: "), "decisions: 3754");
    EXPECT_EQ(lineStartingWith(run.out, "signature: "), "signature: 0x1f55965e062a9908");
}

TEST(ConsoleProgram, OutputThatCannotBeWrittenIsAFailure) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // The redirection is part of the shell command that runProgram builds.
    EXPECT_EQ(runProgram("> /dev/full", "type 0 1 2\n").status, 1) << "console";
    EXPECT_EQ(runProgram("bench 2 > /dev/full").status, 1) << "bench";
    EXPECT_EQ(runProgram("--help > /dev/full").status, 1) << "help";
}

TEST(ConsoleProgram, RejectsBadOptionsWithStatusTwo) {
    EXPECT_EQ(runProgram("--frobnicate").status, 2);
    EXPECT_EQ(runProgram("bench many").status, 2);
    for (const char* duel : {"duel --deals 0", "duel --deals 10000001", "duel --deals x", "duel --seed -1",
                             "duel --a wizard", "duel --b", "duel --frobnicate 1", "duel --master-inference maybe",
                             "match --deals 0", "match --a wizard", "match --master-endgame 55", "match --seed",
                             "match --rules noshuffle", "match --rules rob,wild", "duel --rules rob"}) {
        EXPECT_EQ(runProgram(duel).status, 2) << duel;
    }
    EXPECT_EQ(runProgram("duel --deals 1 --journal /nonexistent-folder/duel.jsonl").status, 1) << "unwritable journal";
    EXPECT_EQ(runProgram("match --deals 1 --journal /nonexistent-folder/match.jsonl").status, 1)
        << "unwritable journal";
    const ProgramRun help = runProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("decide SEAT LANDLORD OWNER DRAW"), std::string::npos);
}

// The review of a journal's round: one line per play or pass of the seat in the issue's form, the moves
// numbered among every seat's plays and passes, " mistake" where the chance falls 10 points or more short of
// the expert's, and the count; the same round reviews alike every time; a file that is not a journal the
// rules replay is refused with one line naming it, exit 2.
TEST(ConsoleProgram, ReviewsASeatsPlaysOfAJournalsRound) {
    const std::string journal = std::string(TOLVANE_JOURNAL_FIXTURES) + "/buttons-seed7-12.jsonl";
    const ProgramRun run = runProgram("review '" + journal + "' --round 3");
    ASSERT_EQ(run.status, 0);
    const std::regex line(
        R"(move (\d+): played ((\d+( \d+)*)|pass) \| expert ((\d+( \d+)*)|pass) \| win (\d+)% -> (\d+)%( mistake)?)");
    std::istringstream lines(run.out);
    std::string text;
    int reviewed = 0, marked = 0, lastMove = 0;
    while (std::getline(lines, text) && text.rfind("mistakes: ", 0) != 0) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        EXPECT_GT(std::stoi(m[1]), lastMove) << "in the order of the round";
        lastMove = std::stoi(m[1]);
        ++reviewed;
        marked += m[10].matched ? 1 : 0;
        if (m[10].matched) {
            EXPECT_GE(std::stoi(m[9]) - std::stoi(m[8]), 9) << text;
        }
    }
    EXPECT_GT(reviewed, 3);
    EXPECT_EQ(text, "mistakes: " + std::to_string(marked));
    EXPECT_EQ(runProgram("review '" + journal + "' --round 3").out, run.out) << "the same round, the same review";
    EXPECT_NE(runProgram("review '" + journal + "' --round 3 --seat 1").out, run.out);

    const std::string spoilt = testing::TempDir() + "tolvane-rules-spoilt-" + std::to_string(getpid()) + ".jsonl";
    std::ofstream(spoilt) << "{\"event\":\"table\",\"round\":0}\nnot a journal line\n";
    const std::string command = std::string("'") + TOLVANE_RULES_PROGRAM + "' review '" + spoilt + "' 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char said[512] = {};
    const std::size_t n = fread(said, 1, sizeof said - 1, pipe);
    const int status = pclose(pipe);
    std::remove(spoilt.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(std::string(said, n), "tolvane-rules: review: " + spoilt + ": line 2: not a journal line\n");
    EXPECT_EQ(runProgram("review '" + journal + "' --round 99").status, 2);
    EXPECT_EQ(runProgram("review '" + journal + "' --seat 3").status, 2);
}

}  // namespace
