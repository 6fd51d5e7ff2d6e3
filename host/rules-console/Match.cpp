/*
 * Plays a match in batches of deals on worker threads and folds the outcomes into figures on the
 * calling thread. A worker plays one deal three times, side A moving from seat 0 to 2, and writes
 * only its own slot of the batch. When the batch is done its slots are read in deal order, which
 * keeps the journal, the signature and the interval independent of thread timing. The program
 * pools are the state the games share; clock, random stream, round and history belong to one game.
 */
#include "Match.h"

#include <algorithm>
#include <array>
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

// Bids count as moves too, and a redeal does not reset the count, so a game whose deals keep being
// thrown in also ends here.
constexpr int kMaxMovesPerGame = 400;
constexpr double kSecondsPerDecision = 3.0;
// Keeps the match's per-game streams apart from the duel's on the same seed.
constexpr uint64_t kMatchSalt = 0x6d61746368ULL;

// One game as a worker leaves it for the fold. After a fault the points, flags and signature keep
// their zero values, while the journal and the decision times gathered so far stay.
struct GameRecord {
    int aPoints = 0;
    bool aLandlord = false;
    bool aWon = false;
    uint64_t signature = 0;
    std::vector<double> aDecisionMs;
    std::string journal;
    std::string fault;
};

using DealRecord = std::array<GameRecord, kSeatCount>;

// The deal's first bidder, the same for its three games.
int firstBidderOf(long seed, int k) {
    // A's seat is not in the key, so the three games of a deal differ in who sits where and not in
    // who speaks first.
    return static_cast<int>(expert::mixKey({static_cast<uint64_t>(seed), static_cast<uint64_t>(k), kMatchSalt}) %
                            kSeatCount);
}

const std::array<std::string, kSeatCount> kNames = {"0", "1", "2"};

// Deal k's hands dealt into round under the match's rules.
const game::RoundEvents& dealInto(game::Round& round, const Deal& deal, const game::RoundRules& rules) {
    game::DealtRound dealt;
    dealt.hands = deal.hands;
    dealt.bottom = deal.bottomCards;
    dealt.names = kNames;
    round.setRules(rules);
    return round.deal(dealt);
}

// Must run after the move is applied, since a play's cards are read back from the round. Seat 1
// bidding 2 adds the bytes 01 82 ff; seat 1 playing cards 7 and 3 adds 01, the two codes in the
// order the round holds them, then ff. Card codes stop at 53, so neither the bid's high bit nor
// the closing ff can be taken for a card.
void hashMove(Hash& hash, int seat, const game::ComputerMove& move, const game::Round& round) {
    hash.add(static_cast<uint64_t>(seat));
    if (move.kind == game::ComputerMove::Kind::Bid) hash.add(0x80 | static_cast<uint64_t>(move.bid));
    if (move.kind == game::ComputerMove::Kind::Play) {
        for (const int code : round.person(seat).playedCard.pokes) hash.add(static_cast<uint64_t>(code));
    }
    hash.add(0xff);
}

GameRecord playGame(const MatchDef& def, const Deal& deal, int k, int aSeat, ProgramPools& pools) {
    // Deals count from 1: deal 1 gives games 1, 2 and 3, and deal 2 starts at game 4. The number
    // keys the game's random stream and is the round a program is asked about.
    const int gameNumber = kSeatCount * (k - 1) + aSeat + 1;
    const uint64_t gameKey =
        expert::mixKey({static_cast<uint64_t>(def.seed), static_cast<uint64_t>(gameNumber), kMatchSalt});
    // The shifts leave 30 bits for the clock's start and 31 for the stream's seed, so both are
    // non-negative even where long has 32 bits. The scoped objects are declared after the clock
    // and the stream they install, and so are destroyed before them.
    FixedClock clock(static_cast<int64_t>(gameKey >> 34));
    Lrand48Random standardStream(static_cast<long>(gameKey >> 33));
    const ScopedClock useClock(clock);
    const ScopedRandom useStream(standardStream);

    GameRecord record;
    DuelJournal journal(record.journal, gameNumber);
    journal.match(k, aSeat, deal, def.rules);
    const int firstBidder = firstBidderOf(def.seed, k);
    game::Round round;
    game::RoundRecord history;
    history.record(round, dealInto(round, deal, def.rules));
    history.record(round, round.openBidding(firstBidder));
    // Its destructor gives the programs back to the pools on each return below, the faulty ones
    // included.
    ProgramPools::Game programs(pools, [aSeat](int seat) { return seat == aSeat ? 'a' : 'b'; });
    programs.tell(record.journal);
    Hash hash;
    for (int moves = 0; moves < kMaxMovesPerGame && !round.isOver(); ++moves) {
        const int seat = round.seatToAct();
        const bool isA = seat == aSeat;
        clock.advanceSeconds(kSecondsPerDecision);
        // Real time, unlike the game's fixed clock, so the percentiles vary between runs while the
        // moves of the built-in levels do not depend on it.
        const auto start = std::chrono::steady_clock::now();
        const game::ComputerMove move =
            programs.plays(seat)
                ? programs.move(gameNumber, round, seat, history, record.journal)
                : levelMove(isA ? def.a : def.b, def.budgets, def.seed, gameNumber, round, seat, history);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (isA) record.aDecisionMs.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
        const game::RoundEvents& events = game::applyComputerMove(round, seat, move);
        // No events means the round did not accept the move. Going on would ask the same seat
        // again in an unchanged round.
        if (events.empty()) {
            record.fault =
                "game " + std::to_string(gameNumber) + ": seat " + std::to_string(seat) + "'s move was refused";
            return record;
        }
        history.record(round, events);
        journal.events(round, events);
        programs.tell(record.journal);
        hashMove(hash, seat, move, round);
        if (round.phase() == game::Phase::Dealing) {
            // All three said no: the cards are thrown in and dealt again, shuffled from the game's own stream.
            const game::RoundEvents dealt = round.deal(kNames);
            journal.redeal(round);
            history.record(round, dealt);
            history.record(round, round.openBidding(firstBidder));
        }
    }
    if (!round.isOver()) {
        record.fault =
            "game " + std::to_string(gameNumber) + " exceeded " + std::to_string(kMaxMovesPerGame) + " moves";
        return record;
    }
    const game::Settlement& settlement = *round.settlement();
    record.aPoints = settlement.points[aSeat];
    record.aLandlord = settlement.landlord == aSeat;
    // A wins when its role is the winning one: as a farmer (false) with the landlord beaten
    // (false) the two are equal, so aWon is true.
    record.aWon = settlement.landlordWon == record.aLandlord;
    record.signature = hash.value;
    return record;
}

// A braced list is evaluated left to right, so each game has given its programs back before the
// deal's next game takes them.
DealRecord playDeal(const MatchDef& def, int k, ProgramPools& pools) {
    const Deal deal = dealOf(def.seed, k);
    return {playGame(def, deal, k, 0, pools), playGame(def, deal, k, 1, pools), playGame(def, deal, k, 2, pools)};
}

void silence(std::string_view, void*) {}

}  // namespace

void MatchTally::addGame(int gamePoints, bool landlord, bool won) {
    ++games;
    points += gamePoints;
    landlordGames += landlord;
    (landlord ? landlordWins : farmerWins) += won;
}

// Call once per deal, after its games were added, with dealGames above 0. A deal of 6 points over
// 3 games adds 2 * 2 = 4.
void MatchTally::closeDeal(int dealPoints, int dealGames) {
    ++deals;
    const double perGame = static_cast<double>(dealPoints) / dealGames;
    dealSquares += perGame * perGame;
}

void MatchTally::fill(MatchResult& result) const {
    result.games = static_cast<int>(games);
    if (deals == 0 || games == 0) return;
    const auto n = static_cast<double>(deals);
    result.meanPoints = static_cast<double>(points) / static_cast<double>(games);
    // The deals' means per game have the same mean as the games, since every deal has three.
    const double variance = deals > 1 ? (dealSquares - n * result.meanPoints * result.meanPoints) / (n - 1) : 0.0;
    result.interval = 1.96 * std::sqrt(std::max(0.0, variance) / n);
    result.landlordShare = static_cast<double>(landlordGames) / static_cast<double>(games);
    const int64_t farmerGames = games - landlordGames;
    result.winAsLandlord = landlordGames > 0 ? static_cast<double>(landlordWins) / landlordGames : 0.0;
    result.winAsFarmer = farmerGames > 0 ? static_cast<double>(farmerWins) / farmerGames : 0.0;
}

// Folds in each game's finished hash rather than its moves, so a summary that keeps one number per
// game is enough to rebuild the signature.
void MatchFigures::addDeal(const DealOutcome& deal) {
    int dealPoints = 0;
    for (const GameOutcome& game : deal.games) {
        signature_.add64(game.signature);
        tally_.addGame(game.aPoints, game.aLandlord, game.aWon);
        dealPoints += game.aPoints;
    }
    tally_.closeDeal(dealPoints, static_cast<int>(deal.games.size()));
}

MatchResult MatchFigures::result(const DecisionTimes& aTimes) const {
    MatchResult result;
    tally_.fill(result);
    result.p50Ms = aTimes.percentile(0.50);
    result.p99Ms = aTimes.percentile(0.99);
    result.signature = signature_.value;
    return result;
}

MatchResult runMatch(const MatchDef& def) {
    // The standard seat's diagnostics would flood standard error from every thread.
    setLogSink(silence, nullptr);
    std::string fault;
    MatchFigures figures;
    DecisionTimes times;
    ProgramPools pools(def.programs, def.seed, def.budgets.expert.playouts);
    const int dealCount = def.shard.dealCount(def.deals);
    // 600 deals run as batches of 256, 256 and 88. A fault stops the next batch, not the current
    // one, whose deals are all still counted and journalled.
    for (int first = 0; first < dealCount && fault.empty(); first += kDealsPerBatch) {
        const int count = std::min(kDealsPerBatch, dealCount - first);
        std::vector<DealRecord> batch(static_cast<std::size_t>(count));
        playDealsInParallel(first, count, def.threads, [&](int i, int slot) {
            batch[static_cast<std::size_t>(slot)] = playDeal(def, def.shard.deal(i), pools);
        });
        for (int slot = 0; slot < count; ++slot) {
            DealOutcome outcome{def.shard.deal(first + slot), {}};
            for (const GameRecord& game : batch[static_cast<std::size_t>(slot)]) {
                // Keeps the first fault in deal order, not the first to happen, so the message
                // does not depend on the threads.
                if (!game.fault.empty() && fault.empty()) fault = game.fault;
                for (const double ms : game.aDecisionMs) times.add(ms);
                if (def.journal) std::fputs(game.journal.c_str(), def.journal);
                outcome.games.push_back({game.aPoints, game.aLandlord, game.aWon, game.signature});
            }
            figures.addDeal(outcome);
            // The outcome is moved away here, so addDeal has to read it first; likewise the times
            // are moved only after result has taken the percentiles.
            if (def.record) def.record->deals.push_back(std::move(outcome));
        }
    }
    setLogSink(nullptr, nullptr);
    MatchResult result = figures.result(times);
    result.fault = fault;
    if (def.record) def.record->times = std::move(times);
    result.programFaults = pools.faults();
    return result;
}

}  // namespace tolvane::console
