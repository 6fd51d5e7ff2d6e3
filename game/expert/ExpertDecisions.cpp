/*
 * Answers yes or no by comparing mean points from playouts. Doubling and showing need one mean,
 * from the known landlord's first lead; calling and robbing need two, one with the seat as
 * landlord and one with otherLandlord's pick in that place. biddingRound makes the deals for the
 * latter pair, since the bottom cards are still hidden then.
 */
#include "ExpertDecisions.h"

#include <algorithm>
#include <functional>

#include "Deal.h"
#include "Playout.h"
#include "SampledDeal.h"

namespace tolvane::game::expert {

namespace {

// Sets the key apart from the one expertMove builds from the same four parts, so the two searches
// draw from different streams.
constexpr uint64_t kDecisionTag = 0x6465636973696f6eULL;  // "decision"

// A deal of the unseen cards before the bottom cards are known, with landlord holding them and about to
// lead at multiple: seat keeps its own hand.
game::Round biddingRound(const SeatView& view, int landlord, int multiple, SplitMix64& random) {
    std::vector<int> pool = unseenCards(view);
    shuffle(pool, random);
    game::Round::State state;
    state.phase = game::Phase::Playing;
    state.landlordDecided = true;
    state.landlord = landlord;
    state.seatToAct = landlord;
    state.score = kHighestBid;
    state.multiple = multiple;
    state.rules = view.rules;
    std::size_t next = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == view.seat) {
            state.hands[seat] = view.hand;
            continue;
        }
        for (int k = 0; k < kHandSize && next < pool.size(); ++k) state.hands[seat].push_back(pool[next++]);
    }
    // What follows the other hands in the pool becomes the bottom, recorded and also added to the
    // landlord's hand, which may be the view's own; the sort below then restores descending order.
    for (int k = 0; k < 3 && next < pool.size(); ++k) {
        state.bottom[k] = pool[next];
        state.hands[landlord].push_back(pool[next++]);
    }
    for (auto& hand : state.hands) std::sort(hand.begin(), hand.end(), std::greater<>());
    return game::Round::fromState(state);
}

// The seat's mean points over the deals `deal` makes, each played out from its position.
double meanPoints(const SeatView& view, uint64_t key, const std::function<game::Round(SplitMix64&)>& deal) {
    SplitMix64 dealer(key);
    int64_t total = 0;
    for (int k = 0; k < kDecisionDeals; ++k) {
        total += playOutFrom(deal(dealer), view.seat, mixKey({key, static_cast<uint64_t>(k)}));
    }
    // The cast keeps fractions: a total of 48 over 96 deals is 0.5 and still counts as above zero,
    // where integer division would give 0.
    return static_cast<double>(total) / kDecisionDeals;
}

}  // namespace

game::ComputerMove decidedMove(bool yes) {
    game::ComputerMove move;
    move.kind = game::ComputerMove::Kind::Decide;
    move.yes = yes;
    return move;
}

int otherLandlord(const SeatView& view, game::Decision due) {
    if (due == game::Decision::Rob) {
        // The last seat to call or rob so far.
        for (auto it = view.moves.rbegin(); it != view.moves.rend(); ++it) {
            if (it->kind == SeenMove::Kind::Decide && it->yes) return it->seat;
        }
        return -1;
    }
    std::array<bool, kSeatCount> declined{};
    for (const SeenMove& move : view.moves) {
        if (move.kind == SeenMove::Kind::Decide && !move.yes) declined[move.seat] = true;
    }
    // With three seats and seat 1 asking, this tries 2, then 0; if 2 has declined, 0 is returned.
    for (int seat = (view.seat + 1) % kSeatCount; seat != view.seat; seat = (seat + 1) % kSeatCount) {
        if (!declined[seat]) return seat;
    }
    return -1;
}

game::ComputerMove expertDecision(const SeatView& view, game::Decision due, const ExpertDef& def) {
    const uint64_t key =
        mixKey({def.seed, def.round, view.moves.size(), static_cast<uint64_t>(view.seat), kDecisionTag});
    if (due == game::Decision::Double || due == game::Decision::Show) {
        // From the first lead: the landlord to act, its bottom cards in hand.
        const double mine =
            meanPoints(view, key, [&view](SplitMix64& random) { return sampledRound(view, random, view.landlord); });
        return decidedMove(mine > 0);
    }
    const int multiple = view.multiple;
    const double asLandlord = meanPoints(view, key, [&](SplitMix64& random) {
        // At multiple 2 a rob is played out as landlord at 4 and weighed against farming at 2.
        return biddingRound(view, view.seat, due == game::Decision::Rob ? 2 * multiple : multiple, random);
    });
    const int other = otherLandlord(view, due);
    const double asFarmer = other < 0 ? 0.0 : meanPoints(view, mixKey({key, 1}), [&](SplitMix64& random) {
        return biddingRound(view, other, multiple, random);
    });
    // A tie is a no, so with no other landlord the seat needs a mean above zero.
    return decidedMove(asLandlord > asFarmer);
}

}  // namespace tolvane::game::expert
