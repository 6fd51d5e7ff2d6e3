#pragma once
// One duel game's journal lines, collected into a string on the game's own
// thread and written in game order afterwards: the duel mark, the deal, the
// landlord, every play and pass and the end, in the game's journal format.
#include <string>

#include "Deal.h"
#include "Round.h"

namespace tolvane::console {

class DuelJournal {
public:
    DuelJournal(std::string& out, int gameNumber) : out_(out), round_(gameNumber) {}
    // The duel mark and the deal as dealt (17 cards a seat).
    void game(int deal, bool aHoldsLandlord, const game::Deal& dealt);
    // The landlord at seat 0 with the bottom cards.
    void landlord(const game::Round& round);
    // The plays, passes and the end the events of the latest verb reported.
    void events(const game::Round& round, const game::RoundEvents& events);

private:
    std::string& out_;
    int round_;
};

}  // namespace tolvane::console
