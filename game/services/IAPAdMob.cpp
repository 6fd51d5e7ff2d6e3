/*
 * Passes ad requests by name to the network service and owns the listener which that service calls
 * back. The wrapper sits in a function-local unique_ptr so that it can be dropped and rebuilt. The
 * network is handed only a raw listener pointer, so the wrapper has to live as long as that
 * registration.
 */
#include "services/IAPAdMob.h"

#include "base/Log.h"
#include "plugins/AdNetworkByName.h"
#include "services/IMListener.h"

namespace tolvane::game {

using tolvane::adNetworkByName;
using tolvane::logf;

namespace {
std::unique_ptr<IAPAdMob>& instance() {
    static std::unique_ptr<IAPAdMob> shared;
    return shared;
}
}  // namespace

IAPAdMob* IAPAdMob::shareIAP() {
    if (!instance()) instance().reset(new IAPAdMob());
    return instance().get();
}

void IAPAdMob::reset() {
    // The network is detached first, because destroying the wrapper also frees the listener
    // registered there.
    adNetworkByName().setListener(nullptr);
    instance().reset();
}

IAPAdMob::IAPAdMob() {
    cacheAdMob("home");
    cacheAdMob("FiveVideo");
    cacheAdMob("gameover");
}

// Defined here, where IMListener is a complete type, because the unique_ptr member has to delete
// one.
IAPAdMob::~IAPAdMob() = default;

void IAPAdMob::initIAPId() {
    adNetworkByName().init();
    listener_ = std::make_unique<IMListener>();
    adNetworkByName().setListener(listener_.get());
}

void IAPAdMob::cacheAdMob(const std::string& name) {
    logf("IAPAdMob cache %s", name.c_str());
    adNetworkByName().load(name);
}

void IAPAdMob::showAdMob(const std::string& name) {
    logf("IAPAdMob show %s", name.c_str());
    adNetworkByName().show(name);
}

void IAPAdMob::hideAdMob(const std::string& name) {
    logf("IAPAdMob hide %s", name.c_str());
    adNetworkByName().hide(name);
}

bool IAPAdMob::isAvailableAdMob(const std::string& name) {
    const bool loaded = adNetworkByName().isLoaded(name);
    logf("IAPAdMob %s available %d", name.c_str(), loaded ? 1 : 0);
    return loaded;
}

}  // namespace tolvane::game
