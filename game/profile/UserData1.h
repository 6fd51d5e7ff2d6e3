#pragma once
// The player's coin balance: one holder per process, loaded from the profile
// store ("coinCount", default 200) the first time it is asked for. Every coin
// change in the game goes through addCoin, cloCoin or setCoin, which keep
// the balance between 0 and the largest int (a rich balance saturates rather
// than wrapping into a negative one), write it back to the store and refresh
// the visible coin labels (the table's and the coin shop's). A change that
// really moves the balance is also written to the round journal with its
// source.
#include <cstdint>

enum class CoinSource { Round, Reward, Purchase, Wheel };

class UserData1 {
public:
    // The one holder, created (and the balance loaded) on the first call. Never null.
    static UserData1* shared();
    // Drops the holder so the next shared() loads the balance again (a new profile or a restart in tests).
    static void reset();

    // The balance now; never negative.
    int coin() const { return coin_; }

    // Adds amount (saturating at the largest int, never below 0).
    void addCoin(int amount, CoinSource source = CoinSource::Reward);
    // Takes amount away, leaving at least 0.
    void cloCoin(int amount, CoinSource source = CoinSource::Purchase);
    // Sets the balance to coins, or 0 when coins is negative.
    void setCoin(int coins, CoinSource source = CoinSource::Round);

    // balance + change without wrapping: clamped to 0 .. the largest int.
    static int saturatedSum(int64_t balance, int64_t change);

private:
    UserData1();
    void store(int coins, CoinSource source);
    int coin_ = 0;
};
