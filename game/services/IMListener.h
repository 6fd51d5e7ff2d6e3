#pragma once
// The first ad network's listener. A rewarded video pays when it is
// dismissed (the network's own reward event is only logged, so a video
// closed early pays too); any ad coming up removes the caller's touch
// shield; a dismissed "home", "gameover", "FiveVideo" or "ThreeVideo" is
// loaded again at once so the next request finds it ready. Every event
// writes a log line.
#include <string>

#include "plugins/AdNetworkByName.h"

namespace tolvane::game {

class IMListener : public tolvane::AdNetworkByNameListener {
public:
    void onAdReceived(const std::string& name) override;
    void onAdFailedToReceive(const std::string& name, const std::string& message) override;
    void onAdWillPresentScreen(const std::string& name) override;
    void onAdWillDismissScreen(const std::string& name) override;
    void onAdDidDismissScreen(const std::string& name) override;
    void onAdWillLeaveApplication(const std::string& name) override;
    void onAdReward(const std::string& name, const std::string& currency, double amount) override;
};

}  // namespace tolvane::game
