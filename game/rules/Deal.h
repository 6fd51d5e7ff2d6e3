#pragma once
// The round start, shared by the table and the self-play bench: the shuffle,
// the arrangement that gives two seats a four of a kind in most deals, the
// deal of 17 cards each and three bottom cards, and the rule of one bid.
// Every draw goes through the random seam, in the table's order, so a seed
// fixes the whole round start. What lies between these steps at the table
// (avatar draws, the first bidder, the turn cycle) stays with the callers.
#include <array>
#include <vector>

#include "Person.h"

namespace tolvane::game {

constexpr int kDeckSize = 54;
constexpr int kHandSize = 17;
constexpr int kBottomCardCount = 3;

using Deck = std::array<int, kDeckSize>;

struct Deal {
    std::array<std::vector<int>, 3> hands;            // by seat, descending code order
    std::array<int, kBottomCardCount> bottomCards{};  // deck positions 51, 52, 53
};

// The codes 0..53 shuffled (a swap with a random position for every place),
// then, seven times in ten, arranged so that two different seats each get a
// four of a kind of two different ranks among their first four cards.
Deck shuffledDeck();

// Positions 0-16 to seat 0, 17-33 to seat 1, 34-50 to seat 2, each hand sorted; 51-53 the bottom cards.
Deal dealFrom(const Deck& deck);

// shuffledDeck() dealt.
Deal dealRound();

// The deck of a round dealt without shuffling: the last round's cards in the order they were played
// (each play's cards in descending order), then the cards left in the hands (seat 0, 1, 2, each
// descending), cut once at a random point. Not 54 distinct cards (no last round) gives a shuffled deck.
Deck unshuffledDeck(const std::vector<std::vector<int>>& plays, const std::array<std::vector<int>, 3>& handsLeft);
// Deals deck from seat 0 on in runs of three cards to each seat in turn, five runs, then two cards each;
// the last three are the bottom cards. No arrangement: a deck that was not shuffled keeps its bombs.
Deal dealInRuns(const Deck& deck);

// A computer seat's bid: 1, 2 or 3 with equal chance, whatever its hand.
int computerBid();

// One bid as the table records it.
struct BidStep {
    int recorded = 0;   // the bid when it raised the score, else 0 (the seat drops out)
    int landlord = -1;  // the landlord when bidding ends with this bid, else -1
};

// Applies one seat's bid (0..3) against the highest bid so far: a bid above it
// raises the score, anything else drops the seat. Bidding ends on a bid of 3,
// or when two seats have dropped out, with the third seat as landlord (even if
// it never bid).
BidStep recordBid(std::array<bool, 3>& canBid, int score, int seat, int bid);

// One bidding turn of the bench: the seat and what recordBid recorded.
struct SeatBid {
    int seat = 0;
    int bid = 0;
};

struct BidResult {
    int landlord = 0;
    int score = 0;              // 0 when two seats dropped out before anyone bid
    std::vector<SeatBid> bids;  // every bidding turn in order
};

// The bench's bidding: a random first bidder, then every seat still in bids
// like a computer seat, in seat order. All three can never pass: the first bid
// always raises the score from 0, so that seat at least stays in.
BidResult bidForLandlord();

// Gives the bottom cards to the landlord and sorts that hand.
void giveBottomCards(Deal& deal, int landlord);

// Seats the three persons on the hands as the deal does: positions, hands,
// empty played cards and the links 0 -> 1 -> 2 -> 0 (down) and back (up).
void linkSeats(std::array<Person, 3>& persons, std::array<std::vector<int>, 3>& hands);

}  // namespace tolvane::game
