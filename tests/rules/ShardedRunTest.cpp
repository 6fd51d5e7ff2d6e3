// Sharded duels and matches seen from outside: the shards' summaries merge to
// what the unsharded run prints, and merge refuses files that are not one
// run's shards with one line naming the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

using programtest::ProgramRun;
using programtest::runProgram;

// A summary's path, named by process as ctest runs the tests side by side.
std::string summaryPath(const std::string& name) {
    return testing::TempDir() + "tolvane-shards-" + std::to_string(getpid()) + "-" + name + ".json";
}

// The lines but the decision times, which time each run on its own.
std::string figuresOf(const std::string& out) {
    std::istringstream lines(out);
    std::string figures;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("a decision ms", 0) != 0) figures += line + '\n';
    }
    return figures;
}

// Runs `run` (a command and its arguments) as shard k of n into a summary; the summary's path.
std::string runShard(const std::string& run, int k, int n, const std::string& name) {
    const std::string path = summaryPath(name);
    const ProgramRun shard =
        runProgram(run + " --shard " + std::to_string(k) + "/" + std::to_string(n) + " --summary '" + path + "'");
    EXPECT_EQ(shard.status, 0) << run << " shard " << k << "/" << n << ": " << shard.err;
    return path;
}

std::string mergeArguments(const std::vector<std::string>& paths) {
    std::string arguments = "merge";
    for (const std::string& path : paths) arguments += " '" + path + "'";
    return arguments;
}

// Every line but the decision times comes out of the shards as the unsharded run printed it, whatever the
// order of the files and the threads of each shard; a whole run's own summary merges to its output byte for
// byte, decision times included, so the times survive the summary exactly. Shards past the last deal hold
// none and still merge.
TEST(ShardedRuns, ShardsMergeToTheUnshardedRun) {
    const struct {
        const char* what;
        std::string run;
        int shards;
    } cases[] = {
        {"a 200-deal duel in 4 shards", "duel --deals 200 --seed 4 --a standard --threads 3", 4},
        {"a 200-deal match in 4 shards", "match --deals 200 --seed 4 --a standard --threads 3", 4},
        // Runs play their deals in batches of 256: shards of more than one batch must still hold their own.
        {"a 600-deal duel in 2 shards", "duel --deals 600 --seed 5 --a standard --threads 3", 2},
        // The searches draw their deals from seeds of the game's number: a shard must keep them.
        {"an expert's duel in 4 shards", "duel --deals 24 --seed 4 --playouts 16 --threads 3", 4},
        {"a master's match in 3 shards", "match --deals 9 --seed 4 --master-playouts 16 --master-endgame 0 --threads 3",
         3},
        {"a duel in more shards than deals", "duel --deals 3 --seed 2 --a standard", 5},
    };
    for (const auto& c : cases) {
        const std::string whole = summaryPath("whole");
        const ProgramRun unsharded = runProgram(c.run + " --summary '" + whole + "'");
        ASSERT_EQ(unsharded.status, 0) << c.what << ": " << unsharded.err;
        std::vector<std::string> paths;
        for (int k = c.shards - 1; k >= 0; --k) {
            paths.push_back(runShard(c.run + (k % 2 ? " --threads 1" : ""), k, c.shards, std::to_string(k)));
        }
        const ProgramRun merged = runProgram(mergeArguments(paths));
        ASSERT_EQ(merged.status, 0) << c.what << ": " << merged.err;
        EXPECT_EQ(figuresOf(merged.out), figuresOf(unsharded.out)) << c.what;
        EXPECT_NE(merged.out.find("a decision ms p50: "), std::string::npos) << c.what;
        EXPECT_EQ(runProgram(mergeArguments({whole})).out, unsharded.out) << c.what << ": the whole run's summary";
        for (const std::string& path : paths) std::remove(path.c_str());
        std::remove(whole.c_str());
    }
}

// Files that are not one run's shards, each refused with exit 2 and one line that names the file (or the
// missing shard); nothing is printed on standard output.
TEST(ShardedRuns, MergeRefusesFilesThatAreNotOneRunsShards) {
    const std::string run = "duel --deals 12 --seed 6 --a standard";
    const std::string s0 = runShard(run, 0, 2, "s0");
    const std::string s1 = runShard(run, 1, 2, "s1");
    const std::string otherSeed = runShard("duel --deals 12 --seed 7 --a standard", 1, 2, "seed");
    // Every setting counts, even a budget these levels never spend.
    const std::string otherBudget = runShard("duel --deals 12 --seed 6 --a standard --playouts 99", 1, 2, "budget");
    const std::string ofThree = runShard(run, 1, 3, "three");
    const std::string match = runShard("match --deals 12 --seed 6 --a standard", 1, 2, "match");
    const std::string notJson = summaryPath("text");
    std::ofstream(notJson) << "games: 24\n";
    const std::string notSummary = summaryPath("layout");
    std::ofstream(notSummary) << R"({"format": "tolvane-layout/1", "root": {}})";
    // Shard 1's summary with its second deal's number changed, as a file cut from another would hold.
    std::stringstream text;
    text << std::ifstream(s1).rdbuf();
    std::string spoilt = text.str();
    spoilt.replace(spoilt.find("\"deal\":3"), 8, "\"deal\":4");
    const std::string wrongDeal = summaryPath("spoilt");
    std::ofstream(wrongDeal) << spoilt;

    const struct {
        const char* what;
        std::vector<std::string> files;
        std::string named;  // in the refusal
    } cases[] = {
        {"another seed", {s0, otherSeed}, otherSeed + ": another run than " + s0 + "'s (seed 7, not 6)"},
        {"another budget", {s0, otherBudget}, otherBudget + ": another run than " + s0 + "'s (playouts 99, not 1600)"},
        {"another shard count", {s0, ofThree}, ofThree},
        {"a match's shard with a duel's", {s0, match}, match},
        {"a shard twice", {s0, s1, s1}, s1 + ": shard 1/2 again"},
        {"a shard missing", {s1}, "shard 0/2 is missing"},
        {"not JSON", {s0, notJson}, notJson + ": not JSON"},
        {"another format", {notSummary}, notSummary + ": not a shard summary"},
        {"a deal not of its shard", {s0, wrongDeal}, wrongDeal + ": deals[1].deal is 4"},
        {"no such file", {s0, summaryPath("absent")}, summaryPath("absent") + ": cannot read"},
    };
    for (const auto& c : cases) {
        const ProgramRun merged = runProgram(mergeArguments(c.files));
        EXPECT_EQ(merged.status, 2) << c.what;
        EXPECT_EQ(merged.out, "") << c.what;
        EXPECT_NE(merged.err.find(c.named), std::string::npos) << c.what << ": " << merged.err;
        EXPECT_EQ(merged.err.find('\n'), merged.err.size() - 1) << c.what << ": one line";
    }
    for (const std::string& path : {s0, s1, otherSeed, otherBudget, ofThree, match, notJson, notSummary, wrongDeal}) {
        std::remove(path.c_str());
    }
}

// A bad shard is a usage error, the bench is never sharded, and a summary that cannot be written fails the run.
TEST(ShardedRuns, BadShardsAndUnwritableSummariesAreRefused) {
    const struct {
        const char* arguments;
        int status;
    } cases[] = {
        {"duel --deals 4 --shard 4/4", 2},
        {"duel --deals 4 --shard 0/0", 2},
        {"match --deals 4 --shard -1/2", 2},
        {"duel --deals 4 --shard one/two", 2},
        {"duel --deals 4 --shard 1", 2},
        {"duel --deals 4 --shard 1/2/3", 2},
        {"bench 10 1 --shard 0/2", 2},
        {"merge", 2},
        {"duel --deals 2 --a standard --summary /nonexistent-folder/s.json", 1},
        {"match --deals 2 --a standard --shard 1/2 --summary /dev/full", 1},
    };
    for (const auto& c : cases) {
        if (std::string(c.arguments).find("/dev/full") != std::string::npos && access("/dev/full", W_OK) != 0) continue;
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.arguments << ": one line, got " << run.err;
    }
}

}  // namespace
