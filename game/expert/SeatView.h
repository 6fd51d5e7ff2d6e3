#pragma once
// What one seat can see at the table, and nothing else: its own hand, the
// bids, the landlord and the bottom cards once they are turned up, every
// play and pass in order, the cards each seat still holds and the trick in
// front of it. The expert decides from this value alone, so it cannot read
// another seat's hand: the hands of the others are not in it.
//
// The round keeps no history of its moves: whoever drives a round keeps its
// RoundRecord beside it, and seatView() is the one place that reads a round
// and its record for the expert. It copies the moves without their sources,
// which a seat could not see (a computer's rule turning a chosen play into a
// pass would tell of the bomb it held).
#include <array>
#include <vector>

#include "Round.h"
#include "RoundRecord.h"

namespace tolvane::game::expert {

using game::kSeatCount;

// One turn at the table as everyone saw it: a bid, a yes or no (calling, robbing, doubling, showing), a play or
// a pass.
struct SeenMove {
    enum class Kind { Bid, Decide, Play, Pass };
    Kind kind = Kind::Pass;
    int seat = 0;
    int bid = 0;             // Kind::Bid: as recorded
    bool yes = false;        // Kind::Decide
    std::vector<int> cards;  // Kind::Play, descending
};

struct SeatView {
    int seat = 0;
    std::vector<int> hand;  // descending
    bool landlordKnown = false;
    int landlord = 0;                  // valid when landlordKnown
    std::array<int, 3> bottomCards{};  // valid when landlordKnown
    int score = 0;
    int multiple = 1;
    std::vector<SeenMove> moves;  // every bid, play and pass so far, in order
    std::array<int, kSeatCount> cardCounts{};
    // The trick on the table: its owner (-1 for a free lead), the passes since, the turns since the
    // last free lead, and each seat's cards shown in it.
    int trickOwner = -1;
    int passes = 0;
    int turnCount = 0;
    std::array<std::vector<int>, kSeatCount> shown;
    // The rules of the round, each seat's doubling factor, and the hands that lie face up (a shown
    // landlord's, as everyone at the table sees it; empty for the others).
    game::RoundRules rules;
    std::array<int, kSeatCount> factors{1, 1, 1};
    std::array<std::vector<int>, kSeatCount> openHands;
};

// What seat sees of round now, given the round's history.
SeatView seatView(const game::Round& round, int seat, const game::RoundRecord& record);

// The cards of the deck that seat has not seen: neither in its hand, nor played, nor face up.
std::vector<int> unseenCards(const SeatView& view);

// How often the landlord has played so far (the anti-spring reads it).
int landlordPlays(const SeatView& view);

}  // namespace tolvane::game::expert
