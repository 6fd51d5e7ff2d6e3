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
#include "SeatViewPositions.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace {

using seatviewtest::Position;
using seatviewtest::positionAfter;
using seatviewtest::withHiddenCardsMoved;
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
    def.a = def.b = tolvane::game::ComputerLevel::Expert;
    def.threads = 2;
    def.budgets.expert.playouts = 8;
    def.budgets.expert.firstDeals = 1;
    const tolvane::console::DuelResult result = tolvane::console::runDuel(def);
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.games, 300);
}

}  // namespace
