#pragma once
// Positions for the searching seats' tests: a seeded deal played some moves
// into the round by the standard choice, and the same position with the cards
// the seat to act cannot see dealt differently.
#include <algorithm>
#include <functional>

#include "ComputerPlay.h"
#include "Deal.h"
#include "ExpertRandom.h"
#include "Round.h"
#include "SeatView.h"
#include "base/Random.h"

namespace seatviewtest {

using tolvane::game::Deal;
using tolvane::game::dealFrom;
using tolvane::game::giveBottomCards;
using tolvane::game::Round;
using tolvane::game::RoundRecord;
using tolvane::game::shuffledDeck;

struct Position {
    Round round;
    RoundRecord history;
};

// A seeded deal with the landlord at seat 0, then `moves` moves of the standard choice.
inline Position positionAfter(long seed, int moves) {
    tolvane::Lrand48Random stream(seed);
    Deal deal;
    {
        const tolvane::ScopedRandom useStream(stream);
        deal = dealFrom(shuffledDeck());
    }
    giveBottomCards(deal, 0);
    Round::State state;
    state.landlordDecided = true;
    state.score = 1;
    state.hands = deal.hands;
    state.bottom = deal.bottomCards;
    Position position{Round::fromState(state), {}};
    const tolvane::ScopedRandom useStream(stream);
    for (int i = 0; i < moves && !position.round.isOver(); ++i) {
        Round& round = position.round;
        const int seat = round.seatToAct();
        const auto choice = tolvane::game::rules::computerChoice(round.person(seat), round.trick(), round.landlord(),
                                                                 round.persons().data());
        const auto& events = choice.cards.empty()
                                 ? round.pass(seat, tolvane::game::PassSource::Computer)
                                 : round.play(seat, choice.cards.toVector(), tolvane::game::PlaySource::Computer);
        position.history.record(round, events);
    }
    return position;
}

// The same position with the cards the seat to act cannot see dealt differently between the two
// other hands: same counts, the landlord's unplayed bottom cards left where they are.
inline Round withHiddenCardsMoved(const Round& round, uint64_t salt) {
    Round::State state = round.state();
    const int seat = round.seatToAct();
    std::vector<int> pool;
    std::array<std::vector<int>, 3> kept;
    for (int other = 0; other < 3; ++other) {
        if (other == seat) continue;
        for (const int code : state.hands[other]) {
            const bool knownBottom = other == round.landlord() &&
                                     std::find(state.bottom.begin(), state.bottom.end(), code) != state.bottom.end();
            (knownBottom ? kept[other] : pool).push_back(code);
        }
    }
    tolvane::game::expert::SplitMix64 random(salt);
    for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[random.below(i)]);
    std::size_t next = 0;
    for (int other = 0; other < 3; ++other) {
        if (other == seat) continue;
        while (kept[other].size() < state.hands[other].size()) kept[other].push_back(pool[next++]);
        std::sort(kept[other].begin(), kept[other].end(), std::greater<>());
        state.hands[other] = kept[other];
    }
    return Round::fromState(state);
}

}  // namespace seatviewtest
