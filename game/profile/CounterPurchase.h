#pragma once
// The card counter, bought for the day: ownership, its lapse and the
// purchase. The purchase takes the coins and records the ownership and its
// day stamp in one store write, so a kill in between can neither keep the
// coins and lose the counter nor the reverse. Ownership lapses more than a
// day after the purchase's day stamp, found at the next press of the
// counter's button.
#include <cstdint>

namespace tolvane::game {

class CounterPurchase {
public:
    // Whether the counter is the player's at now; a lapsed ownership is dropped from the profile here.
    static bool isOwnedAt(int64_t now);
    // Buys the counter at now: false, and nothing changes, when the balance is below the price.
    static bool buyAt(int64_t now);
};

}  // namespace tolvane::game
