/*
 * Merges the summary files of a run's shards into the report of the whole run. Each file is read,
 * checked against the first one and stored at its shard's index, so the files may come in any
 * order. Once no slot is empty, the deals are folded in deal order and the result goes to the
 * duel's or the match's report. Any mismatch throws before a report is made.
 */
#include "ShardMerge.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Duel.h"
#include "Match.h"
#include "RunReports.h"
#include "ShardSummary.h"

namespace tolvane::console {

namespace {

ShardSummary readSummary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MergeRefused(path + ": cannot read: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw MergeRefused(path + ": cannot read: " + std::strerror(errno));
    try {
        return summaryFrom(text.str());
    } catch (const SummaryError& error) {
        // The parser knows only the text, so the path is put in front here.
        throw MergeRefused(path + ": " + error.what());
    }
}

std::string shardName(const Shard& shard) { return std::to_string(shard.index) + "/" + std::to_string(shard.count); }

// The first argument in which two runs differ, as "seed 2, not 1", from their arguments' JSON texts.
std::string firstDifference(const std::string& mineText, const std::string& theirsText) {
    const nlohmann::json mine = nlohmann::json::parse(mineText);
    const nlohmann::json theirs = nlohmann::json::parse(theirsText);
    // Members the first run has are compared before those only this run has. With a rules member
    // just in the first run the answer is "no rules"; just in this one, that it is extra.
    for (const auto& [key, value] : theirs.items()) {
        const auto found = mine.find(key);
        if (found == mine.end()) return "no " + key;
        if (*found != value) return key + " " + found->dump() + ", not " + value.dump();
    }
    for (const auto& [key, value] : mine.items()) {
        if (!theirs.contains(key)) return key + " " + value.dump() + " is extra";
    }
    return "";
}

// Refuses a summary that is not another shard of the first one's run.
void checkSameRun(const ShardSummary& summary, const std::string& path, const ShardSummary& first,
                  const std::string& firstPath) {
    if (summary.command != first.command) {
        throw MergeRefused(path + ": a " + summary.command + "'s shard, and " + firstPath + " a " + first.command +
                           "'s");
    }
    // Comparing text is enough: both were dumped from parsed JSON with its keys sorted, so the
    // order of members in the files does not matter.
    if (summary.arguments != first.arguments) {
        throw MergeRefused(path + ": another run than " + firstPath + "'s (" +
                           firstDifference(summary.arguments, first.arguments) + ")");
    }
    // Equal counts also keep this shard's index inside the slots sized from the first file.
    if (summary.shard.count != first.shard.count) {
        throw MergeRefused(path + ": shard " + shardName(summary.shard) + ", and " + firstPath + " of " +
                           std::to_string(first.shard.count) + " shards");
    }
}

// The figures folded over every deal in deal order, deal k from shard k mod N.
template <typename Figures>
auto foldDeals(const std::vector<ShardSummary>& shards, int deals, const DecisionTimes& times) {
    Figures figures;
    // Position of the next unused deal in each shard. With 3 shards, deals 1, 2 and 3 are the
    // first entries of shards 1, 2 and 0, and deal 4 is the second entry of shard 1. The positions
    // stay in range because the reader checked each shard's deals for number and order.
    std::vector<std::size_t> next(shards.size(), 0);
    for (int k = 1; k <= deals; ++k) {
        const auto shard = static_cast<std::size_t>(k % static_cast<int>(shards.size()));
        figures.addDeal(shards[shard].deals[next[shard]++]);
    }
    return figures.result(times);
}

}  // namespace

std::string mergeSummaries(const std::vector<std::string>& paths) {
    std::vector<ShardSummary> shards;
    std::vector<std::string> shardPaths;
    std::string firstPath;
    ShardSummary first;
    DecisionTimes times;
    for (const std::string& path : paths) {
        ShardSummary summary = readSummary(path);
        if (firstPath.empty()) {
            firstPath = path;
            // Keeps the identifying fields without deals or times, because summary itself is moved
            // into its slot below.
            first = {summary.command, summary.arguments, summary.shard, {}, {}};
            shards.resize(static_cast<std::size_t>(summary.shard.count));
            shardPaths.resize(shards.size());
        }
        checkSameRun(summary, path, first, firstPath);
        const auto index = static_cast<std::size_t>(summary.shard.index);
        if (!shardPaths[index].empty()) {
            throw MergeRefused(path + ": shard " + shardName(summary.shard) + " again, as in " + shardPaths[index]);
        }
        // Bucket counts simply add up, so the order of the files has no effect on the times; the
        // list is dropped afterwards as nothing reads it again.
        for (const auto& [bucket, count] : summary.timeBuckets) times.addToBucket(bucket, count);
        summary.timeBuckets.clear();
        shardPaths[index] = path;
        shards[index] = std::move(summary);
    }
    // An empty path marks a slot no file filled; the lowest such index is the one reported.
    for (std::size_t index = 0; index < shardPaths.size(); ++index) {
        if (shardPaths[index].empty()) {
            throw MergeRefused("shard " + shardName({static_cast<int>(index), first.shard.count}) +
                               " is missing (no file given holds it)");
        }
    }
    const int deals = nlohmann::json::parse(first.arguments)["deals"].get<int>();
    // The reader accepts no command but duel and match, so what is not a duel is a match.
    if (first.command == "duel") return duelReport(foldDeals<DuelFigures>(shards, deals, times));
    return matchReport(foldDeals<MatchFigures>(shards, deals, times));
}

}  // namespace tolvane::console
