#pragma once
// The match: whole games with bidding between two levels of computer seats.
// Deal k (the duel's deal k) is played three times, side A at seat 0, 1 and
// 2 in turn and side B on the two other seats, each time with the same first
// bidder (drawn from the deal's seed), bidding through the round's own verbs,
// then played to the settlement. Under the rules variants the bidding is by
// calling and robbing when the rules say so, with doubling and a shown hand
// as they say; a deal all three seats refuse to call is thrown in and dealt
// again from the game's own stream, the same first bidder to speak. Side A's points are the settlement's points
// of its seat (base score times multiple, the landlord's twice a farmer's).
//
// As in the duel every game runs with its own seams (a fixed clock moving 3
// seconds a decision and an lrand48 stream of its own for the standard
// level's bids and bomb step), so the figures, the signature and the journal
// are the same however many threads play.
#include <cstdint>
#include <cstdio>
#include <string>

#include "GameRuns.h"
#include "ProgramSides.h"
#include "RoundRules.h"
#include "SeatLevels.h"
#include "Shard.h"

namespace tolvane::console {

struct MatchDef {
    int deals = 10000;
    long seed = 1;
    game::ComputerLevel a = game::ComputerLevel::Master;
    game::ComputerLevel b = game::ComputerLevel::Standard;
    std::FILE* journal = nullptr;  // every game in the journal format when set (not owned)
    int threads = 0;               // 0: one per core
    LevelBudgets budgets;
    Shard shard;                  // the deals played: all of them unless sharded
    RunRecord* record = nullptr;  // each deal's outcome and side A's times, for a summary, when set (not owned)
    ProgramSeats programs;        // sides played by outside programs (their level then plays after a fault)
    // The rules of every game (any but no shuffle, whose deals would hang on the game before).
    game::RoundRules rules;
};

struct MatchResult {
    int games = 0;
    double meanPoints = 0;     // side A's points a game
    double interval = 0;       // 95 %, each deal's three games one sample
    double landlordShare = 0;  // the share of games side A held the landlord
    double winAsLandlord = 0;  // side A's wins among the games it held the landlord
    double winAsFarmer = 0;    // side A's wins among the games it was a farmer
    double p50Ms = 0;          // side A's decision times, bids included
    double p99Ms = 0;
    uint64_t signature = 0;  // over every decision of every game in order
    std::string fault;       // a refused move or a runaway game; empty when all went well
    int programFaults = 0;   // the outside programs' faults (each a seat line in the journal)
};

MatchResult runMatch(const MatchDef& def);

// The figures of a match from per-game outcomes, so the journal check recomputes them the same way.
struct MatchTally {
    int64_t deals = 0;
    int64_t games = 0;
    int64_t points = 0;
    double dealSquares = 0;  // sum over deals of (the deal's points a game)^2
    int64_t landlordGames = 0;
    int64_t landlordWins = 0;
    int64_t farmerWins = 0;

    // One game of side A: its points, whether it held the landlord, whether its side won.
    void addGame(int points, bool landlord, bool won);
    // Closes a deal of `games` games whose points summed to dealPoints.
    void closeDeal(int dealPoints, int games);
    void fill(MatchResult& result) const;
};

// A match's figures and signature folded from its deals' outcomes in deal order, so that a run and
// the merge of its shards' summaries compute them alike (the interval's sum of squares depends on the order).
class MatchFigures {
public:
    // The next deal: its three games, side A at seat 0, 1 and 2.
    void addDeal(const DealOutcome& deal);
    // The figures so far, with the percentiles of side A's decision times.
    MatchResult result(const DecisionTimes& aTimes) const;

private:
    MatchTally tally_;
    Hash signature_;
};

}  // namespace tolvane::console
