/*
 * Turns one seat's view into a flat row of floats. The row is cleared first, then card planes are
 * marked from the hand, the move history and the table, and last come the counts, one-hot groups
 * and rule flags. Seats are rotated so that the observer is always 0, which lets one model play
 * from any seat. Because setCards only adds ones, several card lists can share a plane.
 */
#include "ObservationArray.h"

#include <algorithm>
#include <bit>

namespace tolvane::research {

namespace {

using game::expert::SeenMove;
namespace at = observation;

void setCards(float* plane, const std::vector<int>& cards) {
    for (const int code : cards) plane[code] = 1.0f;
}

float* plane(float* out, int index) { return out + index * at::kPlaneSize; }

// These positions must match the order of the decision group in the header; 6 is the slot for no
// decision.
int decisionIndex(game::Decision due) {
    switch (due) {
        case game::Decision::Bid: return 0;
        case game::Decision::Call: return 1;
        case game::Decision::Rob: return 2;
        case game::Decision::Double: return 3;
        case game::Decision::Show: return 4;
        case game::Decision::Play: return 5;
        default: return 6;
    }
}

}  // namespace

void encodeObservation(const game::expert::SeatView& view, game::Decision due, int seatToAct, float* out) {
    std::fill(out, out + at::kSize, 0.0f);
    // The seat `relative` places after the observer.
    auto seatAt = [&](int relative) { return (view.seat + relative) % game::kSeatCount; };
    // Adding kSeatCount keeps the remainder from going negative: for observer 2, seat 0 gives (0 -
    // 2 + 3) % 3 = 1.
    auto relativeOf = [&](int seat) { return (seat - view.seat + game::kSeatCount) % game::kSeatCount; };

    setCards(plane(out, at::kHand), view.hand);
    for (const SeenMove& move : view.moves) {
        if (move.kind == SeenMove::Kind::Play) setCards(plane(out, at::kPlayed + relativeOf(move.seat)), move.cards);
        if (move.kind == SeenMove::Kind::Bid) out[at::kBids + relativeOf(move.seat)] = move.bid / 3.0f;
    }
    for (int relative = 0; relative < game::kSeatCount; ++relative) {
        const int seat = seatAt(relative);
        setCards(plane(out, at::kInTrick + relative), view.shown[seat]);
        if (relative != 0) setCards(plane(out, at::kFaceUp), view.openHands[seat]);
        out[at::kCardsHeld + relative] = view.cardCounts[seat] / static_cast<float>(game::kMaxHandCards);
        if (view.factors[seat] > 1) out[at::kDoubled + relative] = 1.0f;
    }
    if (view.trickOwner >= 0) setCards(plane(out, at::kTrick), view.shown[view.trickOwner]);
    setCards(plane(out, at::kUnseen), game::expert::unseenCards(view));
    if (view.landlordKnown) {
        // Turned up for everyone: the bottom cards not yet played are known to be in the landlord's hand.
        setCards(plane(out, at::kBottom), {view.bottomCards.begin(), view.bottomCards.end()});
        // Has to follow the filling of the unseen plane, or these cards would be marked again.
        for (const int code : view.bottomCards) plane(out, at::kUnseen)[code] = 0.0f;
    }

    out[at::kLandlord + (view.landlordKnown ? relativeOf(view.landlord) : 3)] = 1.0f;
    out[at::kTrickOwner + (view.trickOwner >= 0 ? relativeOf(view.trickOwner) : 3)] = 1.0f;
    out[at::kDecision + decisionIndex(due)] = 1.0f;
    if (seatToAct >= 0) out[at::kToAct + relativeOf(seatToAct)] = 1.0f;
    out[at::kScore + std::clamp(view.score, 0, 3)] = 1.0f;
    // Whole part of the base-2 logarithm: 12 has bit width 4 and gives 3. Raising the multiple to
    // at least 1 keeps 0 from giving -1.
    out[at::kMultiple] = static_cast<float>(std::bit_width(static_cast<unsigned>(std::max(view.multiple, 1))) - 1);
    out[at::kPasses] = static_cast<float>(view.passes);
    out[at::kRules + 0] = view.rules.bidding == game::RoundRules::Bidding::Rob ? 1.0f : 0.0f;
    out[at::kRules + 1] = view.rules.doubling ? 1.0f : 0.0f;
    out[at::kRules + 2] = view.rules.showCards ? 1.0f : 0.0f;
    out[at::kRules + 3] = view.rules.noShuffle ? 1.0f : 0.0f;
}

}  // namespace tolvane::research
