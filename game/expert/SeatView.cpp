/*
 * Gathers what one seat may know and derives facts from it. record() turns the round's events into
 * a move list, seatView() copies that list with the public state and the seat's own hand, and
 * unseenCards() and landlordPlays() work from the view alone. record() has to run after each verb,
 * or a played card would still count as unseen.
 */
#include "SeatView.h"

#include <algorithm>

#include "Deal.h"

namespace tolvane::game::expert {

void TableHistory::record(const game::Round& round, const game::RoundEvents& events) {
    for (const game::RoundEvent& event : events) {
        SeenMove move;
        move.seat = event.seat;
        switch (event.kind) {
            // continue goes to the next event, so a deal empties the list and adds no move of its
            // own.
            case game::RoundEvent::Kind::Dealt: moves_.clear(); continue;
            case game::RoundEvent::Kind::Bid:
                move.kind = SeenMove::Kind::Bid;
                move.bid = event.bid;
                break;
            case game::RoundEvent::Kind::Played:
                move.kind = SeenMove::Kind::Play;
                // A play stays shown until its seat's next turn, so it is still there after the verb.
                move.cards = round.person(event.seat).playedCard.pokes;
                break;
            case game::RoundEvent::Kind::Passed: move.kind = SeenMove::Kind::Pass; break;
            default: continue;
        }
        moves_.push_back(std::move(move));
    }
}

SeatView seatView(const game::Round& round, int seat, const TableHistory& history) {
    SeatView view;
    view.seat = seat;
    view.hand = round.hand(seat);
    view.landlordKnown = round.isLandlordDecided();
    if (view.landlordKnown) {
        view.landlord = round.landlord();
        view.bottomCards = round.bottomCards();
    }
    view.score = round.score();
    view.multiple = round.multiple();
    view.moves = history.moves();
    for (int s = 0; s < kSeatCount; ++s) {
        // Only the size of another seat's hand is copied, never its cards.
        view.cardCounts[s] = static_cast<int>(round.hand(s).size());
        view.shown[s] = round.person(s).playedCard.pokes;
    }
    view.trickOwner = round.trick() ? round.trick()->owner : -1;
    view.passes = round.passes();
    view.turnCount = round.turnCount();
    return view;
}

// Card codes serve as indices, so they must lie in 0 to kDeckSize - 1. Turned-up bottom cards stay
// in the result until they are played, unless they are in this seat's hand.
std::vector<int> unseenCards(const SeatView& view) {
    std::array<bool, kDeckSize> seen{};
    for (const int code : view.hand) seen[code] = true;
    for (const SeenMove& move : view.moves) {
        for (const int code : move.cards) seen[code] = true;
    }
    std::vector<int> unseen;
    // Counting down yields the codes in descending order, the order hands are kept in.
    for (int code = kDeckSize - 1; code >= 0; --code) {
        if (!seen[code]) unseen.push_back(code);
    }
    return unseen;
}

int landlordPlays(const SeatView& view) {
    return static_cast<int>(std::count_if(view.moves.begin(), view.moves.end(), [&](const SeenMove& move) {
        return move.kind == SeenMove::Kind::Play && move.seat == view.landlord;
    }));
}

}  // namespace tolvane::game::expert
