#pragma once
// The duel: two levels of computer seats against each other on the same
// deals, both ways round. Deal k is shuffled by the shared deal from a seed
// made of the run's seed and k alone, so every pairing of levels sees the
// same deals; each deal is played twice with the landlord fixed at seat 0
// (the bottom cards given to it, no bidding, base score 1), once with side A
// holding the landlord against side B's two farmers and once the other way.
//
// Every game runs on a thread of its own with its own seams installed: a
// fixed clock that moves 3 seconds a decision and a per-game lrand48 stream
// for the standard side's bomb step, so the figures, the signature and the
// journal are the same however many threads play. Only the decision times
// depend on the machine.
#include <cstdint>
#include <cstdio>
#include <string>

#include "GameRuns.h"
#include "ProgramSides.h"
#include "SeatLevels.h"
#include "Shard.h"

namespace tolvane::console {

struct DuelDef {
    int deals = 10000;
    long seed = 1;
    game::ComputerLevel a = game::ComputerLevel::Expert;
    game::ComputerLevel b = game::ComputerLevel::Standard;
    std::FILE* journal = nullptr;  // every game in the journal format when set (not owned)
    int threads = 0;               // 0: one per core
    LevelBudgets budgets;          // the searching levels' budgets
    Shard shard;                   // the deals played: all of them unless sharded
    RunRecord* record = nullptr;   // each deal's outcome and side A's times, for a summary, when set (not owned)
    ProgramSeats programs;         // sides played by outside programs (their level then plays after a fault)
};

struct DuelResult {
    int games = 0;
    double winRate = 0;     // side A's games won
    double interval = 0;    // 95 %, each deal's two games one pair
    double meanScore = 0;   // side A's points a game (the landlord's, or both farmers' together)
    double asLandlord = 0;  // side A's win rate holding the landlord
    double asFarmers = 0;   // side A's win rate as the farmers
    double p50Ms = 0;       // side A's decision times
    double p99Ms = 0;
    uint64_t signature = 0;  // over every decision of every game in order
    std::string fault;       // a refused move or a runaway game; empty when all went well
    int programFaults = 0;   // the outside programs' faults (each a seat line in the journal)
};

DuelResult runDuel(const DuelDef& def);

// The figures of a duel from per-game outcomes, so the journal check recomputes them the same way.
struct DuelTally {
    int64_t deals = 0;
    int64_t landlordWins = 0;  // side A's wins holding the landlord
    int64_t farmerWins = 0;    // side A's wins as the farmers
    int64_t points = 0;        // side A's points over all games
    double pairSum = 0;        // sum over deals of the deal's win share (0, 0.5, 1)
    double pairSquares = 0;

    void addDeal(bool wonAsLandlord, bool wonAsFarmers, int landlordPoints, int farmerPoints);
    void fill(DuelResult& result) const;
};

// A duel's figures and signature folded from its deals' outcomes in deal order, so that a run and
// the merge of its shards' summaries compute them alike.
class DuelFigures {
public:
    // The next deal: its two games, side A the landlord first.
    void addDeal(const DealOutcome& deal);
    // The figures so far, with the percentiles of side A's decision times.
    DuelResult result(const DecisionTimes& aTimes) const;

private:
    DuelTally tally_;
    Hash signature_;
};

}  // namespace tolvane::console
