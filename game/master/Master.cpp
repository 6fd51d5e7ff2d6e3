#include "Master.h"

#include <algorithm>
#include <numeric>

#include "BiddingOutlook.h"
#include "CandidatePlays.h"
#include "EndgameSolver.h"
#include "Playout.h"
#include "RankMoves.h"
#include "SampledDeal.h"

namespace tolvane::game::master {

namespace {

// Keeps the master's deals apart from the expert's on the same seed, round and decision.
constexpr uint64_t kMasterSalt = 0x6d6173746572ULL;

int cardsInHands(const expert::SeatView& view) {
    return std::accumulate(view.cardCounts.begin(), view.cardCounts.end(), 0);
}

EndgamePosition endgamePosition(const game::Round& deal) {
    EndgamePosition position;
    for (int seat = 0; seat < kSeatCount; ++seat) position.hands[seat] = rankCountsOf(deal.hand(seat));
    position.seatToAct = deal.seatToAct();
    position.landlord = deal.landlord();
    if (const Card* trick = deal.trick()) {
        position.trickOwner = trick->owner;
        position.trick = rankMoveOf(trick->pokes);
    }
    return position;
}

// Every play of the hand that beats the trick, by rank pattern, longest first, then the pass when following.
std::vector<RankMove> endgameCandidates(const expert::SeatView& view, const game::Round& deal) {
    std::vector<RankMove> moves;
    const Card* trick = deal.trick();
    const RankMove target = trick ? rankMoveOf(trick->pokes) : RankMove{};
    rankMoves(rankCountsOf(view.hand), trick ? &target : nullptr, moves);
    std::stable_sort(moves.begin(), moves.end(),
                     [](const RankMove& a, const RankMove& b) { return a.length > b.length; });
    if (trick) moves.push_back(RankMove{});
    return moves;
}

// The candidates' wins over the deals when every seat plays perfectly from the move on; empty when
// the solver ran out of nodes.
std::vector<int> endgameWins(const expert::SeatView& view, const std::vector<game::Round>& deals,
                             const std::vector<RankMove>& candidates, int64_t nodes) {
    EndgameSolver solver(nodes);
    std::vector<int> wins(candidates.size(), 0);
    const bool landlordSide = view.seat == view.landlord;
    for (const game::Round& deal : deals) {
        const EndgamePosition position = endgamePosition(deal);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            const std::optional<bool> landlordWins = solver.landlordWins(EndgameSolver::after(position, candidates[c]));
            if (!landlordWins) return {};
            wins[c] += *landlordWins == landlordSide;
        }
    }
    return wins;
}

// The best of moves by the race of playouts over deals drawn as the def says.
int racedMove(const expert::SeatView& view, const MasterDef& def, const std::vector<std::vector<int>>& moves,
              expert::SplitMix64& dealer, uint64_t key) {
    const std::size_t dealCount = expert::raceDealCount(static_cast<int>(moves.size()), def.race);
    const std::vector<game::Round> deals = inferredDeals(view, dealer, dealCount, def.inference, key);
    return expert::raceCandidates(static_cast<int>(moves.size()), def.race, [&](int candidate, std::size_t d) {
        const int points = expert::playOut(deals[d], view.seat, moves[candidate], expert::mixKey({key, d}));
        return int64_t{def.racesForWins ? (points > 0) - (points < 0) : points};
    });
}

// The endgame's move: the candidates that win on the most solved deals, the race of playouts choosing
// among them when several tie (against fallible opponents a lost position is not lost yet). Empty
// when the solver could not finish within its nodes.
std::optional<std::vector<int>> endgameMove(const expert::SeatView& view, const MasterDef& def,
                                            const game::Round& legalIn, expert::SplitMix64& dealer, uint64_t key) {
    const std::vector<RankMove> candidates = endgameCandidates(view, legalIn);
    for (const RankMove& move : candidates) {
        if (move.length == static_cast<int>(view.hand.size())) return codesFor(view.hand, move.cards);
    }
    if (candidates.size() == 1) return codesFor(view.hand, candidates.front().cards);
    const std::vector<game::Round> deals =
        inferredDeals(view, dealer, static_cast<std::size_t>(def.endgameDeals), def.inference, key);
    const std::vector<int> wins = endgameWins(view, deals, candidates, def.endgameNodes);
    if (wins.empty()) return std::nullopt;
    const int best = *std::max_element(wins.begin(), wins.end());
    std::vector<std::vector<int>> tied;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (wins[c] == best) tied.push_back(codesFor(view.hand, candidates[c].cards));
    }
    if (tied.size() == 1) return tied.front();
    return tied[static_cast<std::size_t>(racedMove(view, def, tied, dealer, expert::mixKey({key, 1})))];
}

}  // namespace

game::ComputerMove masterMove(const expert::SeatView& view, const MasterDef& def) {
    const uint64_t key =
        expert::mixKey({def.seed, def.round, view.moves.size(), static_cast<uint64_t>(view.seat), kMasterSalt});
    expert::SplitMix64 dealer(key);
    const game::Round legalIn = expert::sampledRound(view, dealer);
    if (def.endgameCards > 0 && cardsInHands(view) <= def.endgameCards) {
        if (const auto move = endgameMove(view, def, legalIn, dealer, key)) return expert::asMove(*move);
    }
    const std::vector<std::vector<int>> moves = expert::candidateMoves(view, legalIn);
    if (moves.empty()) return expert::asMove({});
    for (const std::vector<int>& cards : moves) {
        if (cards.size() == view.hand.size()) return expert::asMove(cards);
    }
    if (moves.size() == 1) return expert::asMove(moves.front());
    return expert::asMove(moves[static_cast<std::size_t>(racedMove(view, def, moves, dealer, key))]);
}

game::ComputerMove masterBid(const expert::SeatView& view, const MasterDef& def) {
    const uint64_t key =
        expert::mixKey({def.seed, def.round, view.moves.size(), static_cast<uint64_t>(view.seat), kMasterSalt});
    game::ComputerMove move;
    move.kind = game::ComputerMove::Kind::Bid;
    move.bid = bestBid(view, biddingOutlook(view, def.bidDeals, key));
    return move;
}

}  // namespace tolvane::game::master
