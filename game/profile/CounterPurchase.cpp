/*
 * Sells an item that lasts a day, through an owned flag and a day stamp in the shared store that
 * buyAt writes and isOwnedAt checks.
 */
#include "profile/CounterPurchase.h"

#include "profile/Allowances.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "store/SharedStore.h"

namespace tolvane::game {

using tolvane::sharedStore;

bool CounterPurchase::isOwnedAt(int64_t now) {
    // With no purchase stored the stamp reads as 0, long past, so the flag is just written false
    // again.
    if (DayClock::hasDayPassed(sharedStore().getDouble(keys::counterStamp, 0), now)) {
        sharedStore().setBool(keys::counterOwned, false);
    }
    return sharedStore().getBool(keys::counterOwned, false);
}

bool CounterPurchase::buyAt(int64_t now) {
    if (UserData1::shared()->coin() < allowances::kCounterPrice) return false;
    UserData1::shared()->cloCoin(allowances::kCounterPrice, CoinSource::Purchase,
                                 {{keys::counterOwned, true}, {keys::counterStamp, DayClock::dayStamp(now)}});
    return true;
}

}  // namespace tolvane::game
