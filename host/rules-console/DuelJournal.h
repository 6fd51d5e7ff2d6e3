#pragma once
// One duel or match game's journal lines, collected into a string on the
// game's own thread and written in game order afterwards: the duel's or the
// match's mark, the deal, the bids, the landlord, every play and pass and the
// end, in the game's journal format.
#include <string>

#include "Deal.h"
#include "Round.h"

namespace tolvane::console {

class DuelJournal {
public:
    DuelJournal(std::string& out, int gameNumber) : out_(out), round_(gameNumber) {}
    // The duel mark and the deal as dealt (17 cards a seat).
    void game(int deal, bool aHoldsLandlord, const game::Deal& dealt);
    // The match mark and the deal as dealt, with the rules when they are not the table's own game.
    void match(int deal, int aSeat, const game::Deal& dealt, const game::RoundRules& rules);
    // A deal thrown in and the round's new deal.
    void redeal(const game::Round& round);
    // The landlord (a duel's, fixed at seat 0 without bidding) with the bottom cards.
    void landlord(const game::Round& round);
    // The bids and the yes or no decisions, the landlord, plays, passes and the end the events of the
    // latest verb reported.
    void events(const game::Round& round, const game::RoundEvents& events);

private:
    std::string& out_;
    int round_;
};

}  // namespace tolvane::console
