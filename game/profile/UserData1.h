#pragma once
// The player's coin balance: one holder per process, loaded from the profile
// store ("coinCount", default 200) the first time it is asked for. Every coin
// change in the game goes through addCoin, cloCoin, setCoin or settleRound,
// which keep the balance between 0 and the largest int (a rich balance
// saturates rather than wrapping into a negative one), write it to the store
// at once, write a change that really moves it to the round journal with its
// source, and tell whoever listens ("balance changed", with the old and the
// new balance and the source). No screen is reached from here: the table and
// the coin shop subscribe while they are shown and draw their own labels.
//
// Stored and shown: coins are saved the moment they are won, but a label
// shows them when their coin shower lands. A shower holds its amount back from
// the shown balance while it flies (hold) and gives it back when it lands or
// goes (release), so a kill while coins fly loses nothing and a label still
// changes when the fifth coin lands.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/KeyValueStore.h"
#include "base/Signal.h"
#include "profile/Allowances.h"

namespace tolvane::game {

enum class CoinSource { Round, Reward, Purchase, Wheel };

struct BalanceChange {
    int oldBalance = 0;
    int newBalance = 0;
    CoinSource source = CoinSource::Round;
};

class UserData1 {
public:
    // The one holder, created (and the balance loaded) on the first call. Never null.
    static UserData1* shared();
    // Drops the holder so the next shared() loads the balance again (a new profile or a restart in tests).
    static void reset();

    // The balance now (as stored); never negative.
    int coin() const { return coin_; }
    // What a label shows: the balance less what coin showers still hold back; never negative.
    int shownCoin() const;

    // Adds amount (saturating at the largest int, never below 0); alongside as for cloCoin.
    void addCoin(int amount, CoinSource source = CoinSource::Reward, std::vector<tolvane::StoreWrite> alongside = {});
    // Takes amount away, leaving at least 0; alongside (what the coins bought) is stored in the same
    // write as the balance, so a kill can never keep the coins and lose the purchase or the reverse.
    void cloCoin(int amount, CoinSource source = CoinSource::Purchase, std::vector<tolvane::StoreWrite> alongside = {});
    // Sets the balance to coins, or 0 when coins is negative.
    void setCoin(int coins, CoinSource source = CoinSource::Round);
    // A round's coins (won or lost), stored in the same write that ends the saved round in progress and,
    // given its lines (KeptRounds.h), keeps the round with its coins line and counts it in the records.
    void settleRound(int64_t coins, const std::string& roundLines = {});
    // The run's start: stores coins as the balance when given (0 when negative), then writes the
    // journal's first line, the balance the run starts with.
    void startRun(std::optional<int> coins);

    // A coin shower keeps amount off the shown balance until release(amount).
    void hold(int amount);
    void release(int amount);

    // Fires after every stored change (old != new or not) and every release, with the source of the
    // latest change; listeners redraw from shownCoin().
    tolvane::Signal<const BalanceChange&>& balanceChanged() { return changed_; }

    // balance + change without wrapping: clamped to 0 .. the largest int.
    static int saturatedSum(int64_t balance, int64_t change);

private:
    UserData1();
    void store(int coins, CoinSource source, std::vector<tolvane::StoreWrite> alongside = {});
    int coin_ = 0;
    int64_t held_ = 0;
    CoinSource lastSource_ = CoinSource::Round;
    tolvane::Signal<const BalanceChange&> changed_;
};

}  // namespace tolvane::game
