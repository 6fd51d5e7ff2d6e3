#include "SeatPlayers.h"

#include "Deal.h"
#include "Expert.h"
#include "ExpertDecisions.h"
#include "SeatView.h"
#include "base/Log.h"

namespace tolvane::game {

namespace {

constexpr int kExpertLevel = 1;

}  // namespace

std::optional<ComputerMove> StandardSeat::move(const SeatTurn& turn, bool) {
    return standardMove(turn.round, turn.seat);
}

ExpertSeat::~ExpertSeat() { turnAbandoned(); }

void ExpertSeat::turnBegins(const SeatTurn& turn) {
    turnAbandoned();
    // The expert bids by score as the standard level does; every other decision is its search's.
    const Decision due = turn.round.decision();
    if (due == Decision::Bid || due == Decision::None) return;
    expert::ExpertDef def;
    def.seed = turn.runSeed;
    def.round = turn.roundNumber;
    // The search works from a copy of the seat's view and its own seeds only, so the move is the one it
    // would give if computed at once on the table's thread.
    search_ = std::async(std::launch::async, [view = expert::seatView(turn.round, turn.seat, turn.record), def, due] {
        return due == Decision::Play ? expert::expertMove(view, def) : expert::expertDecision(view, due, def);
    });
}

std::optional<ComputerMove> ExpertSeat::move(const SeatTurn& turn, bool wait) {
    if (!search_.valid()) return standardMove(turn.round, turn.seat);
    if (!wait && search_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    return search_.get();
}

void ExpertSeat::turnAbandoned() {
    // A search still running is waited for: it reads only its own copy, but its thread must not outlive the seat.
    if (search_.valid()) search_.wait();
    search_ = {};
}

std::optional<ComputerMove> HostingSeat::move(const SeatTurn& turn, bool) {
    ComputerMove move;
    move.playSource = PlaySource::Hosting;
    move.passSource = PassSource::Hosting;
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
    move.cards = turn.round.timeoutChoice();
    move.kind = move.cards.empty() ? ComputerMove::Kind::Pass : ComputerMove::Kind::Play;
    return move;
}

std::unique_ptr<SeatPlayer> computerSeat(int level) {
    if (level == kExpertLevel) return std::make_unique<ExpertSeat>();
    return std::make_unique<StandardSeat>();
}

}  // namespace tolvane::game
