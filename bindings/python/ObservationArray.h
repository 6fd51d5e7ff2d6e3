#pragma once
// A seat's view as one array of numbers for learning (docs/python.md draws
// the layout). It is written from a SeatView and the game's public state
// only, so it can hold no card the seat has not seen.
//
// Seats are relative to the observer: 0 the observer, 1 the seat after it
// (who acts next), 2 the seat before it. Card planes have 54 entries, one per
// card code, 1 where the plane holds the card.
#include "RoundEvents.h"
#include "SeatView.h"

namespace tolvane::research {

namespace observation {
constexpr int kPlaneSize = 54;
// The card planes, in order.
constexpr int kHand = 0;     // the observer's hand
constexpr int kPlayed = 1;   // 1..3: every card each relative seat has played in this deal
constexpr int kInTrick = 4;  // 4..6: each relative seat's cards shown in the current trick
constexpr int kTrick = 7;    // the combination to beat (nothing on a free lead)
constexpr int kBottom = 8;   // the bottom cards, once the landlord has taken them
constexpr int kFaceUp = 9;   // the other seats' hands lying face up (a shown hand)
constexpr int kUnseen = 10;  // every card whose place the observer does not know
constexpr int kCardPlanes = 11;
// The numbers after the planes, by their first index.
constexpr int kCardsHeld = kCardPlanes * kPlaneSize;  // 3: each relative seat's cards in hand / 20
constexpr int kLandlord = kCardsHeld + 3;             // 4: the landlord (relative seat), or not yet known
constexpr int kTrickOwner = kLandlord + 4;            // 4: who played the trick (relative seat), or a free lead
constexpr int kDecision = kTrickOwner + 4;            // 7: bid, call, rob, double, show, play, none (over)
constexpr int kToAct = kDecision + 7;                 // 3: the seat to act (relative), none once over
constexpr int kScore = kToAct + 3;                    // 4: the base score 0..3
constexpr int kMultiple = kScore + 4;                 // 1: log2 of the multiple
constexpr int kDoubled = kMultiple + 1;               // 3: the relative seat doubled its stake
constexpr int kBids = kDoubled + 3;                   // 3: each relative seat's latest recorded bid / 3
constexpr int kPasses = kBids + 3;                    // 1: passes since the trick was played (0 or 1)
constexpr int kRules = kPasses + 1;                   // 4: rob bidding, doubling, show cards, no shuffle
constexpr int kSize = kRules + 4;
}  // namespace observation

// Writes the array of view into out (observation::kSize floats); due and seatToAct (-1 once over) are
// the game's own, which every seat sees.
void encodeObservation(const game::expert::SeatView& view, game::Decision due, int seatToAct, float* out);

}  // namespace tolvane::research
