/*
 * Plays two sides of computer seats against each other and folds the games into win rates, scores,
 * decision times and a signature. runDuel takes the deals in batches; worker threads run playDeal,
 * which plays each deal twice through playGame and hands back self-contained records. The calling
 * thread then folds a finished batch slot by slot, so the journal, the signature and the choice of
 * which fault to report follow deal order rather than thread timing.
 */
#include "Duel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "DuelJournal.h"
#include "ExpertRandom.h"
#include "GameRuns.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace tolvane::console {

namespace {

constexpr int kMaxMovesPerGame = 400;
constexpr double kSecondsPerDecision = 3.0;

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

// The landlord ends up with 17 + 3 = 20 cards. The sort restores the descending code order of the
// dealt hands, which appending the bottom cards can break.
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

// Call it after the move is applied, since the cards are read back from the round. Codes stop at
// 53, so 0xff can't be taken for a card and marks where a move ends; a pass is the seat followed
// at once by 0xff.
void hashMove(Hash& hash, int seat, const game::Round& round, bool played) {
    hash.add(static_cast<uint64_t>(seat));
    if (played) {
        for (const int code : round.person(seat).playedCard.pokes) hash.add(static_cast<uint64_t>(code));
    }
    hash.add(0xff);
}

GameRecord playGame(const DuelDef& def, const Deal& deal, int k, bool aHoldsLandlord, ProgramPools& pools) {
    // Deal k owns game numbers 2k - 1 and 2k: deal 5 is game 9 with side A as landlord and game 10
    // with side B.
    const int gameNumber = 2 * k - (aHoldsLandlord ? 1 : 0);
    const uint64_t gameKey = expert::mixKey({static_cast<uint64_t>(def.seed), static_cast<uint64_t>(gameNumber)});
    // The shifts keep the top 30 and 31 bits of the key, so neither value turns negative, even in
    // a 32-bit long.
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
    // Seat 0 is the landlord. When side B holds it, seats 1 and 2 compare false with false and so
    // come out as 'a'.
    const auto sideOf = [&](int seat) { return (seat == 0) == aHoldsLandlord ? 'a' : 'b'; };
    ProgramPools::Game programs(pools, sideOf);
    programs.tell(record.journal);
    for (int moves = 0; moves < kMaxMovesPerGame && !round.isOver(); ++moves) {
        const int seat = round.seatToAct();
        const bool isA = sideOf(seat) == 'a';
        clock.advanceSeconds(kSecondsPerDecision);
        const auto start = std::chrono::steady_clock::now();
        const game::ComputerMove move =
            programs.plays(seat)
                ? programs.move(gameNumber, round, seat, history, record.journal)
                : levelMove(isA ? def.a : def.b, def.budgets, def.seed, gameNumber, round, seat, history);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (isA) record.aDecisionMs.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
        const game::RoundEvents& events = game::applyComputerMove(round, seat, move);
        // No events means the move was refused. The record goes back with its points, win and
        // signature still at zero, and its journal up to the last accepted move.
        if (events.empty()) {
            record.fault =
                "game " + std::to_string(gameNumber) + ": seat " + std::to_string(seat) + "'s move was refused";
            return record;
        }
        history.record(round, events);
        journal.events(round, events);
        programs.tell(record.journal);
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

DealRecord playDeal(const DuelDef& def, int k, ProgramPools& pools) {
    const Deal deal = dealOf(def.seed, k);
    return {playGame(def, deal, k, true, pools), playGame(def, deal, k, false, pools)};
}

void silence(std::string_view, void*) {}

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

void DuelFigures::addDeal(const DealOutcome& deal) {
    const GameOutcome& aLandlord = deal.games[0];
    const GameOutcome& bLandlord = deal.games[1];
    signature_.add64(aLandlord.signature);
    signature_.add64(bLandlord.signature);
    tally_.addDeal(aLandlord.aWon, bLandlord.aWon, aLandlord.aPoints, bLandlord.aPoints);
}

DuelResult DuelFigures::result(const DecisionTimes& aTimes) const {
    DuelResult result;
    tally_.fill(result);
    result.p50Ms = aTimes.percentile(0.50);
    result.p99Ms = aTimes.percentile(0.99);
    result.signature = signature_.value;
    return result;
}

DuelResult runDuel(const DuelDef& def) {
    // The standard seat's diagnostics would flood standard error from every thread.
    setLogSink(silence, nullptr);
    std::string fault;
    DuelFigures figures;
    DecisionTimes times;
    ProgramPools pools(def.programs, def.seed, def.budgets.expert.playouts);
    const int dealCount = def.shard.dealCount(def.deals);
    // A fault stops the run only between batches: the batch it occurred in is still folded whole,
    // the faulted game counting as no win.
    for (int first = 0; first < dealCount && fault.empty(); first += kDealsPerBatch) {
        const int count = std::min(kDealsPerBatch, dealCount - first);
        std::vector<DealRecord> batch(static_cast<std::size_t>(count));
        // Each slot is written by one worker only, and the call returns after all have joined, so
        // batch needs no lock.
        playDealsInParallel(first, count, def.threads, [&](int i, int slot) {
            batch[static_cast<std::size_t>(slot)] = playDeal(def, def.shard.deal(i), pools);
        });
        for (int slot = 0; slot < count; ++slot) {
            const DealRecord& deal = batch[static_cast<std::size_t>(slot)];
            for (const GameRecord* game : {&deal.aLandlord, &deal.bLandlord}) {
                if (!game->fault.empty() && fault.empty()) fault = game->fault;
                for (const double ms : game->aDecisionMs) times.add(ms);
                if (def.journal) std::fputs(game->journal.c_str(), def.journal);
            }
            const DealOutcome outcome{def.shard.deal(first + slot),
                                      {{deal.aLandlord.aPoints, true, deal.aLandlord.aWon, deal.aLandlord.signature},
                                       {deal.bLandlord.aPoints, false, deal.bLandlord.aWon, deal.bLandlord.signature}}};
            figures.addDeal(outcome);
            if (def.record) def.record->deals.push_back(outcome);
        }
    }
    setLogSink(nullptr, nullptr);
    DuelResult result = figures.result(times);
    result.fault = fault;
    // Moved only now, because the percentiles above read times first.
    if (def.record) def.record->times = std::move(times);
    result.programFaults = pools.faults();
    return result;
}

}  // namespace tolvane::console
