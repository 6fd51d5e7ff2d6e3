// The soak: long seeded autoplays of the tolvane program, one per way the
// human's seat is played (and one with no turn clock), each replayed through the journal checker. Run by
// scripts/test again under AddressSanitizer and UndefinedBehaviorSanitizer, so
// a fault of memory or arithmetic anywhere in a round ends the program and
// fails the test. One run starts with too few coins for a round, so the
// low-balance notice, its videos and the clock's jump over a used-up day
// come round too. scripts/soak runs the same with many more rounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram.h"
#include "JournalCheck.h"
#include "TempDir.h"

namespace {

using tolvane::testing::runAutoplayProgram;
using tolvane::testing::TempDir;

constexpr int kSoakRounds = 200;

struct SoakRun {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const SoakRun& run, std::ostream* out) { *out << run.name; }

class Soak : public ::testing::TestWithParam<SoakRun> {};

TEST_P(Soak, EveryRoundKeepsTheRules) {
    const SoakRun& run = GetParam();
    TempDir folder("soak");
    std::vector<std::string> args = run.args;
    args.insert(args.end(), {"--rounds", std::to_string(kSoakRounds)});
    const auto result = runAutoplayProgram(folder.path(), run.name, args);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const JournalReport report = JournalCheck::checkText(result.journal);
    EXPECT_TRUE(report.ok()) << report.faultText();
    EXPECT_EQ(report.rounds, kSoakRounds);
    EXPECT_GE(report.lowestBalance, 0);
}

INSTANTIATE_TEST_SUITE_P(BothHumanModes, Soak,
                         ::testing::Values(SoakRun{"timeout", {"--human", "timeout", "--seed", "11"}},
                                           SoakRun{"buttons", {"--human", "buttons", "--seed", "12", "--coins", "150"}},
                                           // No turn clock: the checker refuses any timeout.
                                           SoakRun{"noclock",
                                                   {"--human", "buttons", "--seed", "13", "--clock", "off", "--rules",
                                                    "rob,double,show"}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
