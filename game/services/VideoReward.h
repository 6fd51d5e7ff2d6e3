#pragma once
// What a finished rewarded video pays: the effects both ad listeners
// (IMListener and UAListener) draw from their networks' events.
//
// "FiveVideo" (the table's free-coin button): writes the video day stamp
// "fivevide", adds 100 coins, starts the 30-minute cooldown ("time" := now in
// ms + 1 800 000, wrapping in 32 bits; "m_time" := true). "ThreeVideo" (the
// low-balance offers): writes "threevide" and adds 100 coins. Any other name
// pays nothing. The coins are stored at once (a kill before the shower lands
// loses nothing); the open table hears the reward and shows the coin shower,
// the cooldown display and the button's state. The stamps are video day
// stamps (DayClock); the allowances are counted by VideoAllowances.
#include <string>

namespace tolvane::game {

class VideoReward {
public:
    // Pays the rewarded video name and writes its bookkeeping, then tells the listening screens.
    static void pay(const std::string& name);
    // Tells the listening screens that an ad came up (their touch shields go).
    static void removeTouchShield();
};

}  // namespace tolvane::game
