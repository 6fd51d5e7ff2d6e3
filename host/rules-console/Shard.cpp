/*
 * Turns a shard into the deal numbers it plays, by arithmetic on remainders, and reads a shard
 * from its K/N token.
 */
#include "Shard.h"

#include "base/NumberParse.h"

namespace tolvane::console {

namespace {

// No shard count beyond the largest run's deals makes sense.
constexpr int64_t kMaxShards = 10000000;

// Deals count from 1, so shard 0 starts at N, not 0: 0/3 plays 3, 6, 9.
int firstDeal(const Shard& shard) { return shard.index == 0 ? shard.count : shard.index; }

}  // namespace

int Shard::dealCount(int deals) const {
    const int first = firstDeal(*this);
    // For 1/3 of 10 deals this is (10 - 1) / 3 + 1 = 4, the deals 1, 4, 7 and 10.
    return deals < first ? 0 : (deals - first) / count + 1;
}

int Shard::deal(int i) const { return firstDeal(*this) + i * count; }

std::optional<Shard> shardNamed(std::string_view token) {
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    // The count is read first because it bounds the index: 3/3 is refused.
    const auto count = parseWholeNumber(token.substr(slash + 1), 1, kMaxShards);
    if (!count) return std::nullopt;
    const auto index = parseWholeNumber(token.substr(0, slash), 0, *count - 1);
    if (!index) return std::nullopt;
    return Shard{static_cast<int>(*index), static_cast<int>(*count)};
}

}  // namespace tolvane::console
