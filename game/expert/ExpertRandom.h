#pragma once
// The expert's own random numbers: splitmix64, written here so the sampled
// deals are the same on every machine and standard library, and seeded from
// the run, the round and the decision, never from the process-wide seam.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/Random.h"

namespace tolvane::game::expert {

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A number in [0, bound); bound > 0. The slight modulo bias does not matter for dealing cards.
    uint64_t below(uint64_t bound) { return next() % bound; }

private:
    uint64_t state_;
};

// Shuffles the cards in place (Fisher-Yates, from the end).
inline void shuffle(std::vector<int>& cards, SplitMix64& random) {
    for (std::size_t i = cards.size(); i > 1; --i) std::swap(cards[i - 1], cards[random.below(i)]);
}

// One 64-bit key from several parts, each mixed in turn.
inline uint64_t mixKey(std::initializer_list<uint64_t> parts) {
    uint64_t key = 0x243f6a8885a308d3ULL;
    for (const uint64_t part : parts) key = SplitMix64(key ^ part).next();
    return key;
}

// A random seam source for one playout: the standard choice's bomb step reseeds it from the
// (fixed) clock and draws; the reseed is mixed with the playout's own key so each sampled deal
// keeps a stream of its own.
class PlayoutRandom final : public RandomSource {
public:
    explicit PlayoutRandom(uint64_t key) : key_(key), generator_(key) {}
    void seed(long seedValue) override { generator_ = SplitMix64(mixKey({key_, static_cast<uint64_t>(seedValue)})); }
    long next() override { return static_cast<long>(generator_.next() >> 33); }

private:
    uint64_t key_;
    SplitMix64 generator_;
};

}  // namespace tolvane::game::expert
