/*
 * Logs the second network's events and hands two of them on to VideoReward: the start of a
 * rewarded video and its completed finish. The network reports only a placement, so onFinish reads
 * the name to pay from the store, where OrvoTools::showVideo writes it before it shows the ad.
 */
#include "services/UAListener.h"

#include "base/Log.h"
#include "profile/ProfileKeys.h"
#include "services/VideoReward.h"
#include "store/SharedStore.h"

namespace tolvane::game {

using tolvane::logf;

void UAListener::onClick(const std::string& placement) { logf("UAListener click %s", placement.c_str()); }

void UAListener::onPlacementStateChanged(const std::string& placement, tolvane::PlacementState oldState,
                                         tolvane::PlacementState newState) {
    logf("UAListener %s state %d -> %d", placement.c_str(), static_cast<int>(oldState), static_cast<int>(newState));
}

void UAListener::onReady(const std::string& placement) { logf("UAListener ready %s", placement.c_str()); }

void UAListener::onError(int code, const std::string& message) {
    logf("UAListener error %d %s", code, message.c_str());
}

void UAListener::onStart(const std::string& placement) {
    logf("UAListener start %s", placement.c_str());
    if (placement == "rewardedVideo") VideoReward::removeTouchShield();
}

void UAListener::onFinish(const std::string& placement, tolvane::FinishState state) {
    logf("unityads finish %d %s", static_cast<int>(state), placement.c_str());
    if (state != tolvane::FinishState::Completed || placement != "rewardedVideo") return;
    // A stored name other than "FiveVideo" or "ThreeVideo", such as the empty one the start screen
    // leaves, gets neither coins nor a signal.
    VideoReward::pay(tolvane::sharedStore().getString(keys::videoName));
}

}  // namespace tolvane::game
