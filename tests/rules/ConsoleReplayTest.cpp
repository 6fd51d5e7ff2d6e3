// The console's recorded answers, replayed: ConsoleReplay.txt holds a few
// thousand seeded command lines (mostly decide and analyze) with the answers
// the rules gave when it was recorded (see ConsoleReplayRecord.cpp). Any rule
// change that moves one decision, one group or one type fails here with the
// lines it moved. The thousand-round self-play signature is pinned beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "Protocol.h"
#include "SelfPlay.h"

namespace {

TEST(ConsoleReplay, EveryRecordedLineGetsItsRecordedAnswer) {
    std::ifstream file(TOLVANE_RULES_REPLAY);
    ASSERT_TRUE(file) << "cannot read " << TOLVANE_RULES_REPLAY;
    std::map<std::string, int> linesPerCommand;
    int mismatches = 0;
    int lineNumber = 0;
    for (std::string row; std::getline(file, row);) {
        ++lineNumber;
        if (row.empty() || row[0] == '#') continue;
        const std::size_t tab = row.find('\t');
        ASSERT_NE(tab, std::string::npos) << "line " << lineNumber << " has no answer";
        const std::string command = row.substr(0, tab);
        const std::string expected = row.substr(tab + 1);
        ++linesPerCommand[command.substr(0, command.find(' '))];
        const std::string got = tolvane::console::answer(command);
        if (got != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "line " << lineNumber << ": " << command << "\n  recorded: " << expected
                          << "\n  answered: " << got;
        }
    }
    EXPECT_EQ(mismatches, 0) << "answers that moved";
    // A fixture cut short would replay too little to mean anything.
    EXPECT_GE(linesPerCommand["decide"], 1000);
    EXPECT_GE(linesPerCommand["analyze"], 1000);
    for (const char* command : {"analyzefor", "type", "beat", "beatw", "compare", "hint", "tishi", "danshun"}) {
        EXPECT_GE(linesPerCommand[command], 50) << command;
    }
}

}  // namespace

namespace {

// The figure the README and the speed work quote: a thousand seeded rounds of every seat's decisions.
TEST(ConsoleReplay, TheThousandRoundBenchKeepsItsSignature) {
    tolvane::console::SelfPlayDef def;
    def.rounds = 1000;
    def.seed = 1;
    const tolvane::console::SelfPlayResult result = tolvane::console::runSelfPlay(def);
    EXPECT_EQ(result.rounds, 1000);
    EXPECT_EQ(result.decisions, 38205);
    EXPECT_EQ(result.signature, 0x66581c9a1b0619b0ULL);

    // Every rules variant at once: its own signature, pinned the same way.
    def.rules = *tolvane::game::rulesFromList("rob,double,show,noshuffle");
    const tolvane::console::SelfPlayResult variants = tolvane::console::runSelfPlay(def);
    EXPECT_EQ(variants.rounds, 1000);
    EXPECT_EQ(variants.signature, 0x4777757a0352e4e9ULL);
}

}  // namespace
