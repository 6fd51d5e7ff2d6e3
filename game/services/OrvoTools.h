#pragma once
// The facade of the outside services: ads (banner, interstitial, rewarded
// videos on two networks), the leaderboard, the review prompt, analytics and
// the social service, and the battery level the host reports. The game calls
// only these static functions; the wrappers behind them (IAPAdMob,
// IAPUnityAds, IAPPlayGames, IAPReview, IAPFirebase) reach the services
// through the platform's plug-in layer, and the listeners (IMListener,
// UAListener, MyClass) turn service events into rewards. All on the main
// thread except Electricity, which the host writes from its battery thread.
#include <atomic>
#include <string>
#include <vector>

#include "plugins/LeaderboardService.h"

namespace tolvane::game {

class OrvoTools {
public:
    // The battery level in percent, written by the host.
    static std::atomic<int> Electricity;

    // Starts every service; once, at launch.
    static void initAdSdk();
    static void showBannerView();
    static void hideBannerView();
    static void loadInterstitial();
    // Shows an interstitial from a network that has one ready (a coin flip when both have).
    static void showInterstitial();
    // Shows the rewarded video name ("FiveVideo" or "ThreeVideo") from a network that has one ready.
    static void showVideo(const std::string& name);
    // True when a rewarded video can be shown now.
    static bool isHasVideoNow();
    // Shows the review prompt at once.
    static void rateWithTip();
    // Shows the leaderboard.
    static void showGameCenter();
    // Shows the leaderboard with pages of the game's beside it (the records), page firstPage open (0 the board).
    static void showGameCenter(std::vector<tolvane::BoardPage> pages, int firstPage);
    // Submits score to the leaderboard name.
    static void updateGC(const std::string& name, int score);
    // A remote parameter; "1" for every name.
    static std::string getParamOf(const std::string& name);
    // The battery level.
    static int getPower();
};

}  // namespace tolvane::game
