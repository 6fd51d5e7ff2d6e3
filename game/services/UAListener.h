#pragma once
// The second ad network's listener. Only a "rewardedVideo" that finishes
// completed pays, for the video last requested ("videoName"); a skipped or
// failed one, and the "video" interstitial, pay nothing. A starting
// "rewardedVideo" removes the caller's touch shield. Every finish writes
// "unityads finish <state> <placement>"; the other events a log line each.
#include <string>

#include "plugins/AdNetworkByPlacement.h"

namespace tolvane::game {

class UAListener : public tolvane::AdNetworkByPlacementListener {
public:
    void onClick(const std::string& placement) override;
    void onPlacementStateChanged(const std::string& placement, tolvane::PlacementState oldState,
                                 tolvane::PlacementState newState) override;
    void onReady(const std::string& placement) override;
    void onError(int code, const std::string& message) override;
    void onStart(const std::string& placement) override;
    void onFinish(const std::string& placement, tolvane::FinishState state) override;
};

}  // namespace tolvane::game
