#pragma once
// Many games stepped together, for learning: one call hands every game's
// legal ids (ragged: the ids of all games end to end and where each game's
// begin), one call steps every game with one id each, one call writes every
// game's observation for its seat to act. A game that ends in a step is
// dealt its next game at once; the step reports which games ended and their
// settlement.
//
// Game i is the game ResearchGame(seed + i, rules) plays: the same deals and,
// stepped with the same ids, the same moves.
#include <cstdint>
#include <string>
#include <vector>

#include "ResearchGame.h"

namespace tolvane::research {

class ResearchBatch {
public:
    ResearchBatch(int games, uint64_t seed, const game::RoundRules& rules);

    int size() const { return static_cast<int>(games_.size()); }
    const ResearchGame& game(int index) const { return games_[static_cast<std::size_t>(index)]; }

    // Deals every game its next game.
    void reset();
    // The legal ids of every game end to end into ids, and into offsets (size() + 1 entries) where each
    // game's begin: game i's are ids[offsets[i]] up to ids[offsets[i + 1]]. Allocates nothing once warm.
    void legalIds(std::vector<int32_t>& ids, std::vector<int64_t>& offsets) const;
    // Steps game i with ids[i] for every i. Answers the first refusal, naming the game; every id is
    // checked before any game moves, so a refused step changes nothing.
    std::string step(const int32_t* ids);
    // After a step: 1 for each game that ended in it (and was dealt again), else 0.
    const std::vector<uint8_t>& done() const { return done_; }
    // After a step: the points of the three seats of each game that ended in it (0 for the others),
    // game i's at 3 i.
    const std::vector<int32_t>& payoffs() const { return payoffs_; }
    // Each game's seat to act.
    void seatsToAct(int8_t* out) const;
    // Each game's observation of its seat to act, observation::kSize floats per game, into out.
    void observations(float* out) const;

private:
    std::vector<ResearchGame> games_;
    std::vector<uint8_t> done_;
    std::vector<int32_t> payoffs_;
};

}  // namespace tolvane::research
