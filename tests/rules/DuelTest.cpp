// The duel's figures come back from its journal alone, and no thread count changes them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Duel.h"
#include "TempJournal.h"

namespace {

using tolvane::console::DuelDef;
using tolvane::console::DuelResult;
using tolvane::game::ComputerLevel;

// Four deals make eight games, since each deal is played twice, with side A once as the landlord
// and once as the farmers. The budgets of both searching levels are set whichever levels play, so
// one definition serves every pairing tested here.
DuelDef smallDuel(int threads, ComputerLevel a = ComputerLevel::Expert, ComputerLevel b = ComputerLevel::Standard) {
    DuelDef def;
    def.deals = 4;
    def.seed = 5;
    def.threads = threads;
    def.a = a;
    def.b = b;
    def.budgets.expert.playouts = 24;
    def.budgets.expert.firstDeals = 2;
    def.budgets.master.race = {24, 2};
    def.budgets.master.inference.pool = 16;
    def.budgets.master.endgameDeals = 4;
    return def;
}

using JournaledDuel = journaltest::Journaled<DuelResult>;

JournaledDuel runJournaled(const DuelDef& def) {
    return journaltest::runJournaled("duel", def, [](const DuelDef& d) { return tolvane::console::runDuel(d); });
}

// The figures as a reader of the journal computes them: side A's points and wins per game.
DuelResult figuresFrom(const std::string& journal) {
    tolvane::console::DuelTally tally;
    std::istringstream lines(journal);
    std::string line;
    // These carry over from event to event. A's landlord game has to come before its farmers game
    // of the same deal, because its points and win wait here until the second game completes the
    // pair.
    bool aHoldsLandlord = false;
    int landlordPoints = 0;
    bool wonAsLandlord = false;
    int round = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_NE(event["event"], "bid") << "a duel has no bidding";
        // A duel event opens the next game and must be numbered one higher; other events keep the
        // current number. With round at 2, a duel event must say 3 and an over event 2.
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
                // Side A sits at seats 1 and 2 here, so its score is their sum: points of {-2, 1,
                // 1} give it 2 and a win. Only this second game feeds the tally, once per deal.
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
    for (const auto& [a, b] : {std::pair{ComputerLevel::Expert, ComputerLevel::Standard},
                               std::pair{ComputerLevel::Master, ComputerLevel::Expert}}) {
        const JournaledDuel run = runJournaled(smallDuel(1, a, b));
        ASSERT_EQ(run.result.fault, "");
        const DuelResult recomputed = figuresFrom(run.journal);
        // Pinning 4 deals times 2 games keeps two empty results from passing as equal.
        EXPECT_EQ(recomputed.games, 8);
        EXPECT_EQ(recomputed.games, run.result.games);
        EXPECT_DOUBLE_EQ(recomputed.winRate, run.result.winRate);
        EXPECT_DOUBLE_EQ(recomputed.interval, run.result.interval);
        EXPECT_DOUBLE_EQ(recomputed.meanScore, run.result.meanScore);
        EXPECT_DOUBLE_EQ(recomputed.asLandlord, run.result.asLandlord);
        EXPECT_DOUBLE_EQ(recomputed.asFarmers, run.result.asFarmers);
    }
}

TEST(Duel, TheThreadCountChangesNeitherTheJournalNorTheSignature) {
    const JournaledDuel one = runJournaled(smallDuel(1, ComputerLevel::Master));
    const JournaledDuel three = runJournaled(smallDuel(3, ComputerLevel::Master));
    // Comparing the whole text also pins the order of the games, whichever thread finishes first.
    EXPECT_EQ(one.journal, three.journal);
    EXPECT_EQ(one.result.signature, three.result.signature);
}

}  // namespace
