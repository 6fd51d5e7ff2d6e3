/*
 * Two daily counters kept in the shared store with different meanings: one holds the next video's
 * ordinal and starts at 1, the other holds the videos taken and starts at 0. arriveAt has to run
 * before take and isUsedUp, which look at the counter alone and would go on with an earlier day's
 * count. The day stamps are read here and not written.
 */
#include "profile/VideoAllowances.h"

#include <algorithm>

#include "profile/Allowances.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"

namespace tolvane::game {

using tolvane::sharedStore;

namespace {

// The free-coin ordinals run 1 (nothing watched) to one past the day's allowance.
constexpr int kFirstFreeOrdinal = 1;
constexpr int kLastFreeOrdinal = allowances::kFreeVideosPerDay + 1;

}  // namespace

bool FreeCoinVideos::arriveAt(int64_t now) {
    if (!DayClock::hasDayPassed(sharedStore().getDouble(keys::fiveVideoStamp, 0), now)) return false;
    sharedStore().setInt(keys::fiveVideo, kFirstFreeOrdinal);
    return true;
}

bool FreeCoinVideos::take() {
    // With an allowance of 5 the fifth press moves the ordinal from 5 to 6 and returns true; the
    // sixth stores 7 and returns false.
    const int ordinal = nextOrdinal() + 1;
    sharedStore().setInt(keys::fiveVideo, ordinal);
    return ordinal <= kLastFreeOrdinal;
}

bool FreeCoinVideos::isUsedUp() { return nextOrdinal() + 1 > kLastFreeOrdinal; }

int FreeCoinVideos::nextOrdinal() { return sharedStore().getInt(keys::fiveVideo, kFirstFreeOrdinal); }

// Meant to be read after take() has counted the video: the day's last one leaves the ordinal one
// past the allowance, which gives false.
bool FreeCoinVideos::rewardStartsCooldown() { return nextOrdinal() <= allowances::kFreeVideosPerDay; }

bool LowBalanceVideos::arriveAt(int64_t now) {
    if (!DayClock::hasDayPassed(sharedStore().getDouble(keys::threeVideoStamp, 0), now)) return false;
    sharedStore().setInt(keys::threeVideo, 0);
    return true;
}

bool LowBalanceVideos::take() {
    const int taken = sharedStore().getInt(keys::threeVideo, 0) + 1;
    sharedStore().setInt(keys::threeVideo, taken);
    return taken <= allowances::kLowBalanceVideosPerDay;
}

bool LowBalanceVideos::isUsedUp() {
    return sharedStore().getInt(keys::threeVideo, 0) >= allowances::kLowBalanceVideosPerDay;
}

int LowBalanceVideos::leftAt(int64_t now) {
    // Answers as if arriveAt had already run, without storing anything.
    if (DayClock::hasDayPassed(sharedStore().getDouble(keys::threeVideoStamp, 0), now)) {
        return allowances::kLowBalanceVideosPerDay;
    }
    return std::max(0, allowances::kLowBalanceVideosPerDay - sharedStore().getInt(keys::threeVideo, 0));
}

}  // namespace tolvane::game
