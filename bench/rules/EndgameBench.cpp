// The master's exact endgame: the time to solve one sampled deal from a free lead, by the cards
// left in all three hands (the landlord holding a quarter of them), and the nodes it expands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

#include "EndgameSolver.h"
#include "ExpertRandom.h"
#include "RankMoves.h"

using namespace tolvane::game;

namespace {

// Cuts one shuffled 54-card deck into three hands that add up to `cards`, which must not exceed
// 54. Seat 0, the landlord, gets a quarter rounded down but at least one card, and an odd card
// left over goes to seat 2: 12 gives 3, 4 and 5.
master::EndgamePosition randomPosition(expert::SplitMix64& random, int cards) {
    std::vector<int> deck(54);
    for (int code = 0; code < 54; ++code) deck[static_cast<std::size_t>(code)] = code;
    expert::shuffle(deck, random);
    const int landlordCards = std::max(1, cards / 4);
    const int first = (cards - landlordCards) / 2;
    const std::array<int, 3> sizes{landlordCards, first, cards - landlordCards - first};
    master::EndgamePosition position;
    std::size_t next = 0;
    for (int seat = 0; seat < 3; ++seat) {
        // Each hand starts where the previous one ended, so no card is dealt twice.
        const std::vector<int> hand(
            deck.begin() + static_cast<std::ptrdiff_t>(next),
            deck.begin() + static_cast<std::ptrdiff_t>(next + static_cast<std::size_t>(sizes[seat])));
        position.hands[seat] = master::rankCountsOf(hand);
        next += static_cast<std::size_t>(sizes[seat]);
    }
    return position;
}

// The card count is also the seed, so each size replays its own sequence of deals, one per
// iteration. Dealing happens inside the timed loop and counts towards the time.
void BM_SolveEndgame(benchmark::State& state) {
    expert::SplitMix64 random(static_cast<uint64_t>(state.range(0)));
    int64_t nodes = 0;
    int64_t unfinished = 0;
    for (auto _ : state) {
        const master::EndgamePosition position = randomPosition(random, static_cast<int>(state.range(0)));
        constexpr int64_t kBudget = 2000000;
        // A new solver for each deal starts with the full budget, so the budget less what is left
        // is that deal's node count.
        master::EndgameSolver solver(kBudget);
        const auto wins = solver.landlordWins(position);
        benchmark::DoNotOptimize(wins);
        nodes += kBudget - solver.nodesLeft();
        // A solve without an answer still adds its nodes and time to the averages.
        unfinished += !wins.has_value();
    }
    // Both counters are divided by the iterations, so 3 unfinished solves in 60 show as 0.05.
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.counters["unfinished"] =
        benchmark::Counter(static_cast<double>(unfinished), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveEndgame)->Arg(12)->Arg(16)->Arg(20)->Arg(24)->Arg(28)->Unit(benchmark::kMillisecond);

}  // namespace
