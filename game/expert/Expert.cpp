/*
 * Turns a seat's view into one move: a lone candidate or one that empties the hand is returned at
 * once, the rest are raced over sampled deals. One generator deals them in order, so its draws
 * must keep their sequence.
 */
#include "Expert.h"

#include "CandidatePlays.h"
#include "Playout.h"
#include "Race.h"
#include "SampledDeal.h"

namespace tolvane::game::expert {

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

    const RaceDef race{def.playouts, def.firstDeals};
    const int winner = raceCandidates(static_cast<int>(moves.size()), race, [&](int candidate, std::size_t d) {
        while (deals.size() <= d) deals.push_back(sampledRound(view, dealer));
        // The key depends on the deal and not on the candidate, so rivals on deal d start from the
        // same random stream.
        return int64_t{playOut(deals[d], view.seat, moves[candidate], mixKey({decisionKey, d}))};
    });
    return asMove(moves[winner]);
}

}  // namespace tolvane::game::expert
