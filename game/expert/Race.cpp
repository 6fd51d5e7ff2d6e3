/*
 * Scores candidates deal by deal and drops the lower half after each step until one is left.
 * Points add up over the whole race, and each step goes on from the last deal index, so no
 * candidate meets a deal twice. raceDealCount repeats the same step sizes without scoring.
 */
#include "Race.h"

#include <algorithm>
#include <vector>

namespace tolvane::game::expert {

namespace {

struct Racer {
    int candidate = 0;
    int64_t points = 0;
};

// Steps are the halvings needed to reach one: 5 candidates go 5, 3, 2, 1, so 3 steps, and 1600
// playouts give 533 each.
int playoutsPerStep(int candidates, const RaceDef& def) {
    int steps = 1;
    while ((std::size_t{1} << steps) < static_cast<std::size_t>(candidates)) ++steps;
    return std::max(1, def.playouts / steps);
}

// The deals each racer meets at a step with `racers` left.
int dealsPerRacer(int racers, int perStep, const RaceDef& def) { return std::max(def.firstDeals, perStep / racers); }

}  // namespace

int raceCandidates(int candidates, const RaceDef& def, const RaceScore& score) {
    std::vector<Racer> racers(static_cast<std::size_t>(candidates));
    for (std::size_t i = 0; i < racers.size(); ++i) racers[i].candidate = static_cast<int>(i);
    const int perStep = playoutsPerStep(candidates, def);
    std::size_t dealsPlayed = 0;
    while (racers.size() > 1) {
        const std::size_t until =
            dealsPlayed + static_cast<std::size_t>(dealsPerRacer(static_cast<int>(racers.size()), perStep, def));
        for (std::size_t d = dealsPlayed; d < until; ++d) {
            for (Racer& racer : racers) racer.points += score(racer.candidate, d);
        }
        dealsPlayed = until;
        // Every racer has played the same deals, so the sums compare like means.
        std::stable_sort(racers.begin(), racers.end(),
                         [](const Racer& a, const Racer& b) { return a.points > b.points; });
        racers.resize((racers.size() + 1) / 2);
        // Back in candidate order, so that the next stable sort again leaves ties to the lower
        // index.
        std::sort(racers.begin(), racers.end(),
                  [](const Racer& a, const Racer& b) { return a.candidate < b.candidate; });
    }
    return racers.front().candidate;
}

// The halving must round up as the race does: 5 candidates at the defaults need 106 + 177 + 266 =
// 549 deals.
std::size_t raceDealCount(int candidates, const RaceDef& def) {
    const int perStep = playoutsPerStep(candidates, def);
    std::size_t deals = 0;
    for (int racers = candidates; racers > 1; racers = (racers + 1) / 2) {
        deals += static_cast<std::size_t>(dealsPerRacer(racers, perStep, def));
    }
    return deals;
}

}  // namespace tolvane::game::expert
