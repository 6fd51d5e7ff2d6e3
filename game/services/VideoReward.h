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
// the cooldown display and the button's state. The day stamps are the time in
// whole seconds less the local hours and minutes of the day, so they fall in
// the first minute of the local day.
#include <string>

namespace tolvane::game {

class VideoReward {
public:
    static constexpr int kCoins = 100;
    static constexpr int kCooldownMs = 1'800'000;
    static constexpr int kLastCooledVideo = 5;  // the fifth free video of a day starts no cooldown display

    // Pays the rewarded video name and writes its bookkeeping, then tells the listening screens.
    static void pay(const std::string& name);
    // The video day stamp of now: whole seconds less the local hours and minutes.
    static double dayStampNow();
    // Tells the listening screens that an ad came up (their touch shields go).
    static void removeTouchShield();
};

}  // namespace tolvane::game
