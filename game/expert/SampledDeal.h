#pragma once
// One guess at the hidden cards, as a whole round the playouts can drive.
#include "ExpertRandom.h"
#include "Round.h"
#include "SeatView.h"

namespace tolvane::game::expert {

// The position of view as a round, the two other hands dealt at random from the unseen cards with
// their seen counts, the unplayed bottom cards kept in the landlord's hand; toAct is the seat to act
// (-1: view's seat; the landlord before its first lead, for a decision taken ahead of the play).
game::Round sampledRound(const SeatView& view, SplitMix64& random, int toAct = -1);

}  // namespace tolvane::game::expert
