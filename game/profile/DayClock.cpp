/*
 * Turns times in seconds into day stamps and tests whether a day has gone by since one.
 */
#include "profile/DayClock.h"

#include "base/Clock.h"

namespace tolvane::game {

int64_t DayClock::now() { return tolvane::clock::nowSeconds(); }

// Only whole hours come off: 15:42:10 gives 00:42:10, not midnight.
double DayClock::dayStamp(int64_t now) {
    const tolvane::LocalTime local = tolvane::clock::localTimeOf(now);
    return static_cast<double>(now - int64_t{local.hour} * 3600);
}

double DayClock::videoDayStamp(int64_t now) {
    const tolvane::LocalTime local = tolvane::clock::localTimeOf(now);
    return static_cast<double>(now - (int64_t{local.hour} * 3600 + int64_t{local.minute} * 60));
}

// A gap of exactly kDaySeconds does not count yet, nor does a stamp ahead of now.
bool DayClock::hasDayPassed(double stamp, int64_t now) {
    return static_cast<double>(now) - stamp > static_cast<double>(kDaySeconds);
}

}  // namespace tolvane::game
