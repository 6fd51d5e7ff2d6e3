#pragma once
// The one day rule of the profile. Daily things (the login wheel, the video
// allowances, the card counter for the day, the result dialog's pacing) keep
// a stamp of when their day began and ask whether a day has passed since.
// There are two stamps: the day stamp keeps the minutes and seconds of the
// moment it was taken (today's midnight plus mm:ss), the video day stamp only
// the seconds; both are seconds since the epoch, stored as doubles. A day has
// passed when more than 86 400 s lie between a stamp and now, so a clock set
// back gives a negative gap and nothing daily comes round early.
#include <cstdint>

namespace tolvane::game {

class DayClock {
public:
    static constexpr int64_t kDaySeconds = 86'400;

    // Now in whole seconds, from the installed clock.
    static int64_t now();
    // now less its local hours: today's midnight plus the minutes and seconds of now.
    static double dayStamp(int64_t now);
    // now less its local hours and minutes: within the first minute of the local day.
    static double videoDayStamp(int64_t now);
    // Whether more than a day lies between stamp and now.
    static bool hasDayPassed(double stamp, int64_t now);
};

}  // namespace tolvane::game
