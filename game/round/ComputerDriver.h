#pragma once
// The standard computer seat's turn: a random bid while bidding; in play the
// lead-and-follow choice, which the driver may overrule into a pass by the
// farmers' cooperation and bomb-saving rules:
//   - no bomb over the partner's bomb (the human is the partner, the other computer the landlord);
//   - no topping the partner's three-with-one (the human is the landlord);
//   - a farmer keeps its bomb early (the landlord still holds 11 cards or more) while its hand
//     needs four groups or more (seat 1) or five or more (seat 2);
//   - no topping the partner's big card (the human is the landlord, three groups or more).
// The rules read only follows in practice: a lead reports no group count.
#include <vector>

#include "Round.h"

namespace tolvane::game {

// A seat's move as its player decided it: a bid, a play or a pass, with the source the round and the
// journal are told (a computer seat's, or hosting's for the human's seat).
struct ComputerMove {
    enum class Kind { Bid, Decide, Play, Pass };
    Kind kind = Kind::Pass;
    int bid = 0;             // Kind::Bid
    bool yes = false;        // Kind::Decide: call, rob, double or show
    std::vector<int> cards;  // Kind::Play; for an overruled play, the cards that were chosen
    PlaySource playSource = PlaySource::Computer;
    PassSource passSource = PassSource::Computer;
    bool byHosting = false;  // Kind::Bid, Kind::Decide: hosting's for the human's seat (the journal says so)
};

// What the standard computer seat does now (the seat must be the one to act). Draws from the random seam.
ComputerMove standardMove(const Round& round, int seat);

// The standard computer seat's yes or no for the decision due (calling, robbing, doubling, showing), by
// the strength of its hand: it says yes from these scores on (see HandStrength.h).
struct DecisionThresholds {
    static constexpr int kCall = 0;
    static constexpr int kRob = 4;
    static constexpr int kRobBack = 6;
    static constexpr int kFarmerDoubles = 4;
    static constexpr int kLandlordDoubles = 7;
    static constexpr int kShow = 12;
};
bool standardDecision(const Round& round, int seat);

// Carries a seat's move through the round: its bid, play or pass, with the move's sources.
const RoundEvents& applyComputerMove(Round& round, int seat, const ComputerMove& move);

}  // namespace tolvane::game
