/*
 * Judges one recorded move against the expert's choice. The record is cut just before the move and
 * replayed, the resulting view feeds both expertMove and the sampled deals, and playouts turn each
 * move into a share of deals won. Later moves of the record never reach the view. When the
 * position can't be rebuilt, the result goes back early with both chances at zero.
 */
#include "Review.h"

#include <algorithm>

#include "ExpertRandom.h"
#include "Playout.h"
#include "SampledDeal.h"
#include "SeatView.h"

namespace tolvane::game::expert {

namespace {

// The review's own seed: a constant, so a round reviewed twice is reviewed alike.
constexpr uint64_t kReviewSeed = 0x5265766965775365ULL;  // "ReviewSe"
// The stream of the chances' deals, apart from the search's.
constexpr uint64_t kChanceStream = 2;

// Kinds other than a play give an empty list, the form playOut takes as a pass.
std::vector<int> cardsOf(const game::ComputerMove& move) {
    return move.kind == game::ComputerMove::Kind::Play ? move.cards : std::vector<int>{};
}

}  // namespace

std::vector<std::size_t> reviewedIndexes(const game::RoundRecord& deal, int seat) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < deal.moves().size(); ++i) {
        const game::RoundMove& move = deal.moves()[i];
        const bool playOrPass = move.kind == game::RoundMove::Kind::Play || move.kind == game::RoundMove::Kind::Pass;
        if (playOrPass && move.seat == seat) indexes.push_back(i);
    }
    return indexes;
}

ReviewedMove reviewMove(const game::RoundRecord& deal, std::size_t index, int round, const ExpertDef& budget) {
    ReviewedMove reviewed;
    reviewed.index = static_cast<int>(index);
    const std::vector<game::RoundMove>& moves = deal.moves();
    // Bids and decisions are skipped in the count: after two bids, the first play has index 2 but
    // number 1.
    for (std::size_t i = 0; i <= index && i < moves.size(); ++i) {
        if (moves[i].kind == game::RoundMove::Kind::Play || moves[i].kind == game::RoundMove::Kind::Pass)
            ++reviewed.move;
    }
    if (index >= moves.size()) return reviewed;
    const game::RoundMove& made = moves[index];
    reviewed.played = made.kind == game::RoundMove::Kind::Play ? made.cards : std::vector<int>{};

    // The position as the seat met it: the record replayed up to the move.
    const game::RoundRecord before(deal.dealt(), deal.rules(), deal.flagsAtDeal(), deal.firstBidder(),
                                   {moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(index)});
    game::Round position;
    // An empty result from replay is taken as failure; the other tests are there because the
    // search needs made.seat to be the one to act in play.
    if (!game::replay(before, position).empty() || position.phase() != game::Phase::Playing ||
        position.seatToAct() != made.seat)
        return reviewed;
    const SeatView view = seatView(position, made.seat, before);

    ExpertDef def = budget;
    def.seed = kReviewSeed;
    def.round = static_cast<uint64_t>(round);
    reviewed.expert = cardsOf(expertMove(view, def));

    // Both moves on the same sampled deals; a move the expert would make too is played out once.
    const bool same = reviewed.expert == reviewed.played;
    // With 1600 playouts, equal moves get 1600 deals and differing moves 800 deals at two playouts
    // each; the floor of 1 keeps the divisions below from dividing by zero.
    const int deals = std::max(1, same ? budget.playouts : budget.playouts / 2);
    const uint64_t key = mixKey({kReviewSeed, static_cast<uint64_t>(round), index, kChanceStream});
    SplitMix64 dealer(key);
    int playedWins = 0, expertWins = 0;
    for (int d = 0; d < deals; ++d) {
        const game::Round sampled = sampledRound(view, dealer);
        const uint64_t playoutKey = mixKey({key, static_cast<uint64_t>(d)});
        // Only points above zero are a win, so a playout that stalls at 0 counts as not won.
        const bool playedWon = playOut(sampled, made.seat, reviewed.played, playoutKey) > 0;
        playedWins += playedWon ? 1 : 0;
        expertWins +=
            same ? (playedWon ? 1 : 0) : (playOut(sampled, made.seat, reviewed.expert, playoutKey) > 0 ? 1 : 0);
    }
    reviewed.playedChance = static_cast<double>(playedWins) / deals;
    reviewed.expertChance = static_cast<double>(expertWins) / deals;
    return reviewed;
}

}  // namespace tolvane::game::expert
