#pragma once
// The expert computer seat: a search over sampled deals, deciding from what
// its seat can see (a SeatView) and nothing else.
//
// Design. Each decision lists the candidate plays of the hand (CandidatePlays:
// every type's distinct rank patterns with the lowest loose attachments) that
// beat the trick, plus the pass when following. The hidden cards are dealt at
// random to the two other seats, consistent with what was seen: their card
// counts, the turned-up bottom cards still in the landlord's hand, and the
// cards already played gone. Every candidate is played out to the end of the
// round on the same sampled deals, through the round model itself (a Round
// built with Round::fromState), every seat after the first move played by
// the standard lead-and-follow choice; a playout scores the settlement's
// points of the expert's seat, doubling by bombs, the rocket and spring
// included, so a farmer counts its partner's win as its own. The candidates
// race by successive halving: all of them on a few deals, the better half on
// more, and so on, so most playouts go to the moves that are close; the best
// mean wins, ties to the earlier candidate (plays before the pass).
//
// Determinism: a fixed number of deals and playouts, never a clock. The
// deals come from the expert's own splitmix64, keyed by the run's seed, the
// round and the decision's index (the number of moves seen), and each
// playout installs its own random source and a fixed clock on its thread, so
// the standard choice's bomb step in a playout never draws from the table's
// stream and the result is the same on every machine and thread.
//
// Rejected: a perfect-information search over the true hands (it would peek,
// which the view makes impossible); a minimax over one determinisation
// (strategy fusion, and too slow for 100 ms); the standard seat's driver
// rules in the playouts (they are the standard level's own cooperation
// habits, keyed to the human's seat, and the search finds its own); inferring
// voids from passes (a pass in this game is often a choice, not a void, so it
// would bias the deals more than it informs them).
#include <cstdint>

#include "ComputerDriver.h"
#include "SeatView.h"

namespace tolvane::game::expert {

struct ExpertDef {
    uint64_t seed = 1;   // the run's seed
    uint64_t round = 0;  // the round's number in the run
    // The playouts one decision may spend, split over the halving steps. 1600 keeps a decision's
    // 99th percentile near a third of the 100 ms allowed on one core of a Release build.
    int playouts = 1600;
    // Deals sampled at the first step of the race (each later step doubles them).
    int firstDeals = 8;
};

// The expert's play or pass for view.seat, which must be the seat to act in play.
game::ComputerMove expertMove(const SeatView& view, const ExpertDef& def);

}  // namespace tolvane::game::expert
