#pragma once
// The wall-clock seam. Every read of the current time, by the rules, the game
// or the platform, goes through here so that tests, tools and the self-play
// bench can fix the time. The default source is the real clock (gettimeofday
// and localtime_r).
#include <cstdint>

namespace tolvane {

struct WallTime {
    int64_t seconds = 0;       // since the Unix epoch
    int64_t microseconds = 0;  // 0..999999 within that second
};

struct LocalTime {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
};

// A replaceable source of time. Implementations must be cheap to call.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual WallTime now() const = 0;
    // The local calendar time of a wall-clock second.
    virtual LocalTime localTime(int64_t seconds) const = 0;
};

// The installed source is per thread: a thread starts with the real clock, and setSource and
// ScopedClock change the calling thread's only.
namespace clock {
// The current wall time from the installed source.
WallTime now();
// Whole seconds since the epoch.
int64_t nowSeconds();
// Milliseconds since the epoch (seconds * 1000 + microseconds / 1000).
int64_t nowMilliseconds();
// Local hour and minute of now.
LocalTime localNow();
// Local hour and minute of a given wall-clock second.
LocalTime localTimeOf(int64_t seconds);
// Installs a source (not owned; must outlive its use); null restores the real clock.
void setSource(const ClockSource* source);
// The installed source.
const ClockSource* source();
}  // namespace clock

// A clock that stands still until told otherwise, for tests and simulation.
// Local time is UTC plus a fixed offset so results do not depend on the machine.
class FixedClock final : public ClockSource {
public:
    explicit FixedClock(int64_t seconds = 0, int64_t microseconds = 0, int utcOffsetSec = 0);
    WallTime now() const override;
    LocalTime localTime(int64_t seconds) const override;
    void set(int64_t seconds, int64_t microseconds = 0);
    void advanceSeconds(double seconds);

private:
    WallTime time_;
    int utcOffsetSec_;
};

// Installs a source for the lifetime of the object and restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(const ClockSource& source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const ClockSource* previous_;
};

}  // namespace tolvane
