// The expert seat: it decides from its own view only, and every move it makes is one the round accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ComputerPlay.h"
#include "Deal.h"
#include "Duel.h"
#include "Expert.h"
#include "ExpertRandom.h"
#include "SeatView.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace {

using tolvane::game::Round;
using tolvane::game::RoundRecord;
using tolvane::game::expert::ExpertDef;

// A small budget: the tests check what the search may decide from, not how well it plays.
ExpertDef smallBudget() {
    ExpertDef def;
    def.seed = 7;
    def.round = 3;
    def.playouts = 48;
    def.firstDeals = 2;
    return def;
}

struct Position {
    Round round;
    RoundRecord history;
};

// A seeded deal with the landlord at seat 0, then `moves` moves of the standard choice.
Position positionAfter(long seed, int moves) {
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
Round withHiddenCardsMoved(const Round& round, uint64_t salt) {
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

TEST(Expert, TheHiddenCardsDoNotChangeItsDecision) {
    int moved = 0;
    for (const long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
        for (const int moves : {0, 1, 2, 5, 9, 14}) {
            const Position position = positionAfter(seed, moves);
            if (position.round.isOver()) continue;
            const int seat = position.round.seatToAct();
            const Round other = withHiddenCardsMoved(position.round, static_cast<uint64_t>(seed * 31 + moves));
            moved += other.hands() != position.round.hands();
            const auto first = tolvane::game::expert::expertMove(
                tolvane::game::expert::seatView(position.round, seat, position.history), smallBudget());
            const auto second = tolvane::game::expert::expertMove(
                tolvane::game::expert::seatView(other, seat, position.history), smallBudget());
            EXPECT_EQ(first.kind, second.kind) << "seed " << seed << " after " << moves;
            EXPECT_EQ(first.cards, second.cards) << "seed " << seed << " after " << moves;
        }
    }
    EXPECT_GT(moved, 20) << "the hidden cards really moved";
}

TEST(Expert, EveryMoveItMakesIsAcceptedByTheRound) {
    // All six seats of every game are experts; the duel stops at the first move the round refuses.
    tolvane::console::DuelDef def;
    def.deals = 150;
    def.seed = 11;
    def.a = def.b = tolvane::console::SeatLevel::Expert;
    def.threads = 2;
    def.expert.playouts = 8;
    def.expert.firstDeals = 1;
    const tolvane::console::DuelResult result = tolvane::console::runDuel(def);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.games, 300);
}

}  // namespace
