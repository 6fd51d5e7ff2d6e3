// The master's yes or no in the rules variants, by the expected settlement
// of each choice over its sampled deals.
//
// Calling and robbing read the bidding outlook (BiddingOutlook.h): the seat's
// points as the landlord at the multiple a rob would make against its points
// under the seat that would otherwise hold the landlord's place (nothing for a
// deal thrown in). Doubling doubles the seat's own stake, so it is worth it
// when the seat's expected points from the first lead are positive. Showing
// doubles the multiple too, but a hand face up tells both farmers every card
// and the playouts cannot price that (every playout already plays with the
// hands known): the landlord shows only when it also wins most of its deals,
// where what the farmers learn comes too late to turn the round.
#include <algorithm>

#include "BiddingOutlook.h"
#include "ExpertDecisions.h"
#include "Master.h"
#include "Playout.h"
#include "SampledDeal.h"

namespace tolvane::game::master {

namespace {

constexpr uint64_t kDecisionSalt = 0x6d6465636964ULL;
// The share of sampled deals the landlord must win before it shows its hand.
constexpr double kShowWinShare = 0.75;

struct Outcome {
    double meanPoints = 0;
    double winShare = 0;
};

// The seat's points from the first lead (the landlord to act, its bottom cards in hand) over def.bidDeals
// sampled deals.
Outcome fromTheFirstLead(const expert::SeatView& view, const MasterDef& def, uint64_t key) {
    expert::SplitMix64 dealer(key);
    int64_t points = 0;
    int wins = 0;
    for (int k = 0; k < def.bidDeals; ++k) {
        const game::Round deal = expert::sampledRound(view, dealer, view.landlord);
        const int dealPoints = expert::playOutFrom(deal, view.seat, expert::mixKey({key, static_cast<uint64_t>(k)}));
        points += dealPoints;
        wins += dealPoints > 0;
    }
    const double deals = std::max(1, def.bidDeals);
    return {static_cast<double>(points) / deals, wins / deals};
}

}  // namespace

game::ComputerMove masterDecision(const expert::SeatView& view, game::Decision due, const MasterDef& def) {
    const uint64_t key =
        expert::mixKey({def.seed, def.round, view.moves.size(), static_cast<uint64_t>(view.seat), kDecisionSalt});
    if (due == game::Decision::Double || due == game::Decision::Show) {
        const Outcome outcome = fromTheFirstLead(view, def, key);
        if (due == game::Decision::Double) return expert::decidedMove(outcome.meanPoints > 0);
        return expert::decidedMove(outcome.meanPoints > 0 && outcome.winShare >= kShowWinShare);
    }
    const BiddingOutlook outlook = biddingOutlook(view, def.bidDeals, key);
    const double asLandlord = (due == game::Decision::Rob ? 2 : 1) * outlook.pointsPerScore[view.seat];
    const int other = expert::otherLandlord(view, due);
    const double otherwise = other < 0 ? 0.0 : outlook.pointsPerScore[other];
    return expert::decidedMove(asLandlord > otherwise);
}

}  // namespace tolvane::game::master
