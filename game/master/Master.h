#pragma once
// The master computer seat: the expert's search over sampled deals, made
// stronger where that search is known to be weak, deciding from what its seat
// can see (a SeatView) and nothing else.
//
// Design. DESIGN NOTE TO COME
#include <cstdint>

#include "ComputerDriver.h"
#include "DealInference.h"
#include "Race.h"
#include "SeatView.h"

namespace tolvane::game::master {

struct MasterDef {
    uint64_t seed = 1;   // the run's seed
    uint64_t round = 0;  // the round's number in the run
    // The playouts of one play decision's race and the deals each candidate meets first.
    expert::RaceDef race{3200, 8};
    bool racesForWins = false;  // scores a playout by its side's win or loss, not its points
    InferenceDef inference;
    // Solve exactly once all the hands together hold at most this many cards (0: never).
    int endgameCards = 16;
    int endgameDeals = 40;          // sampled deals solved for each candidate
    int64_t endgameNodes = 600000;  // solver positions one decision may expand before it plays out instead
    // A playout is settled by the solver once its hands together hold at most this many cards (0: never).
    int playoutEndgameCards = 0;
    int64_t playoutEndgameNodes = 4000;  // per playout; a playout whose end is not solved within them plays on
    // Bidding: the sampled deals each landlord seat is played out on.
    int bidDeals = 96;
};

// The master's play or pass for view.seat, which must be the seat to act in play.
game::ComputerMove masterMove(const expert::SeatView& view, const MasterDef& def);

// The master's bid for view.seat, which must be the seat to act while bidding.
game::ComputerMove masterBid(const expert::SeatView& view, const MasterDef& def);

}  // namespace tolvane::game::master
