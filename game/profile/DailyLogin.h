#pragma once
// The daily login reward's day rule: whether the table's entry offers the
// prize wheel, and the count of consecutive days. A new day is more than a
// day after the reference time "datetime" (the day stamp of the last offer)
// with yesterday's wheel spun; a gap of under two days keeps the streak going,
// more restarts it, and day 21 starts again at 1. A clock that went backwards
// offers nothing until it has passed the old reference by a day again, and
// the stored values are left alone, so a wrong clock cannot cost the streak.
#include <cstdint>
#include <optional>

namespace tolvane::game {

class DailyLogin {
public:
    static constexpr int kLongestStreak = 20;

    // Whether an entry at now would offer the wheel.
    static bool isDue(int64_t now);
    // The entry at now: when the wheel is due, counts the day, stamps the offer and answers the streak
    // to show; otherwise nothing is stored (but stale open-layer flags, see clearStaleFlags).
    static std::optional<int> offerAt(int64_t now);
    // The layer marks itself open while it is shown automatically; a process that ended with it open
    // would leave every later table waiting on nothing. An entry that offers nothing clears them.
    static void clearStaleFlags();
    // Marks the automatically shown layer open (the round waits for it).
    static void markOpen();
    // The layer it marked open closes: the flags go, in one write.
    static void markClosed();

    // The wheel starts turning with bonus as today's day bonus.
    static void beginSpin(int bonus);
    // The wheel stopped on prize: today's wheel is spun, its coins (prize and bonus) owed, in one write.
    static void recordSpin(int prize, int bonus);
    // What the last spin owes: its prize and day bonus.
    static int owed();
    // Pays what the spin owes and marks it collected, in one write (a kill can never keep the mark and
    // lose the coins).
    static void collect();
};

}  // namespace tolvane::game
