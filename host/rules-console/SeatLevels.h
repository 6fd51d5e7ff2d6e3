#pragma once
// The levels of computer seats the duel and the match set against each other,
// and the one place that asks a level for its move.
#include "ComputerDriver.h"
#include "ComputerLevel.h"
#include "Expert.h"
#include "Master.h"
#include "Round.h"
#include "SeatView.h"

namespace tolvane::console {

// The searching levels' budgets (their seeds and rounds are the game's).
struct LevelBudgets {
    game::expert::ExpertDef expert;
    game::master::MasterDef master;
};

// What a seat of `level` does now in round: a bid while bidding by score (the expert bids as the
// standard level does), a yes or no for calling, robbing, doubling and showing, else a play or a pass. The searches are
// seeded by the run's seed and the game's number; the standard level draws from the random seam.
game::ComputerMove levelMove(game::ComputerLevel level, const LevelBudgets& budgets, long seed, int gameNumber,
                             const game::Round& round, int seat, const game::RoundRecord& history);

}  // namespace tolvane::console
