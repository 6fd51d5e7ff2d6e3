#pragma once
// How many rewarded videos the player may still watch today, for each of the
// two kinds: the table's free-coin button ("fiveVideo", the ordinal of the
// next video, 1 on a new day) and the low-balance notice ("threeVideo", the
// videos taken today, 0 on a new day). A day restarts more than a day after
// the last reward's video day stamp, tested where the player arrives (the
// table's entry, the notice's opening), never by a button's wiring. The
// reward itself (its coins and stamps) is paid by VideoReward.
#include <cstdint>

namespace tolvane::game {

class FreeCoinVideos {
public:
    // The table's entry: a new day starts the count again. True when it did.
    static bool arriveAt(int64_t now);
    // A press of the button: counted whether or not a video may follow; false when past today's allowance.
    static bool take();
    // Whether the next press would be past today's allowance.
    static bool isUsedUp();
    // The ordinal of the next video.
    static int nextOrdinal();
    // Whether the reward just paid starts the button's cooldown display: all but the day's last.
    static bool rewardStartsCooldown();
};

class LowBalanceVideos {
public:
    // The notice opens: a new day starts the count again. True when it did.
    static bool arriveAt(int64_t now);
    // A press of the notice's video button: counted; false when past today's allowance.
    static bool take();
    // Whether today's videos are all taken.
    static bool isUsedUp();
    // Videos still to watch if the notice opened at now.
    static int leftAt(int64_t now);
};

}  // namespace tolvane::game
