#pragma once
// The wrapper of the second ad network (placements "video", an interstitial,
// and "rewardedVideo"). initIAPId starts it and installs the UAListener; a
// network that cannot run here is logged and then simply never ready.
#include <memory>
#include <string>

namespace tolvane::game {

class UAListener;

class IAPUnityAds {
public:
    // The one wrapper, made on the first call.
    static IAPUnityAds* shareIAP();
    ~IAPUnityAds();

    // Starts the network and installs a new UAListener.
    void initIAPId();
    // Shows placement.
    void showUnityAds(const std::string& placement);
    // True when placement can be shown now.
    bool isUnityAdsReady(const std::string& placement);

private:
    IAPUnityAds();
    std::unique_ptr<UAListener> listener_;
};

}  // namespace tolvane::game
