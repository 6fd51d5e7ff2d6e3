/*
 * Reduces a round to what one seat can know, and works out from that which cards are hidden.
 * seatView reads the others' hands for their size, and copies their cards only when shown.
 * unseenCards and landlordPlays then work from the view alone, so the sampling never touches the
 * real round.
 */
#include "SeatView.h"

#include <algorithm>

#include "Deal.h"

namespace tolvane::game::expert {

namespace {

SeenMove seen(const game::RoundMove& move) {
    SeenMove out;
    out.seat = move.seat;
    out.bid = move.bid;
    out.cards = move.cards;
    out.yes = move.yes;
    switch (move.kind) {
        case game::RoundMove::Kind::Bid: out.kind = SeenMove::Kind::Bid; break;
        case game::RoundMove::Kind::Decide: out.kind = SeenMove::Kind::Decide; break;
        case game::RoundMove::Kind::Play: out.kind = SeenMove::Kind::Play; break;
        case game::RoundMove::Kind::Pass: out.kind = SeenMove::Kind::Pass; break;
    }
    return out;
}

}  // namespace

SeatView seatView(const game::Round& round, int seat, const game::RoundRecord& record) {
    SeatView view;
    view.seat = seat;
    view.hand = round.hand(seat);
    view.landlordKnown = round.isLandlordDecided();
    // Before the landlord is settled, landlord and bottomCards keep their defaults, so the hidden
    // bottom cards stay out of the view.
    if (view.landlordKnown) {
        view.landlord = round.landlord();
        view.bottomCards = round.bottomCards();
    }
    view.score = round.score();
    view.multiple = round.multiple();
    view.moves.reserve(record.moves().size());
    for (const game::RoundMove& move : record.moves()) view.moves.push_back(seen(move));
    for (int s = 0; s < kSeatCount; ++s) {
        view.cardCounts[s] = static_cast<int>(round.hand(s).size());
        view.shown[s] = round.person(s).playedCard.pokes;
    }
    view.rules = round.rules();
    view.factors = round.factors();
    for (int s = 0; s < kSeatCount; ++s) {
        // The seat's own hand is left out, as view.hand already holds it.
        if (round.isShown(s) && s != seat) view.openHands[s] = round.hand(s);
    }
    view.trickOwner = round.trick() ? round.trick()->owner : -1;
    view.passes = round.passes();
    view.turnCount = round.turnCount();
    return view;
}

std::vector<int> unseenCards(const SeatView& view) {
    // Card codes index this table, so each must lie in 0 to kDeckSize - 1.
    std::array<bool, kDeckSize> seen{};
    for (const int code : view.hand) seen[code] = true;
    for (const SeenMove& move : view.moves) {
        for (const int code : move.cards) seen[code] = true;
    }
    // Without this a shown card would also be dealt to another seat.
    for (const auto& open : view.openHands) {
        for (const int code : open) seen[code] = true;
    }
    std::vector<int> unseen;
    // Highest code first gives a fixed order, which a keyed shuffle needs to repeat the same deal.
    for (int code = kDeckSize - 1; code >= 0; --code) {
        if (!seen[code]) unseen.push_back(code);
    }
    return unseen;
}

// Counts plays but not passes, for sampledRound to restore in the rebuilt round.
int landlordPlays(const SeatView& view) {
    return static_cast<int>(std::count_if(view.moves.begin(), view.moves.end(), [&](const SeenMove& move) {
        return move.kind == SeenMove::Kind::Play && move.seat == view.landlord;
    }));
}

}  // namespace tolvane::game::expert
