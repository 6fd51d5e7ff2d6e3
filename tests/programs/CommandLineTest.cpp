// Every program's command line: a number that is not one whole token in range,
// an unknown option or a missing value is refused with a message and exit 2
// before any work (nothing is created in the working folder); work that fails
// ends in a non-zero exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "store/SqliteStore.h"

// Runs the built programs as child processes and judges them from outside, by exit status,
// standard error and the files they leave. Most tests are tables: a case gets a fresh temporary
// folder, is set up there, run to its end through a shell by runIn(), and its folder is then
// compared with what it held before. The test of two games on one profile needs a program that
// keeps running, so start() spawns that one without a shell and waitForLock() tells when it is
// ready. Program paths are fixed at build time, and an empty path means that the case or test is
// skipped.
extern char** environ;

namespace {

using tolvane::testing::TempDir;
namespace fs = std::filesystem;

// The status stays -1 when the run did not end by a normal exit, so it cannot be mistaken for the
// 0, 1 or 2 that the tests expect.
struct ProgramRun {
    int status = -1;
    std::string errors;  // standard error
};

// Makes one shell word that reaches the program unchanged. Nothing is special inside single quotes
// but the quote itself, so that one closes the text, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'. An empty word becomes '' and is still passed as an argument, which the
// cases with an empty value rely on.
std::string quoted(const std::string& word) {
    std::string text = "'";
    for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// Runs program with args in folder; standard output is dropped. around holds shell words for the
// environment (before the program) and extra redirections (after it).
struct Around {
    // Goes into the command unquoted, so the caller quotes any path in it. It can be an assignment
    // for the program alone, such as XDG_DATA_HOME=/dev/null, or whole shell commands that end in
    // a semicolon.
    std::string environment;
    // Also unquoted, for example 5>/dev/null. It stands ahead of the redirections of descriptors
    // 0, 1 and 2 that runIn() adds, so those three cannot be changed from here.
    std::string redirections;
};
// Changes into folder first, so relative paths in args are resolved there, and a relative program
// path would be too. The call blocks until the program ends; use start() for one that has to keep
// running.
ProgramRun runIn(const std::string& folder, const std::string& program, const std::vector<std::string>& args,
                 const Around& around = {}) {
    // Kept outside folder, because tests check that folder is empty or unchanged after the run.
    // The process id separates test processes running side by side, but two runIn() calls at once
    // in one process would share the file.
    const std::string errorFile = fs::temp_directory_path() / ("tolvane-cli-" + std::to_string(getpid()) + ".err");
    std::string command = "cd " + quoted(folder) + " && " + around.environment + " " + quoted(program);
    for (const std::string& arg : args) command += " " + quoted(arg);
    // With no input to read, a program that waits for some meets the end of file at once instead
    // of hanging the test.
    command += " " + around.redirections + " </dev/null >/dev/null 2>" + quoted(errorFile);
    ProgramRun run;
    const int raw = std::system(command.c_str());
    // std::system() answers in the form that waitpid() uses, so the exit code has to be unpacked.
    // The shell passes on the code of its last command, which is the program.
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
    // A fragment is enough and keeps the table short. Where a row gives the full range, as in
    // "from 1 to 100000000", that wording is pinned as well; its neighbours then check the opening
    // words alone.
    const char* says;  // a fragment of the message on standard error
};

// The values sit at the edges of what a parser may let through: a number with a tail (3x), one
// just past the range (2147483648 after a limit of 2147483647), one too long for 32 bits
// (99999999999), an empty word, and nan or inf where seconds are wanted.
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
        {TOLVANE_PROGRAM_TOLVANE, {"--human", "robot"}, "--human wants timeout, buttons or hosting"},
        {TOLVANE_PROGRAM_TOLVANE, {"--ads", "many"}, "--ads wants ready, none, slow, first or second"},
        {TOLVANE_PROGRAM_TOLVANE, {"--clock", "30"}, "--clock wants 20, 40 or off, not \"30\""},
        {TOLVANE_PROGRAM_TOLVANE, {"--lang", "fr"}, "--lang wants zh or en, not \"fr\""},
        {TOLVANE_PROGRAM_TOLVANE, {"--headless", "--autoplay", "--clock", "off"}, "--human timeout plays by the turn"},
        {TOLVANE_PROGRAM_TOLVANE,
         {"--difficulty", "hard"},
         "--difficulty wants standard, expert or master, not \"hard\""},
        {TOLVANE_PROGRAM_TOLVANE, {"--headless", "--screenshot", "shot.png"}, "--screenshot needs --at"},
        {TOLVANE_PROGRAM_TOLVANE, {"--headless", "--at", "nan", "--screenshot", "shot.png"}, "--at wants"},
        {TOLVANE_PROGRAM_TOLVANE, {"--journal", "/nonexistent/folder/run.jsonl"}, "--journal: cannot write"},
        {TOLVANE_PROGRAM_TOLVANE, {"--screenshot", "/nonexistent/shot.png", "--at", "1"}, "--screenshot: cannot write"},
        {TOLVANE_PROGRAM_TOLVANE, {"--audio-log"}, "--audio-log needs a value"},
        {TOLVANE_PROGRAM_TOLVANE, {"--audio-out", ""}, "--audio-out: cannot write \"\""},
        {TOLVANE_PROGRAM_TOLVANE, {"--fast"}, "unknown option \"--fast\""},
        {TOLVANE_PROGRAM_TOLVANE, {"--seat", "1='bot"}, "--seat 1: a single quote is not closed in \"'bot\""},
        {TOLVANE_PROGRAM_TOLVANE, {"--seat", "0=bot"}, "--seat wants 1=PROGRAM or 2=PROGRAM"},
        {TOLVANE_PROGRAM_TOLVANE, {"--bot-time", "0"}, "--bot-time wants seconds from 0.01 to 600"},
        {TOLVANE_PROGRAM_TOLVANE, {"--replay", "/nonexistent/run.jsonl"}, "--replay: cannot read"},
        {TOLVANE_PROGRAM_TOLVANE, {"--round", "3"}, "--round needs --replay FILE"},
        {TOLVANE_PROGRAM_TOLVANE, {"--replay", "/dev/null", "--round", "0"}, "--round wants a whole number from 1"},
        {TOLVANE_PROGRAM_TOLVANE, {"--replay", "/dev/null"}, "--replay /dev/null: holds no round"},
        {TOLVANE_PROGRAM_TOLVANE,
         {"--export-rounds", "/nonexistent/folder/kept.jsonl"},
         "--export-rounds: cannot write"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"review"}, "review needs FILE"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"duel", "--a", "cmd:\"bot"}, "--a cmd:\"bot: a double quote is not closed"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"match", "--bot-time", "x"}, "--bot-time must be seconds from 0.01 to 600"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"bot", "--level", "hard"}, "--level must be standard, expert or master"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"review", "/dev/null", "--seat", "3"}, "review takes --round R"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"review", "/dev/null"}, "review: /dev/null: holds no round"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"bench", "1x"}, "ROUNDS must be a whole number 0..100000000"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"duel", "--deals", "0"}, "--deals must be a whole number 1..10000000"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"duel", "--a", "wizard"}, "--a must be standard, expert or master"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"duel", "--seed"}, "duel option --seed needs a value"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"duel", "--fast", "1"}, "unknown duel option '--fast'"},
        {TOLVANE_PROGRAM_TOLVANE_RULES,
         {"duel", "--bogus"},
         "tolvane-rules: unknown duel option '--bogus' (try --help)"},
        {TOLVANE_PROGRAM_TOLVANE_RULES, {"match", "--fast", "1"}, "unknown match option '--fast'"},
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
        // Builds a readable command line for the failure messages, with the program's file name in
        // place of its full path.
        std::string line = fs::path(c.program).filename().string();
        for (const std::string& arg : c.args) line += " '" + arg + "'";
        if (std::string(c.program).empty()) continue;  // not in this build
        // A new folder for each case, so that a file left behind by one command line is not blamed
        // on the next.
        TempDir folder("cli");
        const ProgramRun run = runIn(folder.path(), c.program, c.args);
        EXPECT_EQ(run.status, 2) << line << "\n" << run.errors;
        // Exit 2 alone would also fit a refusal for another reason, so the message has to name the
        // option under test.
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << line << "\n" << run.errors;
        // Several cases name an output, such as --out pictures, before the bad value; a program
        // that made its folder while still reading options would be caught here.
        EXPECT_TRUE(isEmptyFolder(folder.path())) << line << " left files in its working folder";
    }
}

TEST(CommandLines, LayoutPreviewFailsWhenALayoutDoesNotLoad) {
    if (std::string(TOLVANE_PROGRAM_LAYOUT_PREVIEW_TOOL).empty()) GTEST_SKIP() << "no layout-preview in this build";
    TempDir work("cli-preview");
    const fs::path assets = fs::path(work.path()) / "assets";
    // A private copy, so that one layout can be spoiled without touching the built assets. It has
    // to come before the write below: fs::copy without an overwrite option reports an error on a
    // file that already exists.
    fs::copy(TOLVANE_BUILT_ASSETS, assets, fs::copy_options::recursive);
    // Valid JSON with the right format mark, so the loader gets as far as the unknown type "Nod"
    // and must name the place, $.root.type.
    work.write("assets/ui/GameShop.csb", R"({"format": "tolvane-layout/1", "root": {"type": "Nod"}})");

    // A relative --assets, as a user in the build folder would type it.
    const ProgramRun run =
        runIn(work.path(), TOLVANE_PROGRAM_LAYOUT_PREVIEW_TOOL, {"--assets", "assets", "--out", "shots"});
    // Exit 1, not 2: the command line was fine and the work failed.
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_NE(run.errors.find("ui/GameShop.csb: $.root.type: unknown type \"Nod\""), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("layouts did not load"), std::string::npos) << run.errors;
    // Without this check the test could pass for the wrong reason, since a tree that is not found
    // also gives layouts that do not load.
    EXPECT_EQ(run.errors.find("missing file"), std::string::npos) << "the relative tree was not found:\n" << run.errors;
}

TEST(CommandLines, StoreCounterFailsWhenItsSetsDoNotReachTheDisk) {
    if (std::string(TOLVANE_PROGRAM_STORE_COUNTER).empty()) GTEST_SKIP() << "no store-counter in this build";
    TempDir work("cli-counter");
    // A regular file where a folder is needed stops the profile from being created whoever runs
    // the test, while a folder without write permission would not stop root.
    work.write("taken", "a file where the profile folder should be");
    const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_STORE_COUNTER, {"taken/profile"});
    EXPECT_EQ(run.status, 1) << run.errors;
}

// A file that is missing or cannot be opened reads as empty text, with no error. waitForLock()
// relies on that while the lock does not exist yet; a test that compares two files has to check by
// itself that they are not both empty.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under folder with its bytes (through links).
std::map<std::string, std::string> filesIn(const std::string& folder) {
    // Sorted by path, so two snapshots of one folder can be compared with == and differ on any
    // added, removed or changed file.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Asks about the path, so a link to a file is followed and recorded with its target's
        // bytes. Folders and dangling links are not recorded, and a test that cares about those
        // has to check them separately.
        if (fs::is_regular_file(entry.path())) files[entry.path().string()] = contentsOf(entry.path().string());
    }
    return files;
}

struct OutputCase {
    const char* what;
    const char* program;  // path, "" when this build lacks it
    // Fills the case's folder before the snapshot is taken, so what it writes counts as the state
    // to be kept.
    std::function<void(const TempDir& work)> make;
    std::vector<std::string> args;
    int status;
    // Looked up in standard error when status is 2; the cases that succeed leave it empty.
    const char* says;  // on standard error, when refused
};

// Both programs keep their files off the profile (the console off the one a game
// would use, under XDG_DATA_HOME) and off anything that is not a journal.
TEST(CommandLines, FilesTheRunWouldWriteNeverOverwriteTheProfileOrSomethingElse) {
    // Plain text stands in for the database: these runs are to be refused before the profile is
    // opened, and any change to the text shows in the snapshot.
    auto profile = [](const TempDir& work) {
        work.write("p/profile.sqlite", "the player's coins");
        work.write("p/profile.lock", "");
    };
    // The place where a game without --profile keeps its profile, given that the loop below sets
    // XDG_DATA_HOME to the xdg folder of the case.
    auto defaultProfile = [](const TempDir& work) { work.write("xdg/tolvane/profile.sqlite", "the player's coins"); };
    // The form of a journal's first line. A file that starts with it counts as an earlier journal,
    // which may be overwritten, while other JSON such as {"event":1} may not.
    const std::string journalLine = R"({"event":"coins","round":0,"balance":200,"source":"start"})";
    const char* game = TOLVANE_PROGRAM_TOLVANE;
    const char* rules = TOLVANE_PROGRAM_TOLVANE_RULES;
    // The smallest duel, one deal on one thread. It ends in --journal so that duelTo() has just
    // the path to add.
    const std::vector<std::string> duel = {"duel", "--deals", "1", "--a", "standard", "--threads", "1", "--journal"};
    auto duelTo = [&duel](const std::string& path) {
        std::vector<std::string> args = duel;
        args.push_back(path);
        return args;
    };
    // The refusals cover a target that is the profile's file under its own or another name, a name
    // kept for the profile even when no such file exists yet, content of another kind, and two
    // outputs sharing one file. The cases with status 0 are the counterpart: an empty file, a
    // recognised earlier output and a device must still be accepted.
    const OutputCase cases[] = {
        {"the journal onto the profile",
         game,
         profile,
         {"--headless", "--profile", "p", "--journal", "p/profile.sqlite"},
         2,
         "--journal: \"p/profile.sqlite\" is the profile's own file"},
        {"the journal onto a second name of the profile",
         game,
         [&](const TempDir& work) {
             profile(work);
             // A hard link has a path of its own but is the same file, so comparing names would
             // miss it; the file's identity has to be compared.
             fs::create_hard_link(work / "p/profile.sqlite", work / "run.jsonl");
         },
         {"--headless", "--profile", "p", "--journal", "run.jsonl"},
         2,
         "is the profile's own file"},
        {"the screenshot through a link to the lock",
         game,
         [&](const TempDir& work) {
             profile(work);
             // Writing to shot.png would go through the link into the lock file, so the check has
             // to look at the link's target.
             fs::create_symlink(work / "p/profile.lock", work / "shot.png");
         },
         {"--headless", "--profile", "p", "--screenshot", "shot.png", "--at", "1"},
         2,
         "--screenshot: \"shot.png\" is the profile's own file"},
        {"the journal as the profile's log, before there is one",
         game,
         profile,
         {"--headless", "--profile", "p", "--journal", "p/profile.sqlite-wal"},
         2,
         "--journal: \"p/profile.sqlite-wal\" is named as the profile's own files are"},
        {"the journal as the profile's shared memory",
         game,
         profile,
         {"--headless", "--profile", "p", "--journal", "p/profile.sqlite-shm"},
         2,
         "is named as the profile's own files are"},
        {"the screenshot as the profile's rollback journal",
         game,
         profile,
         {"--headless", "--profile", "p", "--screenshot", "p/profile.sqlite-journal", "--at", "1"},
         2,
         "is named as the profile's own files are"},
        {"the journal onto notes",
         game,
         [](const TempDir& work) { work.write("notes.txt", "my notes\n"); },
         {"--headless", "--journal", "notes.txt"},
         2,
         "--journal: \"notes.txt\" exists and is not a journal"},
        {"the journal onto JSON that is no journal",
         game,
         [](const TempDir& work) { work.write("a.json", R"({"event":1})"); },
         {"--headless", "--journal", "a.json"},
         2,
         "is not a journal"},
        {"an earlier journal is overwritten",
         game,
         [&](const TempDir& work) { work.write("old.jsonl", journalLine + "\n"); },
         {"--headless", "--journal", "old.jsonl"},
         0,
         ""},
        {"an empty file is written",
         game,
         [](const TempDir& work) { work.write("empty.jsonl", ""); },
         {"--headless", "--journal", "empty.jsonl"},
         0,
         ""},
        {"the audio log onto notes",
         game,
         [](const TempDir& work) { work.write("notes.txt", "my notes\n"); },
         {"--headless", "--audio-log", "notes.txt"},
         2,
         "--audio-log: \"notes.txt\" exists and is not an audio log; not overwriting it"},
        {"the mix onto a journal",
         game,
         [&](const TempDir& work) { work.write("old.jsonl", journalLine + "\n"); },
         {"--headless", "--audio-out", "old.jsonl"},
         2,
         "--audio-out: \"old.jsonl\" exists and is not a WAV file"},
        {"the log and the mix into one file",
         game,
         [](const TempDir&) {},
         {"--headless", "--audio-log", "sound", "--audio-out", "./sound"},
         2,
         "--audio-out: \"./sound\" is also the --audio-log file"},
        {"an earlier audio log and mix are overwritten",
         game,
         [](const TempDir& work) {
             // One line in the audio log's own form, which lets the file pass as an earlier log.
             work.write("old.audio.jsonl", R"({"time":0.0,"event":"start"})"
                                           "\n");
             // The length is given because the header holds zero bytes: built from the bare
             // literal, the string would end after five characters instead of 16.
             work.write("old.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
         },
         {"--headless", "--audio-log", "old.audio.jsonl", "--audio-out", "old.wav"},
         0,
         ""},
        {"a device is written, never read",
         game,
         [](const TempDir&) {},
         {"--headless", "--journal", "/dev/null"},
         0,
         ""},
        {"the duel's journal onto the profile a game would use", rules, defaultProfile,
         duelTo("xdg/tolvane/profile.sqlite"), 2,
         "tolvane-rules: --journal: \"xdg/tolvane/profile.sqlite\" is the profile's own file"},
        {"the duel's journal as some profile's log", rules, [](const TempDir& work) { work.write("q/notes", ""); },
         duelTo("q/profile.sqlite-wal"), 2,
         "tolvane-rules: --journal: \"q/profile.sqlite-wal\" is named as the profile's own files are"},
        {"the duel's journal onto notes", rules, [](const TempDir& work) { work.write("notes.txt", "my notes\n"); },
         duelTo("notes.txt"), 2, "tolvane-rules: --journal: \"notes.txt\" exists and is not a journal"},
        {"an earlier duel journal is overwritten", rules,
         [&](const TempDir& work) { work.write("duel.jsonl", journalLine + "\n"); }, duelTo("duel.jsonl"), 0, ""},
    };
    for (const OutputCase& c : cases) {
        if (std::string(c.program).empty()) continue;  // not in this build
        TempDir work("cli-output");
        // Setup comes before the snapshot, otherwise the files it makes would be taken for changes
        // made by the run.
        c.make(work);
        const auto before = filesIn(work.path());
        // Set for every case, so that a run without --profile looks for the default profile inside
        // the test's folder and never in the data folder of whoever runs the tests.
        const ProgramRun run = runIn(work.path(), c.program, c.args, {"XDG_DATA_HOME=" + quoted(work / "xdg"), ""});
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.errors;
        if (c.status == 2) {
            EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.what << "\n" << run.errors;
            // One newline means exactly one message: no second complaint and no usage text after
            // it.
            EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.what << "\n" << run.errors;
            // Comparing whole snapshots also catches a new file, such as the -wal file that a case
            // asks for and must not get.
            EXPECT_EQ(filesIn(work.path()), before) << c.what << ": a refused run changed a file";
        }
    }
}

struct WriteFailure {
    const char* what;
    const char* program;
    std::vector<std::string> args;
    const char* says;  // the last line of standard error
};

// A file the run was asked for and could not write fully is a failed run with
// one line saying so, however far the writing got.
TEST(CommandLines, AFileThatCannotBeWrittenIsAFailedRun) {
    // /dev/full can be opened but fails every write with "No space left on device". The options
    // are therefore accepted and the failure comes during the work, which makes it exit 1 and not
    // 2.
    const WriteFailure cases[] = {
        {"a headless screenshot",
         TOLVANE_PROGRAM_TOLVANE,
         {"--headless", "--screenshot", "/dev/full", "--at", "1"},
         "tolvane: cannot write /dev/full: No space left on device\n"},
        {"a screenshot of the window",
         TOLVANE_PROGRAM_TOLVANE,
         {"--profile", "p", "--screenshot", "/dev/full", "--at", "0.2"},
         "tolvane: cannot write /dev/full: No space left on device\n"},
        {"the journal of an autoplayed round",
         TOLVANE_PROGRAM_TOLVANE,
         {"--headless", "--autoplay", "--journal", "/dev/full"},
         "tolvane: cannot write /dev/full: No space left on device\n"},
        {"the duel's journal",
         TOLVANE_PROGRAM_TOLVANE_RULES,
         {"duel", "--deals", "1", "--a", "standard", "--threads", "1", "--journal", "/dev/full"},
         "tolvane-rules: cannot write /dev/full: No space left on device\n"},
    };
    for (const WriteFailure& c : cases) {
        if (std::string(c.program).empty()) continue;  // not in this build
        TempDir work("cli-write");
        const ProgramRun run = runIn(work.path(), c.program, c.args);
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.errors;
        // A window's sound device may say something of its own first.
        EXPECT_TRUE(run.errors.ends_with(c.says)) << c.what << "\n" << run.errors;
        // The first and the last match are the same, so the message is not printed twice, once
        // where the write failed and again at the end. That it is there at all is shown by the
        // check above.
        EXPECT_EQ(run.errors.find("cannot write"), run.errors.rfind("cannot write")) << c.what << "\n" << run.errors;
    }
}

// A sound file is opened as the run starts and written as it ends: one that cannot be opened ends the run before
// it starts, with the system's reason, and one the disk refuses at the end fails the run; neither is a success.
TEST(CommandLines, SoundFilesThatCannotBeWrittenEndTheRunWithExitOne) {
    if (std::string(TOLVANE_PROGRAM_TOLVANE).empty()) GTEST_SKIP() << "no game in this build";
    struct Refused {
        const char* what;
        std::vector<std::string> args;
        // The case with a size limit uses this to ignore SIGXFSZ. An ignored signal stays ignored
        // in the programs the shell starts, so a write past the limit fails with "File too large"
        // instead of killing the game.
        Around around;
        // The whole of standard error, compared for equality, so nothing else may be printed.
        const char* errors;
    };
    const Refused cases[] = {
        {"a log in a folder that does not exist",
         {"--headless", "--autoplay", "--audio-log", "/nonexistent/folder/run.audio.jsonl", "--journal", "j"},
         {},
         "tolvane: cannot write /nonexistent/folder/run.audio.jsonl: No such file or directory\n"},
        {"a mix under a file, in a window",
         {"--profile", "p", "--audio-out", "notes.txt/run.wav"},
         {},
         "tolvane: cannot write notes.txt/run.wav: Not a directory\n"},
        // Files may grow to 64 KB: the mix of a round is far larger.
        {"a mix the disk refuses as the run ends",
         {"--headless", "--autoplay", "--audio-out", "run.wav"},
         {"trap '' XFSZ; ulimit -f 64;", ""},
         "tolvane: cannot write run.wav: File too large\n"},
    };
    for (const Refused& c : cases) {
        TempDir work("cli-sound");
        // Serves as the parent in notes.txt/run.wav: a path that goes through a regular file gives
        // "Not a directory".
        work.write("notes.txt", "my notes");
        const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_TOLVANE, c.args, c.around);
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.errors;
        EXPECT_EQ(run.errors, c.errors) << c.what;
        // The log case also asks for the journal j. Its absence shows that the run stopped at the
        // sound file before any other output was opened.
        EXPECT_FALSE(fs::exists(work / "j")) << c.what << ": the run went on";
    }
}

// Starts program with args in the background; its process id.
pid_t start(const std::string& program, const std::vector<std::string>& args) {
    // Holds the strings that argv points into, so it must stay alive and unchanged until the spawn
    // is done. There is no shell in between, so the id returned is the program's own and can be
    // compared with the one in its lock file.
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // posix_spawn() finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptors 1 and 2 go to /dev/null in the child alone; the test's own output is not
    // affected.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    // posix_spawn() returns an error number, not -1. A failed start is turned into -1 here, which
    // callers have to check before passing the id on; a started child is theirs to reap with
    // waitpid().
    if (posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return child;
}

// Waits (up to a minute) until the lock file names pid.
bool waitForLock(const std::string& lockFile, pid_t pid) {
    // The steady clock is not moved by changes to the system time, so the minute is a real one.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < until) {
        // The whole content has to match, newline included, so a file that is missing, empty, half
        // written or naming another process keeps the loop waiting.
        if (contentsOf(lockFile) == std::to_string(pid) + "\n") return true;
        usleep(20'000);
    }
    return false;
}

// The benchmarks' first-frame byte goes only to a pipe or a socket: a stray
// setting that names the open profile or any other file leaves it whole.
TEST(Programs, TheFirstFrameSignalLeavesAnythingButAPipeAlone) {
    if (std::string(TOLVANE_PROGRAM_TOLVANE).empty()) GTEST_SKIP() << "no game in this build";
    // None of these redirections truncates a file: <> opens for reading and writing and >>
    // appends. A plain > on a file would let the shell empty it before the game starts, and the
    // test would blame the game.
    const std::pair<const char*, std::string> descriptors[] = {
        {"the profile", "5<>p/profile.sqlite"},
        {"a file opened for appending", "5>>notes.txt"},
        {"a character device", "5>/dev/null"},
    };
    for (const auto& [what, redirection] : descriptors) {
        TempDir work("cli-first-frame");
        work.write("notes.txt", "my notes");
        {
            // The braces close this store before the game opens the same profile.
            tolvane::SqliteStore profile(tolvane::SqliteStoreDef{work / "p"});
            profile.setInt("coinCount", 640);
        }
        const ProgramRun run =
            runIn(work.path(), TOLVANE_PROGRAM_TOLVANE, {"--profile", "p", "--screenshot", "shot.png", "--at", "0.2"},
                  {"TOLVANE_FIRST_FRAME_FD=5", redirection});
        // A bad descriptor is reported but does not fail the run: the picture is still taken and
        // the exit is 0.
        EXPECT_EQ(run.status, 0) << what << "\n" << run.errors;
        EXPECT_NE(run.errors.find("TOLVANE_FIRST_FRAME_FD=5 is not a pipe or a socket"), std::string::npos)
            << what << "\n"
            << run.errors;
        EXPECT_EQ(contentsOf(work / "notes.txt"), "my notes") << what;
        EXPECT_EQ(tolvane::SqliteStore(tolvane::SqliteStoreDef{work / "p"}).getInt("coinCount"), 640) << what;
        // A SQLite file begins with the text "SQLite format 3". Descriptor 5 is opened at offset
        // 0, so a stray byte would land on the first letter.
        EXPECT_EQ(contentsOf(work / "p/profile.sqlite").substr(0, 6), "SQLite") << what;
    }
}

// --check-redraw draws every changed frame again whole, in a window (the dummy driver's) and headless, and
// reports what it compared on standard error; with no pixel differing the run succeeds.
// The journal is the game's record, not a text a player reads: a run in English writes it word for word
// as the same run in Chinese.
TEST(Programs, AnEnglishRunWritesTheJournalOfTheSameRunInChinese) {
    if (std::string(TOLVANE_PROGRAM_TOLVANE).empty()) GTEST_SKIP() << "no game in this build";
    TempDir work("cli-lang-journal");
    // The two runs share the seed and the number of rounds and differ in language and output name,
    // so any difference between the journals comes from the language.
    for (const char* language : {"zh", "en"}) {
        const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_TOLVANE,
                                     {"--headless", "--autoplay", "--rounds", "2", "--seed", "4", "--lang", language,
                                      "--journal", std::string(language) + ".jsonl"});
        // Stops at a failed run, since comparing the journals would say nothing after it.
        ASSERT_EQ(run.status, 0) << language << "\n" << run.errors;
    }
    const auto read = [&work](const char* name) {
        std::ifstream in(work.path() + "/" + name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string chinese = read("zh.jsonl");
    // A journal that was never written reads as empty text, and two of those would compare equal.
    EXPECT_FALSE(chinese.empty());
    EXPECT_EQ(read("en.jsonl"), chinese);
}

TEST(Programs, CheckRedrawReportsItsComparisonsAndSucceedsWhenNoPixelDiffers) {
    if (std::string(TOLVANE_PROGRAM_TOLVANE).empty()) GTEST_SKIP() << "no game in this build";
    // The word right after --check-redraw matters: the loop looks at args[1] to tell the headless
    // run from the one in a window.
    const std::vector<std::string> runs[] = {
        {"--check-redraw", "--profile", "p", "--screenshot", "shot.png", "--at", "1"},
        {"--check-redraw", "--headless", "--size", "320x180", "--screenshot", "shot.png", "--at", "3"},
    };
    for (const std::vector<std::string>& args : runs) {
        TempDir work("cli-check-redraw");
        const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_TOLVANE, args);
        const bool headless = args[1] == "--headless";
        EXPECT_EQ(run.status, 0) << (headless ? "headless" : "window") << "\n" << run.errors;
        // The exit status alone would also be 0 if nothing had been compared, so the report itself
        // is looked for.
        EXPECT_NE(run.errors.find("partial redraws compared with whole ones, no pixel differs"), std::string::npos)
            << (headless ? "headless" : "window") << "\n"
            << run.errors;
    }
}

// A game in a window holds the profile; every other game on it is refused
// without writing a thing (each would set 5 coins), and once the first game
// dies, even by SIGKILL, the profile is free again with its coins.
TEST(Programs, ASecondGameOnOneProfileIsRefusedAndTheFirstGoesOn) {
    if (std::string(TOLVANE_PROGRAM_TOLVANE).empty()) GTEST_SKIP() << "no game in this build";
    TempDir work("cli-lock");
    const std::string profile = work / "profile";
    // start() does not change the working folder, so the profile is given by its path under work.
    // The 777 coins differ from the 5 that the later games would set, which shows who wrote the
    // balance.
    const pid_t first = start(TOLVANE_PROGRAM_TOLVANE, {"--profile", profile, "--coins", "777"});
    // Has to end the test on failure. The id would be -1, and kill(-1, SIGKILL) further down would
    // go to every process that the test is allowed to signal.
    ASSERT_GT(first, 0);
    // The second games must not start earlier, or one of them could take the profile before the
    // first game has it.
    ASSERT_TRUE(waitForLock(profile + "/profile.lock", first)) << "the first game never locked its profile";
    const std::string refusal = "tolvane: the profile in " + profile + " is in use by another Tolvane (process " +
                                std::to_string(first) + ")\n";
    struct SecondGame {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string errors;
    };
    // The refused games cover each way of running on the held profile. The last three either just
    // print something or keep no profile, so they must work while the lock is held.
    const SecondGame seconds[] = {
        {"headless", {"--headless", "--profile", profile, "--coins", "5"}, 1, refusal},
        {"in a window", {"--profile", profile, "--coins", "5"}, 1, refusal},
        {"autoplay with a journal", {"--headless", "--autoplay", "--profile", profile, "--journal", "j"}, 1, refusal},
        {"--help never locks", {"--profile", profile, "--help"}, 0, ""},
        {"--version never locks", {"--profile", profile, "--version"}, 0, ""},
        {"headless in memory never locks", {"--headless", "--coins", "5"}, 0, ""},
    };
    for (const SecondGame& second : seconds) {
        const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_TOLVANE, second.args);
        EXPECT_EQ(run.status, second.status) << second.what << "\n" << run.errors;
        // The message is compared for refused games alone; those that succeed are judged by their
        // exit status.
        if (second.status != 0) {
            EXPECT_EQ(run.errors, second.errors) << second.what;
        }
        // With WNOHANG, waitpid() returns 0 while the child is still running. If the child had
        // ended, it would return the child's id and reap it.
        EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << second.what << ": the first game did not go on";
    }
    EXPECT_FALSE(fs::exists(work / "j")) << "a refused game wrote its journal";
    // Read while the first game is still running: its 777 is on disk and no refused game has put 5
    // in its place.
    EXPECT_EQ(tolvane::SqliteStore(tolvane::SqliteStoreDef{profile}).getInt("coinCount"), 777);

    // SIGKILL cannot be caught, so the game gets no chance to remove or release anything. The
    // profile must come free without its help.
    kill(first, SIGKILL);
    // Waits until the process is really gone. Without this the next game could start while the
    // dying one still holds the lock.
    waitpid(first, nullptr, 0);
    const ProgramRun after = runIn(work.path(), TOLVANE_PROGRAM_TOLVANE, {"--headless", "--profile", profile});
    EXPECT_EQ(after.status, 0) << "a crashed game left its profile locked\n" << after.errors;
    // The coins outlive both the kill and the following run, which was given no --coins.
    EXPECT_EQ(tolvane::SqliteStore(tolvane::SqliteStoreDef{profile}).getInt("coinCount"), 777);
}

struct ProfileRefusal {
    const char* what;
    std::function<void(const TempDir& work)> make;
    std::vector<std::string> args;
    std::string environment;
    int status;
    // A function, so that a case can build its text from its own folder. It gives just the start
    // of the message because the system's reason after it is not always fixed, as with /proc/self.
    std::function<std::string(const TempDir& work)> says;  // the start of standard error
};

// A profile that cannot be kept is a refused game, never one played in memory
// or without its lock: a profile folder that is no folder is a bad option
// (exit 2), a lock that cannot be taken stops the game as a lock held by
// another game does (exit 1). Nothing of the run is written.
TEST(Programs, AProfileThatCannotBeKeptOrLockedIsRefused) {
    if (std::string(TOLVANE_PROGRAM_TOLVANE).empty()) GTEST_SKIP() << "no game in this build";
    // Returns a function that keeps its own copy of folder. A reference would dangle, since the
    // parameter is gone by the time the loop calls the function. noLock() below copies its reason
    // for the same cause.
    auto notAFolder = [](const std::string& folder) {
        return [folder](const TempDir&) { return "tolvane: the profile folder " + folder + " is not a folder\n"; };
    };
    auto noLock = [](const std::string& reason) {
        return [reason](const TempDir&) {
            return "tolvane: cannot take the profile lock p/profile.lock (" + reason + ")\n";
        };
    };
    auto none = [](const TempDir&) {};
    // Shared by the cases where something is wrong inside p; the cases with a bad folder spell out
    // their own --profile.
    const std::vector<std::string> headless = {"--headless", "--profile", "p", "--journal", "j"};
    const ProfileRefusal cases[] = {
        {"a device as the folder",
         none,
         {"--headless", "--profile", "/dev/null", "--journal", "j"},
         "",
         2,
         notAFolder("/dev/null")},
        {"a file as the folder",
         none,
         {"--headless", "--profile", "/etc/passwd", "--journal", "j"},
         "",
         2,
         notAFolder("/etc/passwd")},
        {"a folder inside a file",
         [](const TempDir& work) { work.write("taken", "a file"); },
         {"--headless", "--profile", "taken/p", "--journal", "j"},
         "",
         2,
         notAFolder("taken/p")},
        {"XDG_DATA_HOME on a device, in a window",
         none,
         {"--journal", "j"},
         "XDG_DATA_HOME=/dev/null",
         2,
         notAFolder("/dev/null/tolvane")},
        {"a folder of the system that takes no files",
         none,
         {"--headless", "--profile", "/proc/self", "--journal", "j"},
         "",
         1,
         [](const TempDir&) { return std::string("tolvane: cannot take the profile lock /proc/self/profile.lock ("); }},
        {"a folder at the lock's name", [](const TempDir& work) { fs::create_directories(work / "p/profile.lock"); },
         headless, "", 1, noLock("it is a directory")},
        {"a link at the lock's name",
         [](const TempDir& work) {
             work.write("p/notes", "kept");
             // The target holds text, so a game that opened the lock through the link and wrote
             // its process id would change p/notes and show up in the snapshot.
             fs::create_symlink(work / "p/notes", work / "p/profile.lock");
         },
         headless, "", 1, noLock("it is a symbolic link")},
        {"a dangling link at the lock's name",
         [](const TempDir& work) {
             fs::create_directories(work / "p");
             // The target does not exist. Opening the lock through this link with permission to
             // create would make the file nowhere, which is checked for after the run.
             fs::create_symlink(work / "nowhere", work / "p/profile.lock");
         },
         headless, "", 1, noLock("it is a symbolic link")},
        {"a dangling link, in a window",
         [](const TempDir& work) {
             fs::create_directories(work / "p");
             fs::create_symlink(work / "nowhere", work / "p/profile.lock");
         },
         {"--profile", "p", "--journal", "j"},
         "",
         1,
         noLock("it is a symbolic link")},
    };
    for (const ProfileRefusal& c : cases) {
        TempDir work("cli-profile");
        c.make(work);
        // The snapshot leaves out folders and dangling links, which is why nowhere and the journal
        // get checks of their own below.
        const auto before = filesIn(work.path());
        const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_TOLVANE, c.args, {c.environment, ""});
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.errors;
        const std::string says = c.says(work);
        // Compares the start alone. substr() does not fail on a shorter text, so an empty standard
        // error is reported as a mismatch.
        EXPECT_EQ(run.errors.substr(0, says.size()), says) << c.what;
        // The refusal is one line, with no further message from parts of the game that should not
        // have started.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.what << "\n" << run.errors;
        EXPECT_FALSE(fs::exists(work / "j")) << c.what << ": a refused game wrote its journal";
        EXPECT_FALSE(fs::exists(work / "nowhere")) << c.what << ": the lock's link was followed";
        EXPECT_EQ(filesIn(work.path()), before) << c.what;
    }
}

struct StartingBalance {
    const char* what;
    // Placed as it stands into the INSERT below. '820' in quotes is stored as text although the
    // row's type says int; -5 without quotes is a number out of range.
    const char* stored;  // the "coinCount" row's type and value, as SQL
    std::vector<std::string> args;
    int start;  // the journal's start line
};

// Every way of running reads the balance only once the launch check has read
// the profile: a balance in text is the player's, one out of range is the
// default's, and --coins replaces either through the coin holder.
TEST(Programs, EveryRunStartsFromTheBalanceTheLaunchCheckReads) {
    if (std::string(TOLVANE_PROGRAM_TOLVANE).empty()) GTEST_SKIP() << "no game in this build";
    const std::vector<std::string> headless = {"--headless", "--profile", "p", "--journal", "j"};
    // Takes args by value, so the shared headless list stays as it is for the other cases.
    auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The start line shows the balance the game really used: 820 read from text, 200 in place of
    // -5, and 5000 where --coins overrides the stored 820.
    const StartingBalance cases[] = {
        {"headless, a balance in text", "'int', '820'", headless, 820},
        {"headless, a balance out of range", "'int', -5", headless, 200},
        {"autoplay, a balance in text", "'int', '820'", with(headless, {"--autoplay"}), 820},
        {"--coins over a balance in text", "'int', '820'", with(headless, {"--coins", "5000"}), 5000},
        {"in a window, a balance in text",
         "'int', '820'",
         {"--profile", "p", "--journal", "j", "--screenshot", "s.png", "--at", "0.2"},
         820},
    };
    for (const StartingBalance& c : cases) {
        TempDir work("cli-balance");
        // Writing any entry makes the profile file with its entries table, which the INSERT below
        // needs. coinCount is left out so that the INSERT adds its row, and the temporary store is
        // closed at the end of the statement.
        tolvane::SqliteStore(tolvane::SqliteStoreDef{work / "p"}).setInt("numoftimes", 2);
        // The row goes in through SQLite itself, because setInt() takes a number and could not
        // leave a balance stored as text.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((work / "p/profile.sqlite").c_str(), &db), SQLITE_OK);
        const std::string row = "INSERT INTO entries VALUES ('coinCount', " + std::string(c.stored) + ")";
        EXPECT_EQ(sqlite3_exec(db, row.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the game starts, so that the test holds no connection to the database
        // while the game uses it.
        sqlite3_close(db);
        const ProgramRun run = runIn(work.path(), TOLVANE_PROGRAM_TOLVANE, c.args);
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.errors;
        const std::string journal = contentsOf(work / "j");
        // Compares the first line alone, as autoplay adds further events after it. A journal
        // without a newline would be compared whole.
        EXPECT_EQ(journal.substr(0, journal.find('\n')),
                  R"({"event":"coins","round":0,"balance":)" + std::to_string(c.start) + R"(,"source":"start"})")
            << c.what;
        const tolvane::SqliteStore after(tolvane::SqliteStoreDef{work / "p"});
        // Reading the text as a number is not enough: the run must also have replaced the row, so
        // that it no longer counts as a whole number in text.
        EXPECT_NE(after.inspect("coinCount", tolvane::StoredType::Int).state,
                  tolvane::StoredEntry::State::WholeNumberText)
            << c.what << ": the balance is still text";
        // Autoplay plays a round that can win or lose coins, so its final balance need not be the
        // one it started with. The other runs play nothing and must end where they began.
        if (std::string(c.what).find("autoplay") == std::string::npos) {
            // The default of 200 lets the out of range case pass whether the run stored 200 or
            // left no entry at all.
            EXPECT_EQ(after.getInt("coinCount", 200), c.start) << c.what;
        }
    }
}

}  // namespace
