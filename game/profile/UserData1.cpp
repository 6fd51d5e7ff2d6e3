/*
 * Keeps the balance in memory and carries each change outward in a fixed order: coin_, the store,
 * the journal, then the signal, so a listener finds everything settled. addCoin, cloCoin and
 * setCoin meet in store(), while settleRound repeats the order itself because it writes more keys
 * in its change. held_ lives in memory alone and lowers only what shownCoin returns, never the
 * stored balance.
 */
#include "profile/UserData1.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "JournalLines.h"
#include "base/Clock.h"
#include "journal/RoundJournal.h"
#include "profile/KeptRounds.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// Owns the single holder; after reset() a pointer taken earlier from shared() dangles.
std::unique_ptr<UserData1>& instance() {
    static std::unique_ptr<UserData1> holder;
    return holder;
}

const char* journalName(CoinSource source) {
    switch (source) {
        case CoinSource::Round: return "round";
        case CoinSource::Reward: return "reward";
        case CoinSource::Purchase: return "purchase";
        case CoinSource::Wheel: return "wheel";
    }
    return "round";
}

}  // namespace

UserData1::UserData1() : coin_(std::max(0, sharedStore().getInt(keys::coinCount, 200))) {}

UserData1* UserData1::shared() {
    auto& holder = instance();
    // The constructor is private, so std::make_unique could not call it.
    if (!holder) holder.reset(new UserData1());
    return holder.get();
}

void UserData1::reset() { instance().reset(); }

int UserData1::saturatedSum(int64_t balance, int64_t change) {
    // Added in 64 bits, so two ints cannot overflow before the clamp: 50 with a change of -80
    // gives 0, and the largest int plus 100 stays the largest int.
    const int64_t sum = balance + change;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

int UserData1::shownCoin() const { return saturatedSum(coin_, -held_); }

void UserData1::addCoin(int amount, CoinSource source, std::vector<StoreWrite> alongside) {
    store(saturatedSum(coin_, amount), source, std::move(alongside));
}

void UserData1::cloCoin(int amount, CoinSource source, std::vector<StoreWrite> alongside) {
    // Widened before the minus sign, since negating the smallest int would overflow.
    store(saturatedSum(coin_, -int64_t{amount}), source, std::move(alongside));
}

void UserData1::setCoin(int coins, CoinSource source) { store(std::max(0, coins), source); }

void UserData1::settleRound(int64_t coins, const std::string& roundLines) {
    const int old = coin_;
    coin_ = saturatedSum(coin_, coins);
    lastSource_ = CoinSource::Round;
    StoreChange change;
    // Payment and clearing travel together: with separate writes, a stop between them could leave
    // a paid round to be resumed and paid again.
    change.writes = {{keys::coinCount, int32_t{coin_}}, {keys::roundInProgress, std::string()}};
    // The round is kept with the coins line its payment writes, when it writes one.
    const std::string coinsLine = coin_ != old ? journal::coinsLine(RoundJournal::round(), coin_, "round") : "";
    if (!roundLines.empty())
        kept_rounds::keep(change, sharedStore(), roundLines + coinsLine, tolvane::clock::nowSeconds());
    sharedStore().apply(change);
    // A loss at balance 0 or a win at the largest int moves nothing, so no coins line is kept or
    // journalled.
    if (coin_ != old) RoundJournal::line(coinsLine);
    changed_.emit({old, coin_, CoinSource::Round});
}

void UserData1::startRun(std::optional<int> coins) {
    // Stored as any balance is, but journalled only by the start line: the run's journal opens with it.
    if (coins) {
        coin_ = std::max(0, *coins);
        sharedStore().setInt(keys::coinCount, coin_);
    }
    RoundJournal::coins(coin_, "start");
}

void UserData1::hold(int amount) { held_ += std::max(0, amount); }

void UserData1::release(int amount) {
    // Giving back more than is held stops at 0, and a negative amount counts as 0.
    held_ = std::max<int64_t>(0, held_ - std::max(0, amount));
    changed_.emit({coin_, coin_, lastSource_});
}

void UserData1::store(int coins, CoinSource source, std::vector<StoreWrite> alongside) {
    const int old = coin_;
    coin_ = coins;
    lastSource_ = source;
    if (alongside.empty()) {
        sharedStore().setInt(keys::coinCount, coin_);
    } else {
        alongside.push_back({keys::coinCount, int32_t{coin_}});
        sharedStore().setMany(alongside);
    }
    if (coins != old) RoundJournal::coins(coin_, journalName(source));
    changed_.emit({old, coin_, source});
}

}  // namespace tolvane::game
