#pragma once
// The hidden cards weighed by what the table has seen. A deal of the unseen
// cards is only a guess; some guesses explain the others' plays and passes
// far better than others (a seat that passed on a single while holding a two
// it would have played, a farmer who led a low pair where its hand says it
// would have led a straight). Each guess is replayed from the start of play
// with the standard lead-and-follow choice as the model of every hidden seat,
// and the guesses are drawn again in proportion to how likely that model made
// every move seen: a move it would have made keeps the weight, one it would
// not have made multiplies it by a small factor (a larger one for the moves a
// bomb's draw or a cooperation rule may explain).
//
// The model is the standard level's, so it reads a standard opponent closely
// and an opponent that searches poorly: a seat whose moves no guess explains
// nearly all of is left out of the weights (its moves were not the model's).
//
// Bids carry no weight: the standard and expert levels bid at random, so a
// bid says nothing about their hands, and the master's own bid is its own.
#include <array>
#include <cstdint>
#include <vector>

#include "ExpertRandom.h"
#include "Round.h"
#include "SeatView.h"

namespace tolvane::game::master {

struct InferenceDef {
    bool weighs = true;  // false: the deals as sampled, every guess alike
    int pool = 160;      // guesses weighed for one decision (at least the deals wanted)
    // The factor of a seen move the model would not have made:
    double otherPlay = 0.05;   // another play, or a play where the model passed
    double passForPlay = 0.3;  // a pass where the model played (a cooperation rule's pass)
    double bombChoice = 0.3;   // a bomb or the rocket played or passed up against the model (its draw)
    // A seat's moves weigh the guesses only when the best guess leaves at most this share of them
    // unexplained by the model.
    double modelMissShare = 0.15;
    // The weights are tempered until at least this share of the guesses counts (effective sample size).
    double minEffectiveShare = 0.25;
};

// How the moves seen fit the standard model in one guess, seat by seat.
struct ModelFit {
    std::array<double, kSeatCount> logLikelihood{};  // the log of the factors of the seat's moves
    std::array<int, kSeatCount> misses{};            // moves the model would not have made
    std::array<int, kSeatCount> decisions{};         // moves weighed (every seat's but the viewer's)
};

// `wanted` deals of view's position (in play, the landlord known), drawn from the weighed guesses.
// The draws come from dealer; key seeds the model's own bomb draws.
std::vector<game::Round> inferredDeals(const expert::SeatView& view, expert::SplitMix64& dealer, std::size_t wanted,
                                       const InferenceDef& def, uint64_t key);

// How the moves seen in view fit the standard model, were the hidden hands those of deal (the
// position of view with its hidden cards filled in); key seeds the model's bomb draws.
ModelFit standardModelFit(const expert::SeatView& view, const game::Round& deal, const InferenceDef& def, uint64_t key);

}  // namespace tolvane::game::master
