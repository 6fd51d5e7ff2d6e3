/*
 * Supplies the parts that runs of many games share: the reproducible deal for a seed and number, a
 * histogram of decision times, and a parallel loop over deals. The histogram keeps only counts per
 * bucket of kBucketMs, so its memory doesn't grow with the run and counts saved elsewhere can be
 * added bucket by bucket.
 */
#include "GameRuns.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "ExpertRandom.h"
#include "base/Random.h"

namespace tolvane::console {

namespace {

constexpr auto kBuckets = static_cast<std::size_t>(DecisionTimes::kBucketCount);

}  // namespace

game::Deal dealOf(long seed, int k) {
    Lrand48Random stream(
        static_cast<long>(game::expert::mixKey({static_cast<uint64_t>(seed), static_cast<uint64_t>(k)}) >> 33));
    const ScopedRandom useStream(stream);
    return game::dealFrom(game::shuffledDeck());
}

DecisionTimes::DecisionTimes() : buckets_(kBuckets, 0) {}

// Times past the range fall into the last bucket.
void DecisionTimes::add(double ms) {
    ++buckets_[std::min(kBuckets - 1, static_cast<std::size_t>(ms / kBucketMs))];
    ++count_;
}

// Checks before changing anything, so a false leaves the histogram as it was.
bool DecisionTimes::addToBucket(int64_t bucket, int64_t count) {
    if (bucket < 0 || static_cast<std::size_t>(bucket) >= kBuckets || count < 0) return false;
    buckets_[static_cast<std::size_t>(bucket)] += count;
    count_ += count;
    return true;
}

std::vector<std::pair<int64_t, int64_t>> DecisionTimes::filledBuckets() const {
    std::vector<std::pair<int64_t, int64_t>> filled;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        if (buckets_[i] > 0) filled.emplace_back(static_cast<int64_t>(i), buckets_[i]);
    }
    return filled;
}

// Takes the nearest rank and returns the lower edge of its bucket: with 10 times, 0.99 asks for
// ceil(9.9) = 10, the slowest one.
double DecisionTimes::percentile(double fraction) const {
    if (count_ == 0) return 0;
    const auto wanted = static_cast<int64_t>(std::ceil(fraction * static_cast<double>(count_)));
    int64_t seen = 0;
    for (std::size_t i = 0; i < buckets_.size(); ++i) {
        seen += buckets_[i];
        if (seen >= wanted) return static_cast<double>(i) * kBucketMs;
    }
    return static_cast<double>(buckets_.size()) * kBucketMs;
}

void playDealsInParallel(int first, int count, int threads, const std::function<void(int item, int slot)>& play) {
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(std::min(threads, count)));
    for (int t = 0; t < std::min(threads, count); ++t) {
        // The atomic counter hands out each index once, so a slow deal holds up only its own
        // worker; i is the slot and first + i the item.
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) play(first + i, i);
        });
    }
    for (std::thread& worker : workers) worker.join();
}

}  // namespace tolvane::console
