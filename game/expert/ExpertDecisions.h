#pragma once
// The expert's yes or no in the rules variants (calling and robbing the
// landlord, doubling, showing the hand), by its search: the expected
// settlement of each choice over deals of the unseen cards sampled as the
// seat sees them, each played out to the end by the standard choice.
//
// Calling or robbing weighs the seat's points as the landlord (at the
// multiple a rob would make) against its points as a farmer under the seat
// that would otherwise hold the landlord's place; no seat left to call is a
// deal thrown in, worth nothing. Doubling doubles the seat's own stake and
// showing the multiple, so either is worth it when the seat's expected points
// are positive. The playouts do not model what a shown hand tells the
// others; the search takes the doubled stake at face value.
//
// Deterministic like the play search: a fixed number of deals, keyed by the
// run's seed, the round, the decision's index and the seat.
#include "ComputerDriver.h"
#include "Expert.h"
#include "SeatView.h"

namespace tolvane::game::expert {

// The deals each choice of a decision is played out on.
inline constexpr int kDecisionDeals = 96;

// The seat that takes the landlord's place if view.seat says no to calling or robbing (`due`): the
// last seat to call or rob, or the next seat that may still call; -1 when the deal would be thrown in.
int otherLandlord(const SeatView& view, game::Decision due);

// A yes or no as a move.
game::ComputerMove decidedMove(bool yes);

// The expert's move for `due` (Call, Rob, Double or Show), which view.seat must be deciding.
game::ComputerMove expertDecision(const SeatView& view, game::Decision due, const ExpertDef& def);

}  // namespace tolvane::game::expert
