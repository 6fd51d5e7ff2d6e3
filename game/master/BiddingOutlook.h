#pragma once
// What the master's bid weighs: for each seat that could end up the landlord,
// the settlement the bidding seat can expect from the round that follows,
// over sampled deals of the cards it has not seen (the two other hands and
// the bottom cards), each played out by the standard choice on every seat
// with a base score of 1. A bid's worth is then the expected settlement over
// the ways the bidding can end from it, the other seats bidding as the
// standard level does (1, 2 or 3 alike) and the master's own later turns
// taking their best bid.
//
// Every bidding decision is "the expected settlement of each choice over the
// sampled deals": a call, a rob, a double or a shown hand is one more choice
// whose ending scales the same per-landlord outlook (a double doubles it, a
// shown hand multiplies it), so a variant's decision is a new list of choices
// over this one outlook, not a new search.
#include <array>
#include <vector>

#include "SeatView.h"

namespace tolvane::game::master {

struct BiddingOutlook {
    // The bidding seat's mean points at base score 1 when `landlord` holds the bottom cards and leads.
    std::array<double, kSeatCount> pointsPerScore{};

    // The bidding seat's expected points when bidding ends with landlord at score.
    double settlement(int landlord, int score) const { return score * pointsPerScore[landlord]; }
};

// The outlook of view's seat over `deals` sampled deals, the deals and playouts keyed by key.
BiddingOutlook biddingOutlook(const expert::SeatView& view, int deals, uint64_t key);

// The bid (0 for none, or a raise up to 3) of view.seat with the best expected settlement; ties go
// to the lower bid.
int bestBid(const expert::SeatView& view, const BiddingOutlook& outlook);

}  // namespace tolvane::game::master
