#pragma once
// The master computer seat: the expert's search over sampled deals, made
// stronger where that search is known to be weak, deciding from what its seat
// can see (a SeatView) and nothing else.
//
// Design. A play decision starts as the expert's: the candidate plays that
// beat the trick (and the pass), raced by successive halving over sampled
// deals of the unseen cards, each candidate played out to the settlement by
// the standard choice on every seat, the best mean of points winning. The
// master adds:
//   - Inferred deals (DealInference): the deals are drawn from a pool of
//     guesses weighed by how likely the standard model made every play and
//     pass seen, for the seats that model explains (a standard opponent); a
//     seat whose moves no guess explains is not weighed, and the weights are
//     tempered so a quarter of the pool still counts.
//   - Exact endgames (EndgameSolver): once all hands together hold 20 cards or
//     fewer, every play of the hand by rank pattern (all attachments) is
//     solved on 40 inferred deals by a minimax over the three hands with a
//     transposition table, and the play that wins the most deals is made; a
//     tie goes to the race of playouts among the tied plays, and a solver
//     that runs out of its nodes hands the decision back to the race.
//   - Its own bidding (BiddingOutlook): each bid is worth its expected
//     settlement over sampled deals, the other seats bidding as the standard
//     level does; see that header. The rules variants' yes or no (calling,
//     robbing, doubling, showing) weigh the same outlook (MasterDecisions.cpp).
//   - The race counts each playout's win or loss, not its points: the
//     points reward the bomb and the gamble that doubles a won round more than
//     they punish the round they lose, and a win is what the seat is after.
//   - Twice the expert's playouts (3200 a decision).
//
// Measured (tolvane-rules duel --a master --b expert, 2000 deals, seed 1, in
// the order tried; the expert's own figure against itself is about 0.51):
//   the expert's search as the master (1600 playouts)   0.5082 ± 0.0118
//   3200 playouts                                         0.5130 ± 0.0113
//   + inference, every seat weighed                       0.4637 ± 0.0124
//   + exact endgames at 16 cards                          0.4768 ± 0.0124
//   inference only for the seats the model explains       0.4950 ± 0.0115
//   ... tempered to keep a quarter of the guesses         0.5068 ± 0.0112
//   no inference, exact endgames at 16 cards              0.5250 ± 0.0114
//   + playouts settled by the solver at 14 cards          0.5312 ± 0.0113 (p99 140 ms)
//   no playout settling; the race counts wins, not points  0.5510 ± 0.0114
//   + the tempered inference                              0.5570 ± 0.0115
//   playouts by a mended standard choice (a farmer never
//     tops its partner, bombs kept unless near the end)   0.5188 ± 0.0117
//   standard playouts, exact endgames at 20 cards         0.5723 ± 0.0115 (p99 50 ms, four threads)
//   exact endgames at 24 cards                            0.5787 ± 0.0116 (p99 473 ms)
// Against the standard level (400 deals, endgames off) the inference lifts
// the win rate from 0.7325 to 0.7475, playing the standard opponents out as
// standard seats with their cooperation rules to 0.7425; against the expert
// the last loses (0.4925 over 400 deals).
//
// Kept: 3200 playouts, the exact endgame at 20 cards, the race for wins (the
// largest single step, +0.026), the tempered inference (it reads a standard
// opponent and leaves a searching one alone), the bidding. Rejected: inference over every seat (the standard model
// misreads a searching opponent and steers the deals wrong, -0.05 against the expert); playouts settled by the solver
// (+0.006, within the noise, for a 99th percentile above the 100 ms allowed); the standard seats' cooperation rules for
// the opponents in the playouts (a little better against the standard level, worse against the expert); more playouts
// beyond 3200 (doubling from 1600 gave +0.005: the playout policy's bias, not the noise, bounds the search); playouts
// by a mended standard choice (-0.038, as landlord most: farmers that never top each other and bombs held back make
// playouts unlike the searching opponents as much as the greedy choice does, only the other way); the endgame at 24
// cards (+0.006 over 20, within the noise, for a 99th percentile five times the 100 ms allowed: the solver's nodes, not
// its reach, are the limit); a learned evaluation (not tried). Bids weigh no deal: the standard and expert levels bid
// at random, so their bids say nothing of their hands. Calls, robs and doublings do (a seat says yes on a strong
// hand), but reading them did not pay: guesses the standard level's hand-strength thresholds disagree with, taken a
// fifth as often, moved the master's points under rob, double and show against the standard level, the seats whose
// rule that is, from +38.38 ± 9.00 to +36.19 ± 9.06 a game (match, 1000 deals); rejected.
//
// Where it stands (seed 1, Release, one figure a line; the duel's 10 000 deals and the match's 1000 on four
// threads at most, the machine shared; p99 on one quiet core, taskset -c N ... duel --deals 100 --seed 2
// --threads 1 --a master --b expert):
//   duel against the expert                      0.5715 ± 0.0052, +0.42 a game (0.447 as landlord, 0.696 as farmers)
//   duel against the standard level              0.7996 ± 0.0050, +2.74 a game (0.719 as landlord, 0.880 as farmers)
//   match against the standard level             +4.45 ± 0.46 points a game (0.837 as landlord, 0.728 as farmer)
//   match against the expert                     +2.29 ± 0.68 points a game (0.672 as landlord, 0.579 as farmer)
//   match against the expert, rob,double,show    -4.18 ± 11.76 points a game (0.714 as landlord, 0.332 as farmer)
//   match against the standard, rob,double,show  +38.38 ± 9.00 points a game (0.839 as landlord, 0.626 as farmer)
//   a decision (against the expert)              p50 16 ms, p99 48 ms (34 ms with the endgame at 16 cards)
//   master against master                        0.4925 ± 0.0141, +0.06 a game (1000 deals)
// Against the standard level the endgame at 20 cards leaves the figure where 16 had it (0.8004 ± 0.0050): at the
// 0.80 asked, inside its interval. The goal against the expert (0.60 overall, above 0.5 as landlord) is not reached:
// the master wins as the farmers and loses as the landlord, and every step above that moved the playouts away from the
// standard choice lost. What is left to try is a learned evaluation or move prior from self-play. Under rob, double and
// show the master wins more of its games than the expert in either place (0.714 as landlord against the expert's 0.668)
// and still its points are not positive: doubled and shown stakes spread a game's points so far that 1000 deals cannot
// tell the mean from zero, and the two levels price the stakes apart (the expert shows whenever its mean is
// positive, the master only on three wins in four sampled deals).
//
// Determinism: fixed budgets of deals, playouts and solver nodes, never a
// clock; the deals come from the expert's splitmix64 keyed by the run's seed,
// the round, the decision's index, the seat and a salt of the master's own,
// and every playout and model replay installs its own random source and a
// fixed clock on its thread, so a decision is the same on every machine and
// thread. The API is the expert's: a value in (the SeatView, a MasterDef),
// a move out, safe to call on a worker.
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
    bool racesForWins = true;  // scores a playout by its side's win or loss, not its points
    InferenceDef inference;
    // Solve exactly once all the hands together hold at most this many cards (0: never).
    int endgameCards = 20;
    int endgameDeals = 40;          // sampled deals solved for each candidate
    int64_t endgameNodes = 600000;  // solver positions one decision may expand before it plays out instead
    // Bidding: the sampled deals each landlord seat is played out on.
    int bidDeals = 96;
};

// The master's play or pass for view.seat, which must be the seat to act in play.
game::ComputerMove masterMove(const expert::SeatView& view, const MasterDef& def);

// The master's bid for view.seat, which must be the seat to act while bidding by score.
game::ComputerMove masterBid(const expert::SeatView& view, const MasterDef& def);

// The master's yes or no for `due` (Call, Rob, Double or Show), which view.seat must be deciding: the
// choice with the better expected settlement over its sampled deals (MasterDecisions.cpp).
game::ComputerMove masterDecision(const expert::SeatView& view, game::Decision due, const MasterDef& def);

}  // namespace tolvane::game::master
