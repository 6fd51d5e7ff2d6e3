// Determinism of whole runs: the same seeded autoplay gives the same journal
// (and the same sounds at the same virtual times) whether the headless runner
// skips idle stretches or steps every frame, in-process; and the tolvane
// program run twice with the same arguments writes byte-identical journals.
// The runs' journals also go through the checker, so the short runs here
// catch a broken rule before the soak does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplayRun.h"
#include "GameProgram.h"
#include "JournalCheck.h"
#include "TempDir.h"

namespace {

using namespace tolvane;
using namespace tolvane::testing;

std::vector<std::string> describeAll(const std::vector<AudioCall>& calls) {
    std::vector<std::string> lines;
    lines.reserve(calls.size());
    for (const AudioCall& call : calls) lines.push_back(describe(call));
    return lines;
}

struct SkipCase {
    const char* what;
    AutoplayRunDef def;
};

void PrintTo(const SkipCase& row, std::ostream* out) { *out << row.what; }

class IdleSkipping : public ::testing::TestWithParam<SkipCase> {};

TEST_P(IdleSkipping, LeavesTheJournalAndTheSoundsAsFrameByFrame) {
    AutoplayRunDef skipping = GetParam().def;
    skipping.skipIdleFrames = true;
    AutoplayRunDef stepping = skipping;
    stepping.skipIdleFrames = false;
    const AutoplayRecord fast = playAutoplayRun(skipping);
    const AutoplayRecord slow = playAutoplayRun(stepping);
    ASSERT_TRUE(fast.finished && slow.finished);
    ASSERT_NE(fast.journal.find("\"event\":\"over\""), std::string::npos);
    EXPECT_EQ(fast.journal, slow.journal);
    EXPECT_EQ(describeAll(fast.audio), describeAll(slow.audio));
    const JournalReport report = JournalCheck::checkText(fast.journal);
    EXPECT_TRUE(report.ok()) << report.faultText();
}

AutoplayRunDef runOf(long seed, int rounds, AutoplayDef::Human human, std::optional<int> coins = {}) {
    AutoplayRunDef def;
    def.seed = seed;
    def.rounds = rounds;
    def.human = human;
    def.coins = coins;
    return def;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, IdleSkipping,
    ::testing::Values(SkipCase{"timeout", runOf(3, 3, AutoplayDef::Human::Timeout)},
                      // Too few coins: the low-balance notice, its videos and the coin shower before the first deal.
                      SkipCase{"buttons_low_balance", runOf(4, 3, AutoplayDef::Human::Buttons, 150)}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(GameProgram, WritesTheSameJournalForTheSameArgumentsAndAnotherForAnotherSeed) {
    TempDir folder("determinism");
    const std::vector<std::string> args = {"--rounds", "3", "--seed", "21", "--human", "buttons"};
    const ProgramResult first = runAutoplayProgram(folder.path(), "first", args);
    const ProgramResult second = runAutoplayProgram(folder.path(), "second", args);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_NE(first.journal.find("\"event\":\"over\""), std::string::npos);
    EXPECT_EQ(first.journal, second.journal);

    const ProgramResult other =
        runAutoplayProgram(folder.path(), "other", {"--rounds", "3", "--seed", "22", "--human", "buttons"});
    ASSERT_EQ(other.exitCode, 0) << other.errors;
    EXPECT_NE(first.journal, other.journal);
}

TEST(GameProgram, ASearchingLevelsTableWritesTheSameJournalTwiceAndNamesItsLevel) {
    TempDir folder("determinism-searching");
    for (const std::string level : {"expert", "master"}) {
        SCOPED_TRACE(level);
        const std::vector<std::string> args = {"--rounds", "2", "--seed", "21", "--difficulty", level};
        const ProgramResult first = runAutoplayProgram(folder.path(), level + "-first", args);
        const ProgramResult second = runAutoplayProgram(folder.path(), level + "-second", args);
        ASSERT_EQ(first.exitCode, 0) << first.errors;
        ASSERT_EQ(second.exitCode, 0) << second.errors;
        EXPECT_NE(first.journal.find("{\"event\":\"table\",\"round\":0,\"difficulty\":\"" + level + "\"}\n"),
                  std::string::npos);
        EXPECT_EQ(first.journal, second.journal);
        const JournalReport report = JournalCheck::checkText(first.journal);
        EXPECT_TRUE(report.ok()) << report.faultText();
    }

    // Standard, asked for or not, keeps the table line it always had.
    const ProgramResult standard =
        runAutoplayProgram(folder.path(), "standard", {"--rounds", "1", "--seed", "21", "--difficulty", "standard"});
    ASSERT_EQ(standard.exitCode, 0) << standard.errors;
    EXPECT_NE(standard.journal.find("{\"event\":\"table\",\"round\":0}\n"), std::string::npos);
}

// Every rules variant at once, the human by each of its three ways: the same journal twice, and a game the
// journal checker accepts (calling, robbing, doubling, a shown hand, decks dealt as the last round played).
TEST(GameProgram, EveryRulesVariantWritesTheSameCheckedJournalTwice) {
    TempDir folder("determinism-rules");
    for (const char* human : {"timeout", "buttons", "hosting"}) {
        SCOPED_TRACE(human);
        const std::vector<std::string> args = {"--rounds", "6",   "--seed",  "4",
                                               "--human",  human, "--rules", "rob,double,show,noshuffle"};
        const ProgramResult first = runAutoplayProgram(folder.path(), std::string(human) + "-1", args);
        const ProgramResult second = runAutoplayProgram(folder.path(), std::string(human) + "-2", args);
        ASSERT_EQ(first.exitCode, 0) << first.errors;
        EXPECT_EQ(first.journal, second.journal);
        EXPECT_NE(first.journal.find("\"bidding\":\"rob\""), std::string::npos);
        EXPECT_NE(first.journal.find("\"event\":\"double\""), std::string::npos);
        EXPECT_NE(first.journal.find("\"shuffled\":false"), std::string::npos);
        const JournalReport report = JournalCheck::checkText(first.journal);
        EXPECT_TRUE(report.ok()) << report.faultText();
    }
}

}  // namespace
