/*
 * Decides at each entry whether a daily reward is due and keeps the streak in the shared store.
 * offerAt asks isDue first, then either stores the new day or clears leftover open flags. An offer
 * sets loginReceived to false, which blocks the next one until the flag is true again.
 */
#include "profile/DailyLogin.h"

#include "base/Log.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"

namespace tolvane::game {

using tolvane::sharedStore;

namespace {

constexpr double kTwoDaysSec = 2.0 * DayClock::kDaySeconds;

}  // namespace

bool DailyLogin::isDue(int64_t now) {
    const KeyValueStore& store = sharedStore();
    return DayClock::hasDayPassed(store.getDouble(keys::loginStamp, 0), now) &&
           store.getBool(keys::loginReceived, true);
}

std::optional<int> DailyLogin::offerAt(int64_t now) {
    if (!isDue(now)) {
        clearStaleFlags();
        return std::nullopt;
    }
    KeyValueStore& store = sharedStore();
    const double gapSec = static_cast<double>(now) - store.getDouble(keys::loginStamp, 0);
    int streak = store.getInt(keys::loginStreak, 1);
    // The stamp has its hours taken off, so an offer on Monday at 20:10 counts from 00:10: the
    // next is due after Tuesday 00:10 and extends the streak until Wednesday 00:10.
    if (gapSec < kTwoDaysSec) {
        ++streak;
    } else if (gapSec > kTwoDaysSec) {
        streak = 1;
    }
    // Day 21 starts again at 1; so does a value no run of ours could have stored.
    if (streak < 1 || streak > kLongestStreak) streak = 1;
    store.setMany({{keys::loginReceived, false},
                   {keys::loginStreak, int32_t{streak}},
                   {keys::loginStamp, DayClock::dayStamp(now)}});
    return streak;
}

void DailyLogin::clearStaleFlags() {
    KeyValueStore& store = sharedStore();
    // Skips the log and the write when neither flag is set.
    if (!store.getBool(keys::loginOpen, false) && !store.getBool(keys::loginOpenStartsRound, false)) return;
    tolvane::log("login: the reward layer was left open by an earlier run; its flags are cleared so the round starts");
    store.setMany({{keys::loginOpen, false}, {keys::loginOpenStartsRound, false}});
}

void DailyLogin::markOpen() { sharedStore().setMany({{keys::loginOpen, true}, {keys::loginOpenStartsRound, true}}); }

}  // namespace tolvane::game
