/*
 * Joins the store's list of finished rounds to the running records held beside it. Paying a round
 * goes through keep, which only adds to the caller's StoreChange, so nothing is stored until that
 * change is applied. Reading parses each row again and leaves out rows that do not give exactly
 * one round with a deal.
 */
#include "profile/KeptRounds.h"

#include "base/Log.h"
#include "profile/ProfileKeys.h"

namespace tolvane::game::kept_rounds {

void keep(StoreChange& change, const KeyValueStore& store, const std::string& lines, int64_t paidAt) {
    change.appends.push_back({kList, {paidAt, lines}, kKept});
    const JournalReading reading = readJournal(lines);
    const std::optional<RoundOutcome> outcome =
        reading.rounds.size() == 1 ? RoundOutcome::of(reading.rounds.front()) : std::nullopt;
    if (!outcome) {
        // Only a fault of the game's own lines could bring this; the round is kept as it is, uncounted.
        logWarning("records: a finished round's lines do not read back (" + reading.fault + "); it is not counted");
        return;
    }
    // The totals come from store, not from change, so a second keep before the first change is
    // applied would start from the old totals, and its write would lose the first round's count.
    PlayerRecords counted = records(store);
    counted.add(*outcome, paidAt);
    change.writes.push_back({keys::records, counted.toJson()});
}

std::vector<KeptRound> read(const KeyValueStore& store) {
    std::vector<KeptRound> kept;
    for (const ListedText& row : store.listed(kList)) {
        if (row.text.size() > kMaxRoundBytes) continue;
        JournalReading reading = readJournal(row.text);
        if (!reading.fault.empty() || reading.rounds.size() != 1 || reading.rounds.front().deals.empty()) continue;
        kept.push_back({row.seconds, std::move(reading.rounds.front())});
    }
    return kept;
}

PlayerRecords records(const KeyValueStore& store) { return PlayerRecords::fromJson(store.getString(keys::records)); }

void reset(KeyValueStore& store) { store.apply({{{keys::records, std::string()}}, {kList}, {}}); }

std::string exported(const KeyValueStore& store) {
    std::string text;
    int number = 0;
    // Rows that read skips take no number, so the numbering has no gaps.
    for (const KeptRound& kept : read(store)) text += renumberedLines(kept.round.lines, ++number);
    return text;
}

}  // namespace tolvane::game::kept_rounds
