#pragma once
// The finished rounds the profile keeps: the last 200, oldest first, each as
// its journal lines (its table line, deal to its coins line, with a seats line
// after each deal) and the second it was paid, in the store's list "rounds"
// beside the player's records (PlayerRecords, key "records"). A round is kept
// and counted in the store write that pays it, so a kill at any moment leaves
// a round paid and kept, or neither.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlayerRecords.h"
#include "base/KeyValueStore.h"

namespace tolvane::game::kept_rounds {

inline constexpr const char* kList = "rounds";
inline constexpr std::size_t kKept = 200;
// A kept round longer than this is not read back (a hostile profile's row; a round's lines are a few kilobytes).
inline constexpr std::size_t kMaxRoundBytes = 256 * 1024;

// Adds to change what keeps a round paid at the wall-clock second paidAt: its lines appended to the list
// (the oldest dropped beyond 200) and the records counted on, as store holds them now.
void keep(tolvane::StoreChange& change, const tolvane::KeyValueStore& store, const std::string& lines, int64_t paidAt);

// One kept round read back.
struct KeptRound {
    int64_t paidAt = 0;
    JournalRound round;  // its number is the run's it was played in
};
// The kept rounds that read back, oldest first.
std::vector<KeptRound> read(const tolvane::KeyValueStore& store);
// The player's records as the profile holds them.
PlayerRecords records(const tolvane::KeyValueStore& store);
// Clears the records and the kept rounds, in one store write; the balance is left alone.
void reset(tolvane::KeyValueStore& store);
// The kept rounds as one journal, oldest first, renumbered 1..N.
std::string exported(const tolvane::KeyValueStore& store);

}  // namespace tolvane::game::kept_rounds
