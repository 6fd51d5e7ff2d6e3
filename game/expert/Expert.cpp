#include "Expert.h"

#include <algorithm>
#include <numeric>

#include "CandidatePlays.h"
#include "Playout.h"
#include "SampledDeal.h"

namespace tolvane::game::expert {

namespace {

// The candidate moves in view's position: the legal plays that beat the trick, then the pass
// when following. legalIn is any round of the position (legality does not depend on hidden cards).
std::vector<std::vector<int>> candidateMoves(const SeatView& view, const game::Round& legalIn) {
    std::vector<std::vector<int>> moves;
    for (std::vector<int>& cards : candidatePlays(view.hand)) {
        if (legalIn.isLegalPlay(view.seat, cards)) moves.push_back(std::move(cards));
    }
    if (view.trickOwner >= 0) moves.emplace_back();
    return moves;
}

game::ComputerMove asMove(const std::vector<int>& cards) {
    game::ComputerMove move;
    move.kind = cards.empty() ? game::ComputerMove::Kind::Pass : game::ComputerMove::Kind::Play;
    move.cards = cards;
    return move;
}

struct Racer {
    int candidate = 0;
    int64_t points = 0;
};

}  // namespace

game::ComputerMove expertMove(const SeatView& view, const ExpertDef& def) {
    const uint64_t decisionKey = mixKey({def.seed, def.round, view.moves.size(), static_cast<uint64_t>(view.seat)});
    SplitMix64 dealer(decisionKey);
    std::vector<game::Round> deals{sampledRound(view, dealer)};
    const std::vector<std::vector<int>> moves = candidateMoves(view, deals.front());
    if (moves.empty()) return asMove({});
    for (const std::vector<int>& cards : moves) {
        // Going out wins at once; nothing can be better.
        if (cards.size() == view.hand.size()) return asMove(cards);
    }
    if (moves.size() == 1) return asMove(moves.front());

    std::vector<Racer> racers(moves.size());
    for (std::size_t i = 0; i < racers.size(); ++i) racers[i].candidate = static_cast<int>(i);
    int steps = 1;
    while ((std::size_t{1} << steps) < moves.size()) ++steps;
    const int playoutsPerStep = std::max(1, def.playouts / steps);

    std::size_t dealsPlayed = 0;
    while (racers.size() > 1) {
        const int perRacer = std::max(def.firstDeals, playoutsPerStep / static_cast<int>(racers.size()));
        const std::size_t until = dealsPlayed + static_cast<std::size_t>(perRacer);
        while (deals.size() < until) deals.push_back(sampledRound(view, dealer));
        for (std::size_t d = dealsPlayed; d < until; ++d) {
            const uint64_t playoutKey = mixKey({decisionKey, d});
            for (Racer& racer : racers) {
                racer.points += playOut(deals[d], view.seat, moves[racer.candidate], playoutKey);
            }
        }
        dealsPlayed = until;
        // Every racer has played the same deals, so the sums compare like means.
        std::stable_sort(racers.begin(), racers.end(),
                         [](const Racer& a, const Racer& b) { return a.points > b.points; });
        racers.resize((racers.size() + 1) / 2);
        std::sort(racers.begin(), racers.end(),
                  [](const Racer& a, const Racer& b) { return a.candidate < b.candidate; });
    }
    return asMove(moves[racers.front().candidate]);
}

}  // namespace tolvane::game::expert
