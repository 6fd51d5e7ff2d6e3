#pragma once
// What the duel and the match share: the deal of deal k, the signature's
// hash, the decision times, the deals' outcomes a shard's summary keeps and
// the worker threads that play the deals.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Deal.h"

namespace tolvane::console {

// FNV-1a, 64 bits.
struct Hash {
    uint64_t value = 0xcbf29ce484222325ULL;
    void add(uint64_t byte) {
        value ^= byte & 0xff;
        value *= 0x100000001b3ULL;
    }
    void add64(uint64_t word) {
        for (int shift = 0; shift < 64; shift += 8) add(word >> shift);
    }
};

// The deal of deal k: its own lrand48 stream, seeded from the run's seed and k alone, on this thread.
game::Deal dealOf(long seed, int k);

// Decision times in 10 µs buckets up to 10 s, so any number of deals fits. The
// printed percentiles are bucket bounds, so the buckets' counts are an exact
// record of them: shards' times merge by adding their counts.
class DecisionTimes {
public:
    static constexpr double kBucketMs = 0.01;
    static constexpr int64_t kBucketCount = 1000000;
    DecisionTimes();
    void add(double ms);
    // Adds count decisions to a bucket; false (nothing added) when there is no such bucket or count < 0.
    bool addToBucket(int64_t bucket, int64_t count);
    // The buckets that hold decisions, as (bucket, count) in increasing bucket order.
    std::vector<std::pair<int64_t, int64_t>> filledBuckets() const;
    // The time below which `fraction` of the decisions fell (0 with none).
    double percentile(double fraction) const;

private:
    std::vector<int64_t> buckets_;
    int64_t count_ = 0;
};

// One game's outcome for side A: all that the figures and the signature need of it.
struct GameOutcome {
    int aPoints = 0;
    bool aLandlord = false;
    bool aWon = false;
    uint64_t signature = 0;
};

// A deal's games in game order: the duel's two (side A the landlord first), the match's three.
struct DealOutcome {
    int deal = 0;
    std::vector<GameOutcome> games;
};

// What a run played, as a shard's summary keeps it: the deals in order and side A's decision times.
struct RunRecord {
    std::vector<DealOutcome> deals;
    DecisionTimes times;
};

// Calls play(i, slot) for the items first..first+count-1 (a shard's deal indexes) on `threads`
// workers (0: one per core), item i into slot i - first, in no particular order.
void playDealsInParallel(int first, int count, int threads, const std::function<void(int item, int slot)>& play);

// Deals played between two writes of a journal, so a long run keeps little in memory.
constexpr int kDealsPerBatch = 256;

}  // namespace tolvane::console
