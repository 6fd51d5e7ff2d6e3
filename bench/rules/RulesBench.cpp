// Cost of the card rules per call, on seeded random 17-card deals. The copy
// and std::sort of a hand is the plain baseline measured in the same run: the
// least any rule over a copied hand has to pay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>

#include "AIUtil.h"
#include "AnalyzePoke.h"
#include "Card.h"
#include "FlatAnalysis.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace {

constexpr std::size_t kDeals = 1024;

std::vector<std::vector<int>> seededHands(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<int> deck(54);
    for (int i = 0; i < 54; ++i) deck[static_cast<std::size_t>(i)] = i;
    std::vector<std::vector<int>> hands;
    for (std::size_t i = 0; i < kDeals; ++i) {
        std::shuffle(deck.begin(), deck.end(), rng);
        std::vector<int> hand(deck.begin(), deck.begin() + static_cast<long>(size));
        std::sort(hand.begin(), hand.end(), std::greater<>());
        hands.push_back(std::move(hand));
    }
    return hands;
}

// Plays to beat: a mix of the common kinds, each a legal combination.
std::vector<Card> seededTargets() {
    const std::vector<std::vector<int>> shapes = {
        {20},                      // 8
        {33, 32},                  // J J
        {26, 25, 24},              // 9 9 9
        {18, 17, 16, 41},          // 7 7 7 K
        {28, 24, 20, 16, 12},      // 10 9 8 7 6
        {22, 21, 18, 17, 14, 13},  // 8 8 7 7 6 6
        {6, 5, 4, 2, 1, 0},        // 4 4 4 3 3 3
        {11, 10, 9, 30, 29},       // 5 5 5 10 10
        {39, 38, 37, 36},          // Q Q Q Q
    };
    std::vector<Card> targets;
    for (const auto& cards : shapes) {
        Card card;
        card.owner = 1;
        card.pokes = cards;
        targets.push_back(card);
    }
    return targets;
}

void BM_CopyAndSortBaseline(benchmark::State& state) {
    const auto hands = seededHands(17, 1);
    std::size_t i = 0;
    for (auto _ : state) {
        std::vector<int> copy = hands[i++ % kDeals];
        std::sort(copy.begin(), copy.end(), std::greater<>());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyAndSortBaseline);

void BM_GetPokeType(benchmark::State& state) {
    const auto hands = seededHands(static_cast<std::size_t>(state.range(0)), 2);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i++ % kDeals];
        benchmark::DoNotOptimize(AIUtil::getPokeType(hand.begin(), hand.end()));
    }
}
BENCHMARK(BM_GetPokeType)->Arg(2)->Arg(5)->Arg(8)->Arg(17);

void BM_AnalyzePokeFull(benchmark::State& state) {
    const auto hands = seededHands(17, 3);
    std::size_t i = 0;
    for (auto _ : state) {
        std::vector<int> copy = hands[i++ % kDeals];
        auto analysis = AnalyzePoke::getInstance();
        analysis->setPokes(&copy);
        benchmark::DoNotOptimize(analysis->remainCount());
    }
}
BENCHMARK(BM_AnalyzePokeFull);

// The same decomposition as the decision path builds it: in one card pool, over
// the hand in place (the public analysis above copies it into lists of vectors).
void BM_FlatAnalysisFull(benchmark::State& state) {
    const auto hands = seededHands(17, 3);
    tolvane::game::rules::FlatAnalysis analysis;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i++ % kDeals];
        analysis.decompose(hand.data(), hand.data() + hand.size(), tolvane::game::rules::FlatAnalysis::allSequences());
        benchmark::DoNotOptimize(analysis.remainCount());
    }
}
BENCHMARK(BM_FlatAnalysisFull);

void BM_FindBigThanCardSimple2Plain(benchmark::State& state) {
    const auto hands = seededHands(17, 4);
    const auto targets = seededTargets();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i % kDeals];
        const Card& target = targets[i++ % targets.size()];
        benchmark::DoNotOptimize(AIUtil::findBigThanCardSimple2(&target, hand.begin(), hand.end()));
    }
}
BENCHMARK(BM_FindBigThanCardSimple2Plain);

void BM_FindBigThanCardSimple2Weighted(benchmark::State& state) {
    const auto hands = seededHands(17, 4);
    const auto targets = seededTargets();
    const tolvane::FixedClock clock(1766400000);
    const tolvane::ScopedClock useClock(clock);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i % kDeals];
        const Card& target = targets[i++ % targets.size()];
        benchmark::DoNotOptimize(AIUtil::findBigThanCardSimple2(&target, hand.begin(), hand.end(), 50));
    }
}
BENCHMARK(BM_FindBigThanCardSimple2Weighted);

}  // namespace
