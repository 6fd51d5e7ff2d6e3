/*
 * Builds a full playable round from one seat's view. Known cards go in first: the seat's own hand,
 * hands shown face up, and bottom cards not yet seen played, which go to the landlord. The
 * shuffled rest fills the other seats up to their card counts, and the public state is copied
 * across. The landlord must be known, since it indexes a hand.
 */
#include "SampledDeal.h"

#include <algorithm>
#include <functional>

namespace tolvane::game::expert {

namespace {

bool contains(const std::array<int, 3>& cards, int code) {
    return std::find(cards.begin(), cards.end(), code) != cards.end();
}

}  // namespace

game::Round sampledRound(const SeatView& view, SplitMix64& random, int toAct) {
    std::array<std::vector<int>, kSeatCount> hands;
    hands[view.seat] = view.hand;
    // A hand face up is known as it is; only the others are dealt from the unseen cards.
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (!view.openHands[seat].empty()) hands[seat] = view.openHands[seat];
    }
    std::vector<int> pool;
    for (const int code : unseenCards(view)) {
        // When the view's seat is the landlord, its unplayed bottom cards are in its own hand and
        // so aren't among the unseen.
        if (view.landlord != view.seat && contains(view.bottomCards, code)) {
            hands[view.landlord].push_back(code);
        } else {
            pool.push_back(code);
        }
    }
    shuffle(pool, random);
    std::size_t next = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == view.seat) continue;
        // The count covers cards already placed: a landlord with 5 cards left and 2 known bottom
        // cards draws 3 from the pool.
        const std::size_t wanted = static_cast<std::size_t>(view.cardCounts[seat]);
        while (hands[seat].size() < wanted && next < pool.size()) hands[seat].push_back(pool[next++]);
        std::sort(hands[seat].begin(), hands[seat].end(), std::greater<>());
    }

    game::Round::State state;
    state.phase = game::Phase::Playing;
    state.seatToAct = toAct < 0 ? view.seat : toAct;
    state.landlord = view.landlord;
    state.landlordDecided = true;
    state.score = view.score;
    state.multiple = view.multiple;
    state.trickOwner = view.trickOwner;
    state.passes = view.passes;
    state.turnCount = view.turnCount;
    state.landlordPlays = landlordPlays(view);
    state.hands = std::move(hands);
    state.played = view.shown;
    state.bottom = view.bottomCards;
    state.rules = view.rules;
    state.factors = view.factors;
    for (int seat = 0; seat < kSeatCount; ++seat) state.shown[seat] = !view.openHands[seat].empty();
    return game::Round::fromState(state);
}

}  // namespace tolvane::game::expert
