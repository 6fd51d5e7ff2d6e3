/*
 * Turns the network's callbacks into game actions as an ad comes and goes: presenting lifts the
 * touch shield, the start of dismissal requests a reload, and the end of dismissal settles the
 * reward. The remaining callbacks only log.
 */
#include "services/IMListener.h"

#include "base/Log.h"
#include "services/IAPAdMob.h"
#include "services/VideoReward.h"

namespace tolvane::game {

using tolvane::logf;

void IMListener::onAdReceived(const std::string& name) { logf("IMListener received %s", name.c_str()); }

void IMListener::onAdFailedToReceive(const std::string& name, const std::string& message) {
    logf("IMListener failed to receive %s: %s", name.c_str(), message.c_str());
}

void IMListener::onAdWillPresentScreen(const std::string& name) {
    logf("IMListener will present %s", name.c_str());
    VideoReward::removeTouchShield();
}

void IMListener::onAdWillDismissScreen(const std::string& name) {
    logf("IMListener will dismiss %s", name.c_str());
    // The names are distinct, so one dismissal requests at most one load; a name outside the list
    // is not reloaded.
    for (const char* reloaded : {"home", "gameover", "FiveVideo", "ThreeVideo"}) {
        if (name == reloaded) IAPAdMob::shareIAP()->cacheAdMob(name);
    }
}

void IMListener::onAdDidDismissScreen(const std::string& name) {
    logf("IMListener did dismiss %s", name.c_str());
    // Called for every ad name without a filter, which leaves it to VideoReward::pay to decide by
    // name what is paid.
    VideoReward::pay(name);
}

void IMListener::onAdWillLeaveApplication(const std::string& name) {
    logf("IMListener will leave the application for %s", name.c_str());
}

void IMListener::onAdReward(const std::string& name, const std::string& currency, double amount) {
    logf("IMListener reward %s %s %g", name.c_str(), currency.c_str(), amount);
}

}  // namespace tolvane::game
