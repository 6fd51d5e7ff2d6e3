/*
 * Sends every time query to the calling thread's installed source, which is the real clock until
 * setSource changes it. FixedClock answers from stored values, and ScopedClock swaps a source in
 * and puts the earlier one back.
 */
#include "Clock.h"

#include <sys/time.h>

#include <cmath>
#include <ctime>

namespace tolvane {
namespace {

class RealClock final : public ClockSource {
public:
    WallTime now() const override {
        timeval tv{};
        gettimeofday(&tv, nullptr);
        return {tv.tv_sec, tv.tv_usec};
    }
    LocalTime localTime(int64_t seconds) const override {
        const time_t t = static_cast<time_t>(seconds);
        tm parts{};
        localtime_r(&t, &parts);
        return {parts.tm_hour, parts.tm_min};
    }
};

const RealClock realClock;
// Per thread, as the random seam: a worker may fix its own time without moving the table's.
thread_local const ClockSource* installed = &realClock;

}  // namespace

namespace clock {
WallTime now() { return installed->now(); }
int64_t nowSeconds() { return installed->now().seconds; }
int64_t nowMilliseconds() {
    // Both parts come from one reading; two readings could fall on either side of a second and be
    // off by nearly 1000 ms.
    const WallTime t = installed->now();
    return t.seconds * 1000 + t.microseconds / 1000;
}
LocalTime localNow() { return installed->localTime(installed->now().seconds); }
LocalTime localTimeOf(int64_t seconds) { return installed->localTime(seconds); }
void setSource(const ClockSource* source) { installed = source ? source : &realClock; }
const ClockSource* source() { return installed; }
}  // namespace clock

FixedClock::FixedClock(int64_t seconds, int64_t microseconds, int utcOffsetSec)
    : time_{seconds, microseconds}, utcOffsetSec_(utcOffsetSec) {}

WallTime FixedClock::now() const { return time_; }

LocalTime FixedClock::localTime(int64_t seconds) const {
    constexpr int64_t day = 86400;
    int64_t inDay = (seconds + utcOffsetSec_) % day;
    // The remainder of a negative number is negative: second -1 at offset 0 gives -1, which
    // becomes 86399, or 23:59.
    if (inDay < 0) inDay += day;
    return {static_cast<int>(inDay / 3600), static_cast<int>(inDay % 3600 / 60)};
}

void FixedClock::set(int64_t seconds, int64_t microseconds) { time_ = {seconds, microseconds}; }

// Works in whole microseconds so that the fraction carries over: 10 s and 600000 us plus 1.5 s is
// 12100000 us, stored as 12 s and 100000 us.
void FixedClock::advanceSeconds(double seconds) {
    const int64_t totalUs =
        time_.seconds * 1000000 + time_.microseconds + static_cast<int64_t>(std::llround(seconds * 1e6));
    time_.seconds = totalUs / 1000000;
    time_.microseconds = totalUs % 1000000;
}

// previous_ is read before the new source goes in. Nested scopes must end in reverse order, on the
// thread that opened them.
ScopedClock::ScopedClock(const ClockSource& source) : previous_(clock::source()) { clock::setSource(&source); }

ScopedClock::~ScopedClock() { clock::setSource(previous_); }

}  // namespace tolvane
