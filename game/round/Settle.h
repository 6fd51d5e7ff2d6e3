#pragma once
// The end of a round in points: who won, spring and anti-spring (each doubles
// the multiple once), and every seat's share of t = score x multiple. The
// landlord wins or loses 2t, each farmer the other way t, so the three always
// sum to 0; a round fixed without a bid (score 0) is worth nothing. Like the
// balance, the arithmetic saturates rather than wrapping: t is held to half
// the largest int, so 2t and the sum of the three still fit.
#include <array>
#include <cstdint>
#include <optional>

#include "RoundEvents.h"

namespace tolvane::game {

// A settled round as one seat sees it: what the result dialog shows.
struct RoundResult {
    bool won = false;          // the seat's points are 1 or more (0 shows as a loss)
    bool landlordWon = false;  // with won, tells the seat's role: landlord when the two agree
    int baseScore = 0;
    int multiple = 1;
    int points = 0;     // the seat's points: base score x multiple x the role's factor
    int64_t coins = 0;  // won (positive) or lost: points x Settlement::kCoinsPerPoint
    // What the rules variants did: the seat's and the landlord's doubling factors (with doubling), and
    // whether the landlord showed its hand (already in the multiple).
    bool doubling = false;
    int ownFactor = 1;
    int landlordFactor = 1;
    bool shown = false;

    static RoundResult of(const Settlement& settlement, int seat) {
        RoundResult r;
        r.won = settlement.points[seat] > 0;
        r.landlordWon = settlement.landlordWon;
        r.baseScore = settlement.score;
        r.multiple = settlement.multiple;
        r.points = settlement.points[seat];
        r.coins = settlement.coinsOf(seat);
        r.doubling = settlement.doubling;
        r.ownFactor = settlement.factors[seat];
        r.landlordFactor = settlement.factors[settlement.landlord];
        r.shown = settlement.shown;
        return r;
    }
};

// multiple after a doubling (a bomb, the rocket, a spring), saturating at the largest int.
int doubledMultiple(int multiple);

// winner: the seat that emptied its hand; landlordPlays: how often the landlord played;
// handSizes: the cards each seat still holds (a farmer that never played holds all 17 dealt).
// factors: with doubling, each seat's factor (1, or 2 when it doubled); a farmer then wins or loses
// score x multiple x its factor x the landlord's, and the landlord the two together the other way.
Settlement settleRound(int winner, int landlord, int score, int multiple, int landlordPlays,
                       const std::array<int, kSeatCount>& handSizes,
                       const std::optional<std::array<int, kSeatCount>>& factors = std::nullopt);

}  // namespace tolvane::game
