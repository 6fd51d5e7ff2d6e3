/*
 * Drives a row of independent games in lockstep. A step checks all ids, moves each game, saves the
 * points of those that ended and deals them again, so the seats and observations read afterwards
 * may belong to a new game while done and payoffs still describe the old one.
 */
#include "ResearchBatch.h"

#include <algorithm>

#include "ObservationArray.h"

namespace tolvane::research {

ResearchBatch::ResearchBatch(int games, uint64_t seed, const game::RoundRules& rules) {
    games_.reserve(static_cast<std::size_t>(games));
    // The sum wraps at 2**64, so after the largest seed comes seed 0.
    for (int i = 0; i < games; ++i) games_.emplace_back(seed + static_cast<uint64_t>(i), rules);
    done_.assign(games_.size(), 0);
    payoffs_.assign(3 * games_.size(), 0);
}

void ResearchBatch::reset() {
    for (ResearchGame& game : games_) game.reset();
    std::fill(done_.begin(), done_.end(), 0);
    std::fill(payoffs_.begin(), payoffs_.end(), 0);
}

// Relies on legalActions appending to ids: games with 2, 3 and 1 legal ids give offsets 0, 2, 5,
// 6.
void ResearchBatch::legalIds(std::vector<int32_t>& ids, std::vector<int64_t>& offsets) const {
    ids.clear();
    offsets.clear();
    offsets.push_back(0);
    for (const ResearchGame& game : games_) {
        game.legalActions(ids);
        offsets.push_back(static_cast<int64_t>(ids.size()));
    }
}

std::string ResearchBatch::step(const int32_t* ids) {
    for (std::size_t i = 0; i < games_.size(); ++i) {
        if (std::string why = games_[i].refusal(ids[i]); !why.empty()) return "game " + std::to_string(i) + ": " + why;
    }
    std::fill(done_.begin(), done_.end(), 0);
    std::fill(payoffs_.begin(), payoffs_.end(), 0);
    for (std::size_t i = 0; i < games_.size(); ++i) {
        ResearchGame& game = games_[i];
        if (std::string why = game.stepLegal(ids[i]); !why.empty()) return "game " + std::to_string(i) + ": " + why;
        if (!game.isOver()) continue;
        done_[i] = 1;
        const auto& points = game.round().settlement()->points;
        // The points must be copied before reset() replaces the finished round.
        std::copy(points.begin(), points.end(), payoffs_.begin() + static_cast<std::ptrdiff_t>(3 * i));
        game.reset();
    }
    return {};
}

void ResearchBatch::seatsToAct(int8_t* out) const {
    for (std::size_t i = 0; i < games_.size(); ++i) out[i] = static_cast<int8_t>(games_[i].seatToAct());
}

void ResearchBatch::observations(float* out) const {
    for (std::size_t i = 0; i < games_.size(); ++i) {
        const ResearchGame& game = games_[i];
        const int seat = game.seatToAct();
        encodeObservation(game.view(seat), game.round().decision(), seat,
                          out + static_cast<std::ptrdiff_t>(i) * observation::kSize);
    }
}

}  // namespace tolvane::research
