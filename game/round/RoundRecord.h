#pragma once
// A round as the rules produced it, kept the way a chess engine keeps a game:
// what the deal drew, the flags the round was dealt with, the first bidder and
// every move in order with who made it. Whoever drives a round records each
// verb's events here; replay() deals the same cards again and applies the same
// moves through the round's own verbs, so a round rebuilt from its record is
// one the rules produced, or it is refused with the reason. Nothing is taken
// on trust: not the card counts, not the seat to act, not the multiple.
//
// Rejected: saving the round's fields (hands, trick, bids, multiple) and
// checking them. Every check would be a second copy of a rule, and each one
// left out is a position the rules could never reach (a bidding where no seat
// may bid, a trick that is no combination) for the round to spin or settle on.
#include <functional>
#include <string>
#include <vector>

#include "Round.h"

namespace tolvane::game {

// One turn at the table: a bid, a yes or no (calling, robbing, doubling, showing), a play or a pass.
struct RoundMove {
    enum class Kind { Bid, Decide, Play, Pass };
    Kind kind = Kind::Pass;
    int seat = 0;
    int bid = 0;             // Bid: as recorded (0 for no bid)
    bool yes = false;        // Decide
    std::vector<int> cards;  // Play: descending
    PlaySource playSource = PlaySource::Computer;
    PassSource passSource = PassSource::Computer;
    bool byHosting = false;  // Bid, Decide: hosting made it for the human's seat

    bool operator==(const RoundMove&) const = default;
};

class RoundRecord {
public:
    RoundRecord() = default;
    // A record read back (the saved round): what the deal drew, the rules and flags it began with, the
    // first bidder (-1 before bidding opened) and the moves.
    RoundRecord(DealtRound dealt, RoundRules rules, DriverFlags flagsAtDeal, int firstBidder,
                std::vector<RoundMove> moves);

    // Appends what the events of the verb just applied to round did; a deal starts the record afresh.
    // byHosting: hosting made the verb for the human's seat.
    void record(const Round& round, const RoundEvents& events, bool byHosting = false);

    // True once a deal has been recorded.
    bool hasDeal() const { return hasDeal_; }
    const DealtRound& dealt() const { return dealt_; }
    const RoundRules& rules() const { return rules_; }
    const DriverFlags& flagsAtDeal() const { return flagsAtDeal_; }
    int firstBidder() const { return firstBidder_; }
    const std::vector<RoundMove>& moves() const { return moves_; }

    bool operator==(const RoundRecord&) const = default;

private:
    bool hasDeal_ = false;
    DealtRound dealt_;
    RoundRules rules_;
    DriverFlags flagsAtDeal_;
    int firstBidder_ = -1;
    std::vector<RoundMove> moves_;
};

// Why dealt is not what a deal could have drawn (not 54 distinct cards in hands of 17 and three bottom
// cards, avatars or voices no deal draws), or empty when it is.
std::string dealtFault(const DealtRound& dealt);

// Called with the round after each verb of a replay and the events it answered.
using ReplayedVerb = std::function<void(const Round& round, const RoundEvents& events)>;

// Deals record's cards into round again and applies its moves through the verbs, calling onVerb after
// each. Answers why the record is not a round the rules produced (the cards are not 54 distinct ones
// in hands of 17 and three bottom cards, a move the round refuses, ...), or empty when it is; round
// then stands where the record ends. A refused record leaves round in some state of the replay.
std::string replay(const RoundRecord& record, Round& round, const ReplayedVerb& onVerb = {});

}  // namespace tolvane::game
