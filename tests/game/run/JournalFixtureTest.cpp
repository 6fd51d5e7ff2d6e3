// The default game's journals, pinned: for the same arguments the headless
// program writes these files byte for byte (the standard and the expert
// level, the human by the clock and by the buttons, a run that starts below
// a round's minimum). A change that alters a decision, a draw or a line's
// form shows here; a deliberate one records the files again and says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram.h"
#include "TempDir.h"

namespace tolvane::testing {
namespace {

struct Pinned {
    const char* file;
    std::vector<std::string> args;
};

TEST(JournalFixtures, TheDefaultGameWritesThePinnedJournals) {
    const Pinned rows[] = {
        {"buttons-seed7-12", {"--human", "buttons", "--seed", "7", "--rounds", "12"}},
        {"timeout-seed5-12", {"--seed", "5", "--rounds", "12"}},
        {"low-balance-seed11-6", {"--seed", "11", "--coins", "150", "--rounds", "6"}},
        {"expert-seed3-6", {"--seed", "3", "--rounds", "6", "--difficulty", "expert"}},
    };
    TempDir dir("journal-fixtures");
    for (const Pinned& row : rows) {
        const ProgramResult run = runAutoplayProgram(dir.path(), row.file, row.args);
        ASSERT_EQ(run.exitCode, 0) << row.file << "\n" << run.errors;
        const std::string pinned = readWhole(std::string(TOLVANE_JOURNAL_FIXTURES) + "/" + row.file + ".jsonl");
        ASSERT_FALSE(pinned.empty()) << row.file;
        EXPECT_TRUE(run.journal == pinned) << row.file << ": the journal differs from the pinned one";
    }
}

}  // namespace
}  // namespace tolvane::testing
