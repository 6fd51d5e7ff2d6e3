// A child process spoken to in lines: started from an argument list, lines both ways, the 64 KiB cut, its
// standard error to the log, its end, and a flood that must not block or grow memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "process/ChildProcess.h"

namespace tolvane {
namespace {

using Received = LineChannel::Received;

ChildProcess shell(const std::string& script) { return ChildProcess({"/bin/sh", "-c", script}, "test-child"); }

TEST(ChildProcess, LinesGoBothWaysFromAnArgumentListWithNoShell) {
    // The argument with blanks and a quote reaches the program as one word, unexpanded.
    ChildProcess child(
        {"/bin/sh", "-c", "printf '%s\\n' \"$1\"; while read -r l; do echo \"got $l\"; done", "sh", "a 'b' $HOME"},
        "test-child");
    ASSERT_TRUE(child.isStarted()) << child.failure();
    std::string line;
    ASSERT_EQ(child.receive(line, 5), Received::Line);
    EXPECT_EQ(line, "a 'b' $HOME");
    ASSERT_TRUE(child.send("hello"));
    ASSERT_EQ(child.receive(line, 5), Received::Line);
    EXPECT_EQ(line, "got hello");
    EXPECT_EQ(child.receive(line, 0), Received::Nothing);
}

TEST(ChildProcess, AProgramThatCannotStartIsNamedWithTheReason) {
    ChildProcess child({"/no/such/program"}, "test-child");
    EXPECT_FALSE(child.isStarted());
    EXPECT_NE(child.failure().find("/no/such/program"), std::string::npos) << child.failure();
    std::string failure;
    EXPECT_EQ(ChildProcess::starter()({"/no/such/program"}, &failure), nullptr);
    EXPECT_FALSE(failure.empty());
}

TEST(ChildProcess, ALineOverTheLimitIsDroppedOnceAndTheNextOneComes) {
    ChildProcess child = shell("head -c 70000 /dev/zero | tr '\\0' x; echo; echo after");
    std::string line;
    EXPECT_EQ(child.receive(line, 5), Received::TooLong);
    ASSERT_EQ(child.receive(line, 5), Received::Line);
    EXPECT_EQ(line, "after");
    EXPECT_EQ(child.receive(line, 5), Received::Closed);
}

TEST(ChildProcess, AFloodWithNoNewlineNeverBlocksAndHoldsOnlyTheLimit) {
    // 20 MB with no newline, then silence: one report, then nothing, each read within its wait.
    ChildProcess child = shell("head -c 20000000 /dev/zero; sleep 30");
    std::string line;
    EXPECT_EQ(child.receive(line, 10), Received::TooLong);
    // The rest of the flood is dropped read by read; a bounded number of reads, not a clock, ends the wait.
    Received what = Received::TooLong;
    for (int reads = 0; reads < 1000 && what != Received::Nothing; ++reads) what = child.receive(line, 0.2);
    EXPECT_EQ(what, Received::Nothing);
    EXPECT_TRUE(line.empty() || line.size() <= LineChannel::kMaxLineBytes);
}

TEST(ChildProcess, StandardErrorGoesToTheLogCutAtTheLimit) {
    std::vector<std::string> logged;
    setLogThreshold(LogLevel::Debug);
    setLogSink(
        [](std::string_view text, void* into) { static_cast<std::vector<std::string>*>(into)->emplace_back(text); },
        &logged);
    {
        ChildProcess child = shell("echo oops >&2; head -c 70000 /dev/zero | tr '\\0' y >&2; echo >&2; echo done");
        std::string line;
        EXPECT_EQ(child.receive(line, 5), Received::Line);
        EXPECT_EQ(child.receive(line, 5), Received::Closed);
    }
    setLogSink(nullptr, nullptr);
    setLogThreshold(LogLevel::Warning);
    bool sawOops = false;
    bool sawCut = false;
    for (const std::string& text : logged) {
        sawOops = sawOops || text.find("test-child: oops") != std::string::npos;
        sawCut = sawCut || (text.find("yyyy") != std::string::npos && text.size() < LineChannel::kMaxLineBytes + 100);
    }
    EXPECT_TRUE(sawOops);
    EXPECT_TRUE(sawCut);
}

TEST(ChildProcess, AnExitedProgramIsClosedAndWritingToItFailsWithoutASignal) {
    ChildProcess child = shell("exit 0");
    std::string line;
    EXPECT_EQ(child.receive(line, 5), Received::Closed);
    bool sent = true;
    for (int i = 0; i < 100 && sent; ++i) sent = child.send("anyone there?");
    EXPECT_FALSE(sent);
}

}  // namespace
}  // namespace tolvane
