#include "Duel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "ComputerDriver.h"
#include "Deal.h"
#include "DuelJournal.h"
#include "ExpertRandom.h"
#include "Round.h"
#include "SeatView.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace tolvane::console {

namespace {

constexpr int kMaxMovesPerGame = 400;
constexpr double kSecondsPerDecision = 3.0;
// Decision times are kept in 10 µs buckets up to 10 s, so any number of deals fits.
constexpr double kBucketMs = 0.01;
constexpr std::size_t kBuckets = 1000000;
// Deals played between two writes of the journal, so a long duel keeps little in memory.
constexpr int kDealsPerBatch = 256;

// FNV-1a, 64 bits.
struct Hash {
    uint64_t value = 0xcbf29ce484222325ULL;
    void add(uint64_t byte) {
        value ^= byte & 0xff;
        value *= 0x100000001b3ULL;
    }
};

struct GameRecord {
    int aPoints = 0;
    bool aWon = false;
    uint64_t signature = 0;
    std::vector<double> aDecisionMs;
    std::string journal;
    std::string fault;
};

struct DealRecord {
    GameRecord aLandlord;
    GameRecord bLandlord;
};

// The deal of deal k: its own lrand48 stream, seeded from S and k alone, on this thread.
Deal dealOf(long seed, int k) {
    Lrand48Random stream(
        static_cast<long>(expert::mixKey({static_cast<uint64_t>(seed), static_cast<uint64_t>(k)}) >> 33));
    const ScopedRandom useStream(stream);
    return dealFrom(shuffledDeck());
}

game::Round landlordAtSeatZero(const Deal& deal) {
    game::Round::State state;
    state.phase = game::Phase::Playing;
    state.seatToAct = 0;
    state.landlord = 0;
    state.landlordDecided = true;
    state.score = 1;
    state.multiple = 1;
    state.hands = deal.hands;
    state.bottom = deal.bottomCards;
    state.names = {"0", "1", "2"};
    state.hands[0].insert(state.hands[0].end(), deal.bottomCards.begin(), deal.bottomCards.end());
    std::sort(state.hands[0].begin(), state.hands[0].end(), std::greater<>());
    return game::Round::fromState(state);
}

void hashMove(Hash& hash, int seat, const game::Round& round, bool played) {
    hash.add(static_cast<uint64_t>(seat));
    if (played) {
        for (const int code : round.person(seat).playedCard.pokes) hash.add(static_cast<uint64_t>(code));
    }
    hash.add(0xff);
}

game::ComputerMove expertMove(const DuelDef& def, int gameNumber, const game::Round& round, int seat,
                              const game::RoundRecord& history) {
    expert::ExpertDef expertDef = def.expert;
    expertDef.seed = static_cast<uint64_t>(def.seed);
    expertDef.round = static_cast<uint64_t>(gameNumber);
    return expert::expertMove(expert::seatView(round, seat, history), expertDef);
}

GameRecord playGame(const DuelDef& def, const Deal& deal, int k, bool aHoldsLandlord) {
    const int gameNumber = 2 * k - (aHoldsLandlord ? 1 : 0);
    const uint64_t gameKey = expert::mixKey({static_cast<uint64_t>(def.seed), static_cast<uint64_t>(gameNumber)});
    FixedClock clock(static_cast<int64_t>(gameKey >> 34));
    Lrand48Random standardStream(static_cast<long>(gameKey >> 33));
    const ScopedClock useClock(clock);
    const ScopedRandom useStream(standardStream);

    GameRecord record;
    DuelJournal journal(record.journal, gameNumber);
    journal.game(k, aHoldsLandlord, deal);
    game::Round round = landlordAtSeatZero(deal);
    game::RoundRecord history;
    journal.landlord(round);
    Hash hash;
    const auto sideOf = [&](int seat) { return (seat == 0) == aHoldsLandlord ? 'a' : 'b'; };
    for (int moves = 0; moves < kMaxMovesPerGame && !round.isOver(); ++moves) {
        const int seat = round.seatToAct();
        const bool isA = sideOf(seat) == 'a';
        clock.advanceSeconds(kSecondsPerDecision);
        const auto start = std::chrono::steady_clock::now();
        const game::ComputerMove move = (isA ? def.a : def.b) == SeatLevel::Standard
                                            ? game::standardMove(round, seat)
                                            : expertMove(def, gameNumber, round, seat, history);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (isA) record.aDecisionMs.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
        const game::RoundEvents& events = game::applyComputerMove(round, seat, move);
        if (events.empty()) {
            record.fault =
                "game " + std::to_string(gameNumber) + ": seat " + std::to_string(seat) + "'s move was refused";
            return record;
        }
        history.record(round, events);
        journal.events(round, events);
        hashMove(hash, seat, round, move.kind == game::ComputerMove::Kind::Play);
    }
    if (!round.isOver()) {
        record.fault =
            "game " + std::to_string(gameNumber) + " exceeded " + std::to_string(kMaxMovesPerGame) + " moves";
        return record;
    }
    const game::Settlement& settlement = *round.settlement();
    record.aPoints = aHoldsLandlord ? settlement.points[0] : settlement.points[1] + settlement.points[2];
    record.aWon = record.aPoints > 0;
    record.signature = hash.value;
    return record;
}

DealRecord playDeal(const DuelDef& def, int k) {
    const Deal deal = dealOf(def.seed, k);
    return {playGame(def, deal, k, true), playGame(def, deal, k, false)};
}

void silence(std::string_view, void*) {}

int threadCount(const DuelDef& def) {
    if (def.threads > 0) return def.threads;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

double percentile(const std::vector<int64_t>& buckets, int64_t total, double fraction) {
    if (total == 0) return 0;
    const auto wanted = static_cast<int64_t>(std::ceil(fraction * static_cast<double>(total)));
    int64_t seen = 0;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        seen += buckets[i];
        if (seen >= wanted) return static_cast<double>(i) * kBucketMs;
    }
    return static_cast<double>(buckets.size()) * kBucketMs;
}

}  // namespace

void DuelTally::addDeal(bool wonAsLandlord, bool wonAsFarmers, int landlordPoints, int farmerPoints) {
    ++deals;
    landlordWins += wonAsLandlord;
    farmerWins += wonAsFarmers;
    points += landlordPoints + farmerPoints;
    const double share = (wonAsLandlord + wonAsFarmers) / 2.0;
    pairSum += share;
    pairSquares += share * share;
}

void DuelTally::fill(DuelResult& result) const {
    const auto n = static_cast<double>(deals);
    result.games = static_cast<int>(2 * deals);
    if (deals == 0) return;
    result.winRate = pairSum / n;
    const double variance = deals > 1 ? (pairSquares - n * result.winRate * result.winRate) / (n - 1) : 0.0;
    result.interval = 1.96 * std::sqrt(std::max(0.0, variance) / n);
    result.meanScore = static_cast<double>(points) / (2 * n);
    result.asLandlord = static_cast<double>(landlordWins) / n;
    result.asFarmers = static_cast<double>(farmerWins) / n;
}

DuelResult runDuel(const DuelDef& def) {
    // The standard seat's diagnostics would flood standard error from every thread.
    setLogSink(silence, nullptr);
    DuelResult result;
    DuelTally tally;
    Hash signature;
    std::vector<int64_t> buckets(kBuckets, 0);
    int64_t timed = 0;
    const int threads = threadCount(def);
    for (int first = 1; first <= def.deals && result.fault.empty(); first += kDealsPerBatch) {
        const int count = std::min(kDealsPerBatch, def.deals - first + 1);
        std::vector<DealRecord> batch(static_cast<std::size_t>(count));
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        workers.reserve(static_cast<std::size_t>(std::min(threads, count)));
        for (int t = 0; t < std::min(threads, count); ++t) {
            workers.emplace_back([&] {
                for (int i = next++; i < count; i = next++)
                    batch[static_cast<std::size_t>(i)] = playDeal(def, first + i);
            });
        }
        for (std::thread& worker : workers) worker.join();
        for (const DealRecord& deal : batch) {
            for (const GameRecord* game : {&deal.aLandlord, &deal.bLandlord}) {
                if (!game->fault.empty() && result.fault.empty()) result.fault = game->fault;
                for (int shift = 0; shift < 64; shift += 8) signature.add(game->signature >> shift);
                for (const double ms : game->aDecisionMs) {
                    ++buckets[std::min(kBuckets - 1, static_cast<std::size_t>(ms / kBucketMs))];
                    ++timed;
                }
                if (def.journal) std::fputs(game->journal.c_str(), def.journal);
            }
            tally.addDeal(deal.aLandlord.aWon, deal.bLandlord.aWon, deal.aLandlord.aPoints, deal.bLandlord.aPoints);
        }
    }
    setLogSink(nullptr, nullptr);
    tally.fill(result);
    result.p50Ms = percentile(buckets, timed, 0.50);
    result.p99Ms = percentile(buckets, timed, 0.99);
    result.signature = signature.value;
    return result;
}

}  // namespace tolvane::console
