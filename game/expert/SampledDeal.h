#pragma once
// One guess at the hidden cards, as a whole round the playouts can drive.
#include "ExpertRandom.h"
#include "Round.h"
#include "SeatView.h"

namespace tolvane::game::expert {

// The position of view as a round, the two other hands dealt at random from the unseen cards with
// their seen counts, the unplayed bottom cards kept in the landlord's hand.
game::Round sampledRound(const SeatView& view, SplitMix64& random);

}  // namespace tolvane::game::expert
