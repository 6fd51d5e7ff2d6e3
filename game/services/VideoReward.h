#pragma once
// What a finished rewarded video pays, and the touch shield an ad removes
// when it comes up: the two effects both ad listeners (IMListener and
// UAListener) draw from their networks' events.
//
// "FiveVideo" (the table's free-coin button): writes the video day stamp
// "fivevide", grants 100 coins with the table's coin shower, starts the
// 30-minute cooldown ("time" := now in ms + 1 800 000, wrapping in 32 bits;
// "m_time" := true) and, unless the day's five are used ("fiveVideo" above
// 5), shows the cooldown and disables the button; its pulse stops in every
// case. "ThreeVideo" (the low-balance offers): writes "threevide" and grants
// 100 coins. Any other name pays nothing. The day stamps are the time in
// whole seconds less the local hours and minutes of the day, so they fall in
// the first minute of the local day.
//
// The coin shower belongs to the table. A reward that arrives with no table
// open (no caller leaves one while an ad swallows the window, so only a
// late event could) adds its coins straight to the balance instead of
// dropping them.
#include <string>

class VideoReward {
public:
    static constexpr int kCoins = 100;
    static constexpr int kCooldownMs = 1'800'000;

    // Pays the rewarded video name and writes its bookkeeping.
    static void pay(const std::string& name);
    // The video day stamp of now: whole seconds less the local hours and minutes.
    static double dayStampNow();
    // Removes the shield "Gamehadow" from the table and from the result dialog, where there is one.
    static void removeTouchShield();
};
