#pragma once
// The summary a duel or a match writes with --summary FILE, and merge reads:
// everything the printed figures are computed from, so the merge of a run's
// shards prints what the unsharded run prints. One JSON document:
//
//   {"format": "tolvane-shard-summary", "version": 1,
//    "command": "duel" | "match",
//    "arguments": {"deals": D, "seed": S, "a": LEVEL, "b": LEVEL, "playouts": P,
//                  "master-playouts": P, "master-endgame": C,
//                  "master-objective": "wins" | "points", "master-inference": "on" | "off"},
//    "shard": {"index": K, "count": N},
//    "deals": [{"deal": k, "games": [{"points": P, "landlord": B, "won": B,
//                                      "signature": "0x0123456789abcdef"}, ...]}, ...],
//    "decisionTimes": {"bucketMs": 0.01, "buckets": [[BUCKET, COUNT], ...]}}
//
// The deals are the shard's in increasing order, each with its games in game
// order (the duel's two, side A the landlord first; the match's three, side A
// at seat 0, 1, 2): the interval needs each deal, the match's sum of squares
// the deals' order and the signature each game's own signature. Side A's
// decision times are the run's 10 µs buckets that hold any, which give the
// printed percentiles exactly; keeping the times themselves would add nothing
// the output shows. Signatures are hex strings, as JSON readers other than
// ours lose the low bits of 64-bit numbers.
//
// The arguments are every setting the figures depend on, with defaults filled
// in, so two shards agree on them however their command lines were spelt;
// the threads and the journal change no figure and are left out.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRuns.h"
#include "ProgramSides.h"
#include "SeatLevels.h"
#include "Shard.h"

namespace tolvane::console {

// A file that is not a summary merge can read, with the reason.
class SummaryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ShardSummary {
    std::string command;    // "duel" or "match"
    std::string arguments;  // the arguments object as JSON text with its keys sorted, so equal runs compare equal
    Shard shard;
    std::vector<DealOutcome> deals;
    std::vector<std::pair<int64_t, int64_t>> timeBuckets;  // (bucket, count), increasing buckets
};

// The settings of a duel or a match that its figures depend on, as a summary keeps them (a side an outside
// program plays is named by its command, with the time it is given; a match's rules variants when some are on).
nlohmann::ordered_json levelRunArguments(int deals, long seed, game::ComputerLevel a, game::ComputerLevel b,
                                         const LevelBudgets& budgets, const ProgramSeats& programs,
                                         const game::RoundRules& rules);

// The summary of a run's shard as one JSON document and a newline.
std::string summaryText(const std::string& command, const nlohmann::ordered_json& arguments, const Shard& shard,
                        const RunRecord& record);

// The summary text holds; a SummaryError when it is not one, or when its deals are not exactly its shard's.
ShardSummary summaryFrom(std::string_view text);

}  // namespace tolvane::console
