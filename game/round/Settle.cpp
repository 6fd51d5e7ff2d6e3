/*
 * Computes the settlement from its arguments alone; the spring tests come first because the shares
 * use the final multiple.
 */
#include "Settle.h"

#include "Deal.h"

namespace tolvane::game {

Settlement settleRound(int winner, int landlord, int score, int multiple, int landlordPlays,
                       const std::array<int, kSeatCount>& handSizes) {
    Settlement s;
    s.winner = winner;
    s.landlord = landlord;
    s.score = score;
    s.landlordWon = winner == landlord;
    bool farmersUntouched = true;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat != landlord && handSizes[seat] != kHandSize) farmersUntouched = false;
    }
    s.spring = s.landlordWon && farmersUntouched;
    s.antispring = !s.landlordWon && landlordPlays == 1;
    s.multiple = multiple * (s.spring ? 2 : 1) * (s.antispring ? 2 : 1);
    // With score 3, multiple 2 and a landlord beaten after one play, the multiple becomes 4 and t
    // is 12: the landlord gets -24, each farmer 12.
    const int t = score * s.multiple;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int share = seat == landlord ? 2 * t : t;
        const bool won = (seat == landlord) == s.landlordWon;
        s.points[seat] = won ? share : -share;
    }
    return s;
}

}  // namespace tolvane::game
