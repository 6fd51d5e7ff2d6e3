#include "DealInference.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "AIUtil.h"
#include "ComputerPlay.h"
#include "Deal.h"
#include "RankMoves.h"
#include "SampledDeal.h"
#include "base/Clock.h"

namespace tolvane::game::master {

namespace {

using expert::SeenMove;

bool isBombOrRocket(const std::vector<int>& cards) {
    const RankMove move = rankMoveOf(cards);
    return move.type == TYPE_BOMB || move.type == TYPE_ROCKET;
}

// The hands as they were when play began: each seat's cards now plus every card it has played.
std::array<std::vector<int>, kSeatCount> handsAtFirstLead(const expert::SeatView& view, const game::Round& deal) {
    std::array<std::vector<int>, kSeatCount> hands = deal.hands();
    for (const SeenMove& move : view.moves) {
        if (move.kind == SeenMove::Kind::Play)
            hands[move.seat].insert(hands[move.seat].end(), move.cards.begin(), move.cards.end());
    }
    for (auto& hand : hands) std::sort(hand.begin(), hand.end(), std::greater<>());
    return hands;
}

bool dealtInFull(const std::array<std::vector<int>, kSeatCount>& hands, int landlord) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const std::size_t dealt = seat == landlord ? kHandSize + kBottomCardCount : kHandSize;
        if (hands[seat].size() != dealt) return false;
    }
    return true;
}

double factorFor(const std::vector<int>& seen, const rules::ComputerChoice& model, const InferenceDef& def) {
    const std::vector<int> chosen = model.cards.toVector();
    if (rankCountsOf(seen) == rankCountsOf(chosen) && seen.size() == chosen.size()) return 1.0;
    if ((!seen.empty() && isBombOrRocket(seen)) || (!chosen.empty() && isBombOrRocket(chosen))) return def.bombChoice;
    if (seen.empty()) return def.passForPlay;
    return def.otherPlay;
}

// The effective number of guesses the weights exp(temper * logWeights) leave: (sum w)^2 / sum w^2.
double effectiveGuesses(const std::vector<double>& logWeights, double temper) {
    double best = -std::numeric_limits<double>::infinity();
    for (const double logWeight : logWeights) best = std::max(best, logWeight);
    double sum = 0;
    double squares = 0;
    for (const double logWeight : logWeights) {
        const double weight = std::exp(temper * (logWeight - best));
        sum += weight;
        squares += weight * weight;
    }
    return sum * sum / squares;
}

// The largest temper in (0, 1] that keeps at least `wanted` effective guesses (bisection), so a few
// guesses that happen to explain everything never crowd out the rest of the deals.
double temperFor(const std::vector<double>& logWeights, double wanted) {
    if (effectiveGuesses(logWeights, 1.0) >= wanted) return 1.0;
    double low = 0;
    double high = 1;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        (effectiveGuesses(logWeights, middle) >= wanted ? low : high) = middle;
    }
    return low;
}

}  // namespace

ModelFit standardModelFit(const expert::SeatView& view, const game::Round& deal, const InferenceDef& def,
                          uint64_t key) {
    ModelFit fit;
    const std::array<std::vector<int>, kSeatCount> start = handsAtFirstLead(view, deal);
    // A history that does not account for every card (a round resumed without its moves) says nothing.
    if (!dealtInFull(start, view.landlord)) return fit;
    game::Round::State state;
    state.phase = game::Phase::Playing;
    state.seatToAct = view.landlord;
    state.landlord = view.landlord;
    state.landlordDecided = true;
    state.score = view.score;
    state.hands = start;
    state.bottom = view.bottomCards;
    game::Round replay = game::Round::fromState(state);

    expert::PlayoutRandom random(key);
    const FixedClock clock;
    const ScopedRandom useRandom(random);
    const ScopedClock useClock(clock);
    for (const SeenMove& move : view.moves) {
        if (move.kind == SeenMove::Kind::Bid) continue;
        if (replay.isOver() || replay.seatToAct() != move.seat) break;
        if (move.seat != view.seat) {
            const rules::ComputerChoice model =
                rules::computerChoice(replay.person(move.seat), replay.trick(), view.landlord, replay.persons().data());
            const double factor = factorFor(move.cards, model, def);
            fit.logLikelihood[move.seat] += std::log(factor);
            fit.misses[move.seat] += factor < 1.0;
            ++fit.decisions[move.seat];
        }
        const game::RoundEvents& events = move.kind == SeenMove::Kind::Pass
                                              ? replay.pass(move.seat, game::PassSource::Computer)
                                              : replay.play(move.seat, move.cards, game::PlaySource::Computer);
        if (events.empty()) break;
    }
    return fit;
}

std::vector<game::Round> inferredDeals(const expert::SeatView& view, expert::SplitMix64& dealer, std::size_t wanted,
                                       const InferenceDef& def, uint64_t key) {
    std::vector<game::Round> guesses;
    const std::size_t pool = def.weighs ? std::max(wanted, static_cast<std::size_t>(def.pool)) : wanted;
    guesses.reserve(pool);
    for (std::size_t i = 0; i < pool; ++i) guesses.push_back(expert::sampledRound(view, dealer));
    if (!def.weighs || wanted == 0) return guesses;

    std::vector<ModelFit> fits(pool);
    for (std::size_t i = 0; i < pool; ++i) fits[i] = standardModelFit(view, guesses[i], def, expert::mixKey({key, i}));
    // A seat is weighed by the model only when some guess explains its moves nearly all: a seat
    // that plays otherwise (a search of its own) would have the model's misreadings steer the deals.
    std::array<bool, kSeatCount> modelled{};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        int fewestMisses = fits.front().decisions[seat];
        for (const ModelFit& fit : fits) fewestMisses = std::min(fewestMisses, fit.misses[seat]);
        modelled[seat] = fewestMisses <= def.modelMissShare * fits.front().decisions[seat];
    }
    std::vector<double> logWeights(pool, 0.0);
    for (std::size_t i = 0; i < pool; ++i) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (modelled[seat]) logWeights[i] += fits[i].logLikelihood[seat];
        }
    }
    const double temper = temperFor(logWeights, def.minEffectiveShare * static_cast<double>(pool));
    double best = -std::numeric_limits<double>::infinity();
    for (const double logWeight : logWeights) best = std::max(best, logWeight);
    std::vector<double> cumulative(pool);
    double total = 0;
    for (std::size_t i = 0; i < pool; ++i) {
        total += std::exp(temper * (logWeights[i] - best));
        cumulative[i] = total;
    }
    // Systematic resampling: one draw places `wanted` evenly spaced pointers over the weights.
    const double step = total / static_cast<double>(wanted);
    double pointer = step * static_cast<double>(dealer.next() >> 11) / 9007199254740992.0;
    std::vector<int> drawn;
    drawn.reserve(wanted);
    std::size_t i = 0;
    for (std::size_t k = 0; k < wanted; ++k, pointer += step) {
        while (i + 1 < pool && cumulative[i] <= pointer) ++i;
        drawn.push_back(static_cast<int>(i));
    }
    // The race meets its first deals first: a likely guess drawn many times must not fill them all.
    expert::shuffle(drawn, dealer);
    std::vector<game::Round> deals;
    deals.reserve(wanted);
    for (const int index : drawn) deals.push_back(guesses[static_cast<std::size_t>(index)]);
    return deals;
}

}  // namespace tolvane::game::master
