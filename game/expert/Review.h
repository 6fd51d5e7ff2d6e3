#pragma once
// The expert's review of a seat's play (复盘): for each of the seat's plays
// and passes, the expert's own choice from what the seat could see at that
// moment (its SeatView on the record replayed to the move), and, over
// sampled deals of the hidden cards, the seat's chance to win with the move
// it made and with the expert's, both played out on the same deals by the
// playouts the expert's search uses.
//
// The budget is the expert's fixed one: its own search, then as many
// playouts again for the two chances (half the deals each when the moves
// differ). Every draw is keyed by a constant, the round's number and the
// move's index, never by the deal: a key drawn from the cards would carry
// the hidden hands into the sampling. So the same round always gives the
// same review, on every machine and thread.
#include <cstdint>
#include <vector>

#include "Expert.h"
#include "RoundRecord.h"

namespace tolvane::game::expert {

// A decision that loses this much of the chance to win against the expert's (or more) is a mistake.
inline constexpr double kMistakeChance = 0.10;

struct ReviewedMove {
    int move = 0;             // the move's number among the deal's plays and passes (every seat's), from 1
    int index = 0;            // its index among the deal's moves (bids and decisions too), from 0
    std::vector<int> played;  // descending; empty for a pass
    std::vector<int> expert;  // the expert's choice, descending; empty for a pass
    double playedChance = 0;  // the seat's estimated chance to win with the move made, 0..1
    double expertChance = 0;  // with the expert's
    bool isMistake() const { return expertChance - playedChance >= kMistakeChance; }
};

// The review of the move at index of deal (a play or pass of any seat), for the round numbered round; budget
// gives the playouts (its seed and round are the review's own).
ReviewedMove reviewMove(const game::RoundRecord& deal, std::size_t index, int round, const ExpertDef& budget = {});

// The indexes of seat's plays and passes in deal, in order: the moves a review of seat looks at.
std::vector<std::size_t> reviewedIndexes(const game::RoundRecord& deal, int seat);

}  // namespace tolvane::game::expert
