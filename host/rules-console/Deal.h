#pragma once
// The round start as the table does it, without the table: the shuffle, the
// arrangement that gives two seats a four of a kind in most deals, the deal of
// 17 cards each and three bottom cards, and the bidding in which every seat
// bids like a computer seat. All draws go through the random seam, in the
// table's order, so a seed fixes the whole round start.
#include <array>
#include <vector>

#include "Person.h"

namespace tolvane::console {

struct Deal {
    std::array<std::vector<int>, 3> hands;  // by seat, descending code order
    std::array<int, 3> bottomCards{};       // deck positions 51, 52, 53
};

// Shuffles, arranges and deals a fresh deck.
Deal dealRound();

// One bidding turn: the seat and its bid as the table records it (0 for a bid
// that did not raise the score, which drops the seat).
struct SeatBid {
    int seat = 0;
    int bid = 0;
};

struct BidResult {
    int landlord = 0;
    int score = 0;  // 0 when two seats dropped out before anyone bid
    std::vector<SeatBid> bids;  // every bidding turn in order
};

// Runs the bidding from a random first bidder, every seat bidding like a
// computer seat (a random 1..3; a bid not above the highest is a pass that
// drops the seat). It ends on a bid of 3, or when two seats have dropped out,
// with the third seat as landlord. All three can never pass: the first bid
// always raises the score from 0, so that seat at least stays in.
BidResult bidForLandlord();

// Gives the bottom cards to the landlord and sorts that hand.
void giveBottomCards(Deal& deal, int landlord);

// Seats the three persons on the hands as the deal does: positions, hands,
// empty played cards and the links 0 -> 1 -> 2 -> 0 (down) and back (up).
void linkSeats(std::array<Person, 3>& persons, std::array<std::vector<int>, 3>& hands);

}  // namespace tolvane::console
