#include "Playout.h"

#include "ComputerPlay.h"
#include "ExpertRandom.h"
#include "base/Clock.h"

namespace tolvane::game::expert {

namespace {

// Far more moves than any round takes: a policy that stalls ends the playout as a draw.
constexpr int kMaxMoves = 200;

const game::RoundEvents& move(game::Round& round, int seat, const std::vector<int>& cards) {
    if (cards.empty()) return round.pass(seat, game::PassSource::Computer);
    return round.play(seat, cards, game::PlaySource::Computer);
}

// The standard choice on every seat to the end, on the seams the caller installed.
int standardToTheEnd(game::Round& round, int seat) {
    for (int moves = 0; moves < kMaxMoves && !round.isOver(); ++moves) {
        const int actor = round.seatToAct();
        const rules::ComputerChoice choice =
            rules::computerChoice(round.person(actor), round.trick(), round.landlord(), round.persons().data());
        if (move(round, actor, choice.cards.toVector()).empty()) return 0;
    }
    return round.isOver() ? round.settlement()->points[seat] : 0;
}

}  // namespace

int playOut(game::Round round, int seat, const std::vector<int>& cards, uint64_t key) {
    PlayoutRandom random(key);
    const FixedClock clock;
    const ScopedRandom useRandom(random);
    const ScopedClock useClock(clock);
    if (move(round, seat, cards).empty()) return 0;
    return standardToTheEnd(round, seat);
}

int playOutFrom(game::Round round, int seat, uint64_t key) {
    PlayoutRandom random(key);
    const FixedClock clock;
    const ScopedRandom useRandom(random);
    const ScopedClock useClock(clock);
    return standardToTheEnd(round, seat);
}

}  // namespace tolvane::game::expert
