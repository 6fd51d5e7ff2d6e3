// The duel's figures come back from its journal alone, and no thread count changes them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Duel.h"

namespace {

using tolvane::console::DuelDef;
using tolvane::console::DuelResult;

// Callers vary the thread count alone; seed and search budget stay fixed, so two runs can be
// compared byte for byte. Four deals make eight games, because each deal is played twice, once
// with side A as landlord and once with A as the farmers.
DuelDef smallDuel(int threads) {
    DuelDef def;
    def.deals = 4;
    def.seed = 5;
    def.threads = threads;
    def.expert.playouts = 24;
    def.expert.firstDeals = 2;
    return def;
}

struct JournaledDuel {
    DuelResult result;
    std::string journal;
};

JournaledDuel runJournaled(DuelDef def) {
    // Named by process too: ctest runs the tests of this program side by side.
    const std::string path =
        testing::TempDir() + "tolvane-duel-" + std::to_string(getpid()) + "-" + std::to_string(def.threads) + ".jsonl";
    std::FILE* file = std::fopen(path.c_str(), "w");
    def.journal = file;
    JournaledDuel run{tolvane::console::runDuel(def), {}};
    // Closing flushes what stdio still buffers. If the file were read before this, the journal
    // text could lack its last lines.
    std::fclose(file);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    run.journal = text.str();
    std::remove(path.c_str());
    return run;
}

// The figures as a reader of the journal computes them: side A's points and wins per game.
DuelResult figuresFrom(const std::string& journal) {
    tolvane::console::DuelTally tally;
    std::istringstream lines(journal);
    std::string line;
    // These carry the result of A's landlord game over to its farmer game, because the tally takes
    // both games of a deal in one call.
    bool aHoldsLandlord = false;
    int landlordPoints = 0;
    bool wonAsLandlord = false;
    int round = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_NE(event["event"], "bid") << "a duel has no bidding";
        // A "duel" line opens the next round and must be numbered one higher, so the first is
        // round 1. Every other line repeats the number of the round it belongs to.
        EXPECT_EQ(event["round"].get<int>(), round + (event["event"] == "duel" ? 1 : 0)) << line;
        if (event["event"] == "duel") {
            round = event["round"].get<int>();
            aHoldsLandlord = event["landlord"] == "a";
        } else if (event["event"] == "landlord") {
            EXPECT_EQ(event["seat"], 0);
            EXPECT_EQ(event["score"], 1);
        } else if (event["event"] == "over") {
            const auto points = event["points"].get<std::array<int, 3>>();
            if (aHoldsLandlord) {
                landlordPoints = points[0];
                wonAsLandlord = points[0] > 0;
            } else {
                // A holds seats 1 and 2 here, so its points are their sum: {-2, 1, 1} gives A 2
                // points and a win. This game completes the deal, which is why the landlord game
                // has to come first in the journal.
                const int farmerPoints = points[1] + points[2];
                tally.addDeal(wonAsLandlord, farmerPoints > 0, landlordPoints, farmerPoints);
            }
        }
    }
    DuelResult result;
    tally.fill(result);
    return result;
}

TEST(Duel, ItsFiguresAreRecomputedFromItsJournal) {
    const JournaledDuel run = runJournaled(smallDuel(1));
    // A duel that stopped on a fault has no full set of games, so the comparisons below would say
    // nothing.
    ASSERT_EQ(run.result.fault, "");
    const DuelResult recomputed = figuresFrom(run.journal);
    EXPECT_EQ(recomputed.games, 8);
    EXPECT_EQ(recomputed.games, run.result.games);
    EXPECT_DOUBLE_EQ(recomputed.winRate, run.result.winRate);
    EXPECT_DOUBLE_EQ(recomputed.interval, run.result.interval);
    EXPECT_DOUBLE_EQ(recomputed.meanScore, run.result.meanScore);
    EXPECT_DOUBLE_EQ(recomputed.asLandlord, run.result.asLandlord);
    EXPECT_DOUBLE_EQ(recomputed.asFarmers, run.result.asFarmers);
}

TEST(Duel, TheThreadCountChangesNeitherTheJournalNorTheSignature) {
    const JournaledDuel one = runJournaled(smallDuel(1));
    const JournaledDuel three = runJournaled(smallDuel(3));
    EXPECT_EQ(one.journal, three.journal);
    EXPECT_EQ(one.result.signature, three.result.signature);
}

}  // namespace
