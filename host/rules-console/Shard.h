#pragma once
// A shard of a duel or a match: shard K of N plays the deals k (1..deals)
// with k mod N = K, so N shards on N machines together play every deal once,
// each with the seeds the unsharded run gives it, and their summaries merge
// to the unsharded run's figures. Dealing by residue rather than by blocks
// keeps the shards' lengths within one deal of each other however the deals
// divide, and keeps each shard a sample of the whole run.
#include <optional>
#include <string_view>

namespace tolvane::console {

struct Shard {
    int index = 0;  // K, 0 <= K < N
    int count = 1;  // N; 1 is the whole run

    // How many of the deals 1..deals this shard plays.
    int dealCount(int deals) const;
    // The shard's i-th deal (0-based), the deals in increasing order.
    int deal(int i) const;
    // True when the run is not sharded.
    bool isWhole() const { return count == 1; }
};

// The shard a "K/N" token names (whole numbers, N >= 1, K < N), if it is one.
std::optional<Shard> shardNamed(std::string_view token);

}  // namespace tolvane::console
