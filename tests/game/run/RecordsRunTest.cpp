// A thousand autoplayed rounds of the tolvane program on a profile: the
// records the profile keeps for all time are the ones counted again from the
// run's --journal file, in all and by level; the profile keeps the last 200
// rounds, each the journal's own lines of it; --export-rounds writes them as
// a journal numbered 1 to 200, and --replay plays any of its rounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "GameProgram.h"
#include "JournalRead.h"
#include "RecordsTally.h"
#include "TempDir.h"
#include "profile/KeptRounds.h"
#include "store/SqliteStore.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

// The journal's rounds' lines from their deal to their payment, as lines.
std::vector<std::string> fromTheDeal(const JournalRound& round) {
    std::vector<std::string> lines;
    for (const std::string& line : round.lines) {
        if (line.rfind("{\"event\":\"table\"", 0) == 0 || line.rfind("{\"event\":\"seats\"", 0) == 0) continue;
        lines.push_back(line);
    }
    return lines;
}

TEST(RecordsRun, AThousandRoundsRecordsAreTheJournalsCountedAgain) {
    // A profile in memory-backed files where there are some: a thousand durable payments on a disk take minutes.
    TempDir dir("records-run");
    const std::string shm = std::filesystem::exists("/dev/shm") ? "/dev/shm" : dir.path();
    const std::string profile = shm + "/tolvane-records-run-" + std::to_string(::getpid());
    std::filesystem::create_directories(profile);
    const ProgramResult run =
        runAutoplayProgram(dir.path(), "thousand", {"--rounds", "1000", "--human", "buttons", "--profile", profile});
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    RecordsTally tally;
    tally.count(run.journal);
    ASSERT_EQ(tally.all.played, 1000);
    std::vector<kept_rounds::KeptRound> kept;
    PlayerRecords records;
    {
        SqliteStoreDef def;
        def.directory = profile;
        const SqliteStore store(def);
        kept = kept_rounds::read(store);
        records = kept_rounds::records(store);
    }
    EXPECT_EQ(figuresText(records.allTime.all), figuresText(tally.all));
    EXPECT_EQ(records.allTime.byLevel.size(), tally.byLevel.size());
    for (const auto& [level, figures] : tally.byLevel) {
        EXPECT_EQ(figuresText(records.allTime.byLevel[level]), figuresText(figures)) << level;
    }

    ASSERT_EQ(kept.size(), kept_rounds::kKept);
    const JournalReading journal = readJournal(run.journal);
    ASSERT_EQ(journal.fault, "");
    ASSERT_EQ(journal.rounds.size(), 1000u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const JournalRound& played = journal.rounds[800 + i];
        EXPECT_EQ(kept[i].round.number, played.number);
        EXPECT_EQ(fromTheDeal(kept[i].round), fromTheDeal(played)) << "round " << played.number;
    }

    const std::string exported = dir / "exported.jsonl";
    const std::string program = std::string("'") + TOLVANE_GAME_PROGRAM + "'";
    ASSERT_EQ(std::system((program + " --export-rounds '" + exported + "' --profile '" + profile + "'").c_str()), 0);
    const JournalReading back = readJournal(readWhole(exported));
    ASSERT_EQ(back.fault, "");
    ASSERT_EQ(back.rounds.size(), kept_rounds::kKept);
    for (std::size_t i = 0; i < back.rounds.size(); ++i) {
        EXPECT_EQ(back.rounds[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(back.rounds[i].deals, kept[i].round.deals);
    }
    const std::string replay = program + " --headless --replay '" + exported + "' --round 17 >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(replay.c_str())), 0);
    std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace tolvane::testing
