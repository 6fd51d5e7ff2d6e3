/*
 * Works out the points of a finished round: first the springs, then the stake t, then the shares.
 * Products are formed in 64 bits and clamped between 0 and a limit before they return to int, so a
 * huge multiple caps the points. Without factors the shares follow from t alone; with them each
 * farmer is settled separately and the landlord takes the opposite of their sum.
 */
#include "Settle.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Deal.h"

namespace tolvane::game {

namespace {

constexpr int64_t kLargest = std::numeric_limits<int>::max();

int saturated(int64_t value, int64_t limit) { return static_cast<int>(std::clamp<int64_t>(value, 0, limit)); }

}  // namespace

// 1500000000 doubles to 3000000000 in 64 bits and comes back as 2147483647.
int doubledMultiple(int multiple) { return saturated(int64_t{multiple} * 2, kLargest); }

Settlement settleRound(int winner, int landlord, int score, int multiple, int landlordPlays,
                       const std::array<int, kSeatCount>& handSizes,
                       const std::optional<std::array<int, kSeatCount>>& factors) {
    Settlement s;
    s.winner = winner;
    s.landlord = landlord;
    s.score = score;
    s.landlordWon = winner == landlord;
    bool farmersUntouched = true;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat != landlord && handSizes[seat] != kHandSize) farmersUntouched = false;
    }
    // One needs the landlord to win and the other to lose, so at most one of the doublings below
    // applies.
    s.spring = s.landlordWon && farmersUntouched;
    s.antispring = !s.landlordWon && landlordPlays == 1;
    s.multiple = multiple;
    if (s.spring) s.multiple = doubledMultiple(s.multiple);
    if (s.antispring) s.multiple = doubledMultiple(s.multiple);
    // Score 3 and multiple 2 with a spring give t = 3 x 4 = 12: the landlord gets 24, each farmer
    // -12. The cap of 1073741823 keeps 2 * t at 2147483646 or less.
    const int t = saturated(int64_t{score} * s.multiple, kLargest / 2);
    if (!factors) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const int share = seat == landlord ? 2 * t : t;
            const bool won = (seat == landlord) == s.landlordWon;
            s.points[seat] = won ? share : -share;
        }
        return s;
    }
    s.doubling = true;
    s.factors = *factors;
    // Each farmer's stake against the landlord, held to a quarter of the largest int so two still fit.
    int landlordShare = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (seat == landlord) continue;
        // With t = 12, landlord factor 2 and farmer factors 1 and 2, the stakes are 24 and 48 and
        // the landlord's share is 72, won or lost.
        const int stake = saturated(int64_t{t} * s.factors[seat] * s.factors[landlord], kLargest / 2);
        s.points[seat] = s.landlordWon ? -stake : stake;
        landlordShare -= s.points[seat];
    }
    s.points[landlord] = landlordShare;
    return s;
}

}  // namespace tolvane::game
