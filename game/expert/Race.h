#pragma once
// The race of candidate moves by successive halving: every candidate scored
// on the same first few deals, the better half on more, and so on until one
// is left, so most of the budget goes to the moves that are close. Shared by
// the expert and the master, which differ in how one candidate is scored on
// one deal (a playout, an exact endgame) and in where the deals come from.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tolvane::game::expert {

struct RaceDef {
    int playouts = 1600;  // the scorings one race may spend, split over the halving steps
    int firstDeals = 8;   // deals each candidate meets at the first step (each later step doubles them)
};

// The points one candidate makes on one deal; deals are asked for in increasing index order.
using RaceScore = std::function<int64_t(int candidate, std::size_t deal)>;

// The winning candidate of 0..candidates-1 (at least 2): the best sum over the deals it met, ties to
// the lower index.
int raceCandidates(int candidates, const RaceDef& def, const RaceScore& score);

// How many deals raceCandidates(candidates, def, …) asks for in all.
std::size_t raceDealCount(int candidates, const RaceDef& def);

}  // namespace tolvane::game::expert
