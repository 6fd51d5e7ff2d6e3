/*
 * Forwards placement requests to the ad network and logs each one with its outcome where there is
 * one. The wrapper owns the listener and lives until exit, which keeps the raw pointer given to
 * the network valid.
 */
#include "services/IAPUnityAds.h"

#include "base/Log.h"
#include "plugins/AdNetworkByPlacement.h"
#include "services/UAListener.h"

namespace tolvane::game {

using tolvane::adNetworkByPlacement;
using tolvane::logf;

IAPUnityAds* IAPUnityAds::shareIAP() {
    static std::unique_ptr<IAPUnityAds> shared(new IAPUnityAds());
    return shared.get();
}

IAPUnityAds::IAPUnityAds() = default;
IAPUnityAds::~IAPUnityAds() = default;

void IAPUnityAds::initIAPId() {
    adNetworkByPlacement().init();
    listener_ = std::make_unique<UAListener>();
    adNetworkByPlacement().setListener(listener_.get());
    // Lack of support is only logged; the listener stays installed and start-up goes on.
    if (!adNetworkByPlacement().isSupported()) tolvane::log("UnityAds 不支持这个平台");
}

void IAPUnityAds::showUnityAds(const std::string& placement) {
    logf("IAPUnityAds show %s", placement.c_str());
    // Readiness is not checked here, so a caller that needs a fallback asks isUnityAdsReady first.
    adNetworkByPlacement().show(placement);
}

bool IAPUnityAds::isUnityAdsReady(const std::string& placement) {
    const bool ready = adNetworkByPlacement().isReady(placement);
    logf("IAPUnityAds %s ready %d", placement.c_str(), ready ? 1 : 0);
    return ready;
}

}  // namespace tolvane::game
