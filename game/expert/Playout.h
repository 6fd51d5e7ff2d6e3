#pragma once
// A candidate move played out to the end of a sampled round.
#include <cstdint>
#include <vector>

#include "Round.h"

namespace tolvane::game::expert {

// The settlement's points of `seat` after it makes `cards` (empty for a pass) in round and every
// seat then plays the standard lead-and-follow choice to the end. The playout's random draws come
// from its own source keyed by `key`, on a fixed clock; the caller's seams are restored afterwards.
int playOut(game::Round round, int seat, const std::vector<int>& cards, uint64_t key);

// The settlement's points of `seat` when every seat plays the standard lead-and-follow choice from
// round's position to the end (0 for a round that stalls); the seams as for playOut.
int playOutFrom(game::Round round, int seat, uint64_t key);

}  // namespace tolvane::game::expert
