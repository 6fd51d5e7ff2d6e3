/*
 * Picks a computer seat's move by its level. The standard level answers straight from the round,
 * while the expert and the master get a view built for the seat and a search budget seeded for
 * this game.
 */
#include "SeatLevels.h"

#include "ExpertDecisions.h"

namespace tolvane::console {

game::ComputerMove levelMove(game::ComputerLevel level, const LevelBudgets& budgets, long seed, int gameNumber,
                             const game::Round& round, int seat, const game::RoundRecord& history) {
    const game::Decision due = round.decision();
    // These cases return before the view is built and use neither the budgets nor the seed.
    if (level == game::ComputerLevel::Standard ||
        (level == game::ComputerLevel::Expert && due == game::Decision::Bid)) {
        return game::standardMove(round, seat);
    }
    const game::expert::SeatView view = game::expert::seatView(round, seat, history);
    if (level == game::ComputerLevel::Expert) {
        // A copy, as budgets is shared between calls and must keep its own seed and round.
        game::expert::ExpertDef def = budgets.expert;
        def.seed = static_cast<uint64_t>(seed);
        def.round = static_cast<uint64_t>(gameNumber);
        return due == game::Decision::Play ? game::expert::expertMove(view, def)
                                           : game::expert::expertDecision(view, due, def);
    }
    game::master::MasterDef def = budgets.master;
    def.seed = static_cast<uint64_t>(seed);
    def.round = static_cast<uint64_t>(gameNumber);
    switch (due) {
        case game::Decision::Bid: return game::master::masterBid(view, def);
        case game::Decision::Play: return game::master::masterMove(view, def);
        // What is left here is the yes or no decisions.
        default: return game::master::masterDecision(view, due, def);
    }
}

}  // namespace tolvane::console
