#pragma once
// What the duel and the match share: the deal of deal k, the signature's
// hash, the decision times and the worker threads that play the deals.
#include <cstdint>
#include <functional>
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

// Decision times in 10 µs buckets up to 10 s, so any number of deals fits.
class DecisionTimes {
public:
    DecisionTimes();
    void add(double ms);
    // The time below which `fraction` of the decisions fell (0 with none).
    double percentile(double fraction) const;

private:
    std::vector<int64_t> buckets_;
    int64_t count_ = 0;
};

// Plays deals first..first+count-1 on `threads` workers (0: one per core), calling play(k, slot)
// for deal k into slot k - first, in no particular order.
void playDealsInParallel(int first, int count, int threads, const std::function<void(int deal, int slot)>& play);

// Deals played between two writes of a journal, so a long run keeps little in memory.
constexpr int kDealsPerBatch = 256;

}  // namespace tolvane::console
