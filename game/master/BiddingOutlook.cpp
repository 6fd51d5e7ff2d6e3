/*
 * Picks a bid in two stages. biddingOutlook() deals the unseen cards at random and plays each deal
 * out once per possible landlord, which gives mean points for each. bestBid() then walks the tree
 * of bids still to come, where an ending costs only a lookup scaled by its final score. Both
 * stages must be given the same view, because the points are those of its seat.
 */
#include "BiddingOutlook.h"

#include <algorithm>
#include <functional>

#include "Deal.h"
#include "ExpertRandom.h"
#include "Playout.h"

namespace tolvane::game::master {

namespace {

using expert::SeenMove;

// The standard level's bid: 1, 2 or 3 alike.
constexpr std::array<int, 3> kStandardBids{1, 2, 3};

game::Round dealtRound(const std::array<std::vector<int>, kSeatCount>& dealt, const std::array<int, 3>& bottom,
                       int landlord) {
    game::Round::State state;
    state.phase = game::Phase::Playing;
    state.seatToAct = landlord;
    state.landlord = landlord;
    state.landlordDecided = true;
    state.score = 1;
    state.hands = dealt;
    state.hands[landlord].insert(state.hands[landlord].end(), bottom.begin(), bottom.end());
    state.bottom = bottom;
    // The bottom cards were appended at the end, so the landlord's hand has to be put back into
    // descending order.
    for (auto& hand : state.hands) std::sort(hand.begin(), hand.end(), std::greater<>());
    return game::Round::fromState(state);
}

struct Bidding {
    std::array<bool, kSeatCount> canBid{true, true, true};
    int score = 0;
    int seat = 0;
};

class BidTree {
public:
    BidTree(int self, const BiddingOutlook& outlook) : self_(self), outlook_(outlook) {}

    // The expected settlement of `bid` by the seat to act.
    double after(const Bidding& now, int bid) const {
        // Working on a copy lets the bids tried from one state start alike, whatever an earlier
        // one changed.
        Bidding next = now;
        const BidStep step = recordBid(next.canBid, now.score, now.seat, bid);
        if (step.recorded > 0) next.score = step.recorded;
        if (step.landlord >= 0) return outlook_.settlement(step.landlord, next.score);
        // The loop ends only if some seat can still bid, so it relies on recordBid() naming a
        // landlord once none can.
        do {
            next.seat = game::nextSeat(next.seat);
        } while (!next.canBid[next.seat]);
        return worth(next);
    }

    // The expected settlement of the bidding from now: the best bid on the seat's own turns, the
    // standard level's bids on the others'.
    double worth(const Bidding& now) const {
        if (now.seat == self_) {
            double best = after(now, 0);
            // At a score of 1 the seat compares passing, 2 and 3; at 3 only the pass is left.
            for (int bid = now.score + 1; bid <= kHighestBid; ++bid) best = std::max(best, after(now, bid));
            return best;
        }
        double sum = 0;
        // These bids are not checked against the current score: recordBid() decides what is
        // recorded, and a recorded 0 leaves the score as it was.
        for (const int bid : kStandardBids) sum += after(now, bid);
        return sum / static_cast<double>(kStandardBids.size());
    }

private:
    int self_;
    const BiddingOutlook& outlook_;
};

}  // namespace

BiddingOutlook biddingOutlook(const expert::SeatView& view, int deals, uint64_t key) {
    expert::SplitMix64 dealer(key);
    const std::vector<int> unseen = expert::unseenCards(view);
    BiddingOutlook outlook;
    for (int d = 0; d < deals; ++d) {
        std::vector<int> pool = unseen;
        expert::shuffle(pool, dealer);
        std::array<std::vector<int>, kSeatCount> dealt;
        dealt[view.seat] = view.hand;
        std::size_t next = 0;
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (seat == view.seat) continue;
            dealt[seat].assign(pool.begin() + static_cast<std::ptrdiff_t>(next),
                               pool.begin() + static_cast<std::ptrdiff_t>(next + kHandSize));
            next += kHandSize;
        }
        // The pool must hold at least two full hands and three more cards, or these reads run past
        // its end.
        const std::array<int, 3> bottom{pool[next], pool[next + 1], pool[next + 2]};
        // Each seat is tried as landlord on the same deal, so the three means differ by the role
        // and not by the luck of the cards.
        for (int landlord = 0; landlord < kSeatCount; ++landlord) {
            const uint64_t playoutKey =
                expert::mixKey({key, static_cast<uint64_t>(d), static_cast<uint64_t>(landlord)});
            outlook.pointsPerScore[landlord] +=
                expert::playOutFrom(dealtRound(dealt, bottom, landlord), view.seat, playoutKey);
        }
    }
    // With no deals the divisor is 1 and the points stay 0.
    for (double& points : outlook.pointsPerScore) points /= std::max(1, deals);
    return outlook;
}

int bestBid(const expert::SeatView& view, const BiddingOutlook& outlook) {
    Bidding now;
    now.score = view.score;
    now.seat = view.seat;
    for (const SeenMove& move : view.moves) {
        if (move.kind == SeenMove::Kind::Bid && move.bid == 0) now.canBid[move.seat] = false;
    }
    const BidTree tree(view.seat, outlook);
    int best = 0;
    double bestWorth = tree.after(now, 0);
    for (int bid = view.score + 1; bid <= kHighestBid; ++bid) {
        const double worth = tree.after(now, bid);
        if (worth > bestWorth) {
            best = bid;
            bestWorth = worth;
        }
    }
    return best;
}

}  // namespace tolvane::game::master
