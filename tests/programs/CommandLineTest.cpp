// Every program's command line: a number that is not one whole token in range,
// an unknown option or a missing value is refused with a message and exit 2
// before any work (nothing is created in the working folder); work that fails
// ends in a non-zero exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

using tolvane::testing::TempDir;
namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string errors;  // standard error
};

std::string quoted(const std::string& word) {
    std::string text = "'";
    for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// Runs program with args in folder; standard output is dropped.
ProgramRun runIn(const std::string& folder, const std::string& program, const std::vector<std::string>& args) {
    const std::string errorFile = fs::temp_directory_path() / ("tolvane-cli-" + std::to_string(getpid()) + ".err");
    std::string command = "cd " + quoted(folder) + " && " + quoted(program);
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " </dev/null >/dev/null 2>" + quoted(errorFile);
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errorFile);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    fs::remove(errorFile);
    return run;
}

bool isEmptyFolder(const std::string& folder) { return fs::is_empty(folder); }

struct BadLine {
    const char* program;  // path, "" when this build lacks it
    std::vector<std::string> args;
    const char* says;  // a fragment of the message on standard error
};

TEST(CommandLines, BadNumbersAndOptionsExitTwoBeforeAnyWork) {
    const BadLine cases[] = {
        {TOLVANE_PROGRAM_TOLVANE, {"--rounds", "0"}, "--rounds wants a whole number from 1 to 100000000"},
        {TOLVANE_PROGRAM_TOLVANE, {"--rounds", "3x"}, "--rounds wants"},
        {TOLVANE_PROGRAM_TOLVANE, {"--rounds"}, "--rounds needs a value"},
        {TOLVANE_PROGRAM_TOLVANE, {"--coins", "-1"}, "--coins wants a whole number from 0 to 2147483647"},
        {TOLVANE_PROGRAM_TOLVANE, {"--coins", "2147483648"}, "--coins wants"},
        {TOLVANE_PROGRAM_TOLVANE, {"--seed", "1.5"}, "--seed wants"},
        {TOLVANE_PROGRAM_TOLVANE, {"--start-time", "-5"}, "--start-time wants"},
        {TOLVANE_PROGRAM_TOLVANE, {"--size", "1138by640"}, "--size wants WIDTHxHEIGHT"},
        {TOLVANE_PROGRAM_TOLVANE, {"--size", "10x10"}, "--size wants"},
        {TOLVANE_PROGRAM_TOLVANE, {"--human", "robot"}, "--human wants timeout or buttons"},
        {TOLVANE_PROGRAM_TOLVANE, {"--ads", "many"}, "--ads wants ready, none, slow, first or second"},
        {TOLVANE_PROGRAM_TOLVANE, {"--headless", "--screenshot", "shot.png"}, "--screenshot needs --at"},
        {TOLVANE_PROGRAM_TOLVANE, {"--headless", "--at", "nan", "--screenshot", "shot.png"}, "--at wants"},
        {TOLVANE_PROGRAM_TOLVANE, {"--journal", "/nonexistent/folder/run.jsonl"}, "--journal: cannot write"},
        {TOLVANE_PROGRAM_TOLVANE, {"--screenshot", "/nonexistent/shot.png", "--at", "1"}, "--screenshot: cannot write"},
        {TOLVANE_PROGRAM_TOLVANE, {"--fast"}, "unknown option \"--fast\""},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"bench", "1x"}, "ROUNDS must be a whole number 0..100000000"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"bench", "99999999999"}, "ROUNDS must be"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"bench", "10", "-1"}, "SEED must be"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"bench", "10", "1.5"}, "SEED must be"},
        {TOLVANE_PROGRAM_STORE_SETS, {"--sets", "1x"}, "--sets wants a whole number 1..1000000"},
        {TOLVANE_PROGRAM_STORE_SETS, {"--sets", "5000000"}, "--sets wants"},
        {TOLVANE_PROGRAM_STORE_SETS, {"--sets", "99999999999"}, "--sets wants"},
        {TOLVANE_PROGRAM_STORE_SETS, {"--sets", "0"}, "--sets wants"},
        {TOLVANE_PROGRAM_STORE_SETS, {"--sets", ""}, "--sets wants"},
        {TOLVANE_PROGRAM_STORE_SETS, {"--sets"}, "usage"},
        {TOLVANE_PROGRAM_FIRST_FRAME, {"--runs", "1x"}, "--runs wants a whole number 1..1000"},
        {TOLVANE_PROGRAM_FIRST_FRAME, {"--runs", "0"}, "--runs wants"},
        {TOLVANE_PROGRAM_FRAME_COST, {"--window", "extra"}, "usage"},
        {TOLVANE_PROGRAM_FRAME_COST, {"--frames", "10"}, "usage"},
        {TOLVANE_PROGRAM_STORE_COUNTER, {"--help"}, "usage: store-counter FOLDER"},
        {TOLVANE_PROGRAM_STORE_COUNTER, {""}, "usage"},
        {TOLVANE_PROGRAM_ASSETGEN, {"--out", "pictures", "--jobs", "1x"}, "--jobs wants a whole number 1..256"},
        {TOLVANE_PROGRAM_ASSETGEN, {"--out", "pictures", "--jobs", "0"}, "--jobs wants"},
        {TOLVANE_PROGRAM_ASSETGEN, {"--out", "pictures", "--jobs", "99999999999"}, "--jobs wants"},
        {TOLVANE_PROGRAM_TOLVANE_SOUNDGEN, {"sounds", "--jobs", "1x"}, "--jobs wants a whole number 1..256"},
        {TOLVANE_PROGRAM_TOLVANE_SOUNDGEN, {"sounds", "--jobs", "-4"}, "--jobs wants"},
        {TOLVANE_PROGRAM_CONTACT_SHEET_TOOL, {"--assets", "a", "--out"}, "usage"},
        {TOLVANE_PROGRAM_CONTACT_SHEET_TOOL, {"--assets", "a", "--out", "b", "--size", "2"}, "usage"},
        {TOLVANE_PROGRAM_LAYOUT_PREVIEW_TOOL, {"--assets", "a"}, "usage"},
        {TOLVANE_PROGRAM_LAYOUT_PREVIEW_TOOL, {"--out", "b", "extra"}, "usage"},
        {TOLVANE_PROGRAM_EXAMPLE_ACTIONS, {"--headless", "--at", "1x"}, "--at wants a number of seconds 0..3600"},
        {TOLVANE_PROGRAM_EXAMPLE_ACTIONS, {"--headless", "--at", "inf"}, "--at wants"},
        {TOLVANE_PROGRAM_EXAMPLE_ACTIONS, {"--headless", "--at", "nan"}, "--at wants"},
        {TOLVANE_PROGRAM_EXAMPLE_ACTIONS, {"--headless", "--at", "-1"}, "--at wants"},
        {TOLVANE_PROGRAM_EXAMPLE_ACTIONS, {"--headless", "--at", "1e9"}, "--at wants"},
    };
    for (const BadLine& c : cases) {
        std::string line = fs::path(c.program).filename().string();
        for (const std::string& arg : c.args) line += " '" + arg + "'";
        if (std::string(c.program).empty()) continue;  // not in this build
        TempDir folder("cli");
        const ProgramRun run = runIn(folder.path(), c.program, c.args);
        EXPECT_EQ(run.status, 2) << line << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << line << "\n" << run.errors;
        EXPECT_TRUE(isEmptyFolder(folder.path())) << line << " left files in its working folder";
    }
}

TEST(CommandLines, LayoutPreviewFailsWhenALayoutDoesNotLoad) {
    if (std::string(TOLVANE_PROGRAM_LAYOUT_PREVIEW_TOOL).empty()) GTEST_SKIP() << "no layout-preview in this build";
    TempDir work("cli-preview");
    const fs::path assets = fs::path(work.path()) / "assets";
    fs::copy(TOLVANE_BUILT_ASSETS, assets, fs::copy_options::recursive);
    work.write("assets/ui/GameShop.csb", R"({"format": "tolvane-layout/1", "root": {"type": "Nod"}})");

    // A relative --assets, as a user in the build folder would type it.
    const ProgramRun run =
        runIn(work.path(), TOLVANE_PROGRAM_LAYOUT_PREVIEW_TOOL, {"--assets", "assets", "--out", "shots"});
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find("ui/GameShop.csb: $.root.type: unknown type \"Nod\""), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("layouts did not load"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("missing file"), std::string::npos) << "the relative tree was not found:\n" << run.errors;
}

TEST(CommandLines, StoreCounterFailsWhenItsSetsDoNotReachTheDisk) {
    if (std::string(TOLVANE_PROGRAM_STORE_COUNTER).empty()) GTEST_SKIP() << "no store-counter in this build";
    TempDir work("cli-counter");
    work.write("taken", "a file where the profile folder should be");
    const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_STORE_COUNTER, {"taken/profile"});
    EXPECT_EQ(run.status, 1) << run.errors;
}

}  // namespace
