/*
 * Works out the moves of seats that no person is playing: by a direct rule, by a search on a
 * worker thread, or by reading a kept round. A searching seat starts its work in turnBegins, and
 * move later polls or waits for the result through the one future they share. An empty future
 * means no search is due, and the standard move answers instead. The other seats keep no state
 * between calls, so their move can be called without turnBegins. computerSeat picks the player for
 * a level number.
 */
#include "SeatPlayers.h"

#include "Deal.h"
#include "Expert.h"
#include "ExpertDecisions.h"
#include "Master.h"
#include "SeatView.h"
#include "base/Log.h"

namespace tolvane::game {

std::optional<ComputerMove> StandardSeat::move(const SeatTurn& turn, bool) {
    return standardMove(turn.round, turn.seat);
}

SearchingSeat::~SearchingSeat() { turnAbandoned(); }

void SearchingSeat::turnBegins(const SeatTurn& turn) {
    // Waits out and drops any result left from an earlier turn, so this turn can't answer with it.
    turnAbandoned();
    const Decision due = turn.round.decision();
    // Returning here leaves search_ empty, which makes move fall back to the standard computer, as
    // for an expert's bid.
    if (due == Decision::None || (due == Decision::Bid && !searchesBids_)) return;
    // The search works from a copy of the seat's view and its own seeds only, so the move is the one it
    // would give if computed at once on the table's thread.
    search_ = std::async(std::launch::async,
                         [decide = decide_, view = expert::seatView(turn.round, turn.seat, turn.record), due,
                          seeds = Search{turn.runSeed, turn.roundNumber}] { return decide(view, due, seeds); });
}

std::optional<ComputerMove> SearchingSeat::move(const SeatTurn& turn, bool wait) {
    if (!search_.valid()) return standardMove(turn.round, turn.seat);
    // The zero timeout polls without blocking. It can report ready because the search was launched
    // with launch::async; a deferred task never would.
    if (!wait && search_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    // Taking the result empties the future, so it can be read once per turn. An exception thrown
    // in the search comes out here.
    return search_.get();
}

void SearchingSeat::turnAbandoned() {
    // A search still running is waited for: it reads only its own copy, but its thread must not outlive the seat.
    if (search_.valid()) search_.wait();
    search_ = {};
}

std::optional<ComputerMove> HostingSeat::move(const SeatTurn& turn, bool) {
    ComputerMove move;
    move.playSource = PlaySource::Hosting;
    move.passSource = PassSource::Hosting;
    move.byHosting = true;
    const Decision due = turn.round.decision();
    if (due == Decision::Bid) {
        move.kind = ComputerMove::Kind::Bid;
        move.bid = computerBid();
        return move;
    }
    if (due != Decision::Play) {
        // Hosting says yes or no as the standard level does.
        move.kind = ComputerMove::Kind::Decide;
        move.yes = standardDecision(turn.round, turn.seat);
        return move;
    }
    // An empty choice becomes a pass.
    move.cards = turn.round.timeoutChoice();
    move.kind = move.cards.empty() ? ComputerMove::Kind::Pass : ComputerMove::Kind::Play;
    return move;
}

std::optional<ComputerMove> ReplaySeat::move(const SeatTurn& turn, bool) {
    // The deal under way is the kept one it was dealt from; thrown-in deals come before it.
    for (const RoundRecord& deal : kept_) {
        if (!(deal.dealt() == turn.record.dealt())) continue;
        // The count of moves made so far is the index of the next kept one: after 5 moves,
        // deal.moves()[5], the sixth.
        const std::size_t next = turn.record.moves().size();
        // Checked before indexing; a kept move of another seat also gives nothing, even when the
        // caller asked to wait.
        if (next >= deal.moves().size() || deal.moves()[next].seat != turn.seat) return std::nullopt;
        const RoundMove& kept = deal.moves()[next];
        ComputerMove move;
        move.kind = kept.kind == RoundMove::Kind::Bid      ? ComputerMove::Kind::Bid
                    : kept.kind == RoundMove::Kind::Decide ? ComputerMove::Kind::Decide
                    : kept.kind == RoundMove::Kind::Play   ? ComputerMove::Kind::Play
                                                           : ComputerMove::Kind::Pass;
        move.bid = kept.bid;
        move.yes = kept.yes;
        move.cards = kept.cards;
        move.playSource = kept.playSource;
        move.passSource = kept.passSource;
        move.byHosting = kept.byHosting;
        return move;
    }
    return std::nullopt;
}

std::unique_ptr<SeatPlayer> computerSeat(int level) {
    switch (levelNumbered(level).value_or(ComputerLevel::Standard)) {
        case ComputerLevel::Standard: return std::make_unique<StandardSeat>();
        case ComputerLevel::Expert:
            return std::make_unique<SearchingSeat>(
                [](const expert::SeatView& view, Decision due, const SearchingSeat::Search& seeds) {
                    expert::ExpertDef def;
                    def.seed = seeds.runSeed;
                    def.round = seeds.roundNumber;
                    // Bids never arrive here, since the false below keeps turnBegins from
                    // searching them.
                    return due == Decision::Play ? expert::expertMove(view, def)
                                                 : expert::expertDecision(view, due, def);
                },
                false);
        case ComputerLevel::Master:
            return std::make_unique<SearchingSeat>(
                [](const expert::SeatView& view, Decision due, const SearchingSeat::Search& seeds) {
                    master::MasterDef def;
                    def.seed = seeds.runSeed;
                    def.round = seeds.roundNumber;
                    if (due == Decision::Play) return master::masterMove(view, def);
                    if (due == Decision::Bid) return master::masterBid(view, def);
                    return master::masterDecision(view, due, def);
                },
                true);
    }
    return std::make_unique<StandardSeat>();
}

}  // namespace tolvane::game
