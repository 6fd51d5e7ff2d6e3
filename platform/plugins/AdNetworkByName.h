#pragma once
// The first ad network: ads addressed by a name that the service's
// configuration maps to a kind (banner, interstitial, rewarded video). The
// game loads (caches) an ad by name, asks whether it is loaded, shows it and
// hides it (a banner). What happens is reported to one listener on the main
// thread, on a later frame than the call that caused it, never from inside it:
//
//   load:  received(name)  or  failedToReceive(name, message)
//   show:  willPresentScreen(name) ... willDismissScreen(name), didDismissScreen(name)
//          and, for a rewarded video watched to its end, reward(name, currency, amount)
//
// A shown interstitial or rewarded video is used up: it is no longer loaded
// until it is loaded again. A banner stays loaded while it is shown.
//
// The service is reached through adNetworkByName(); the host installs an
// implementation (the local one, LocalServices.h). Until then an absent
// network answers: nothing is ever loaded, and its first use says so once.
#include <string>

namespace tolvane {

// Hears the first network's events; every handler is optional.
class AdNetworkByNameListener {
public:
    virtual ~AdNetworkByNameListener() = default;
    virtual void onAdReceived(const std::string& /*name*/) {}
    virtual void onAdFailedToReceive(const std::string& /*name*/, const std::string& /*message*/) {}
    virtual void onAdWillPresentScreen(const std::string& /*name*/) {}
    virtual void onAdWillDismissScreen(const std::string& /*name*/) {}
    virtual void onAdDidDismissScreen(const std::string& /*name*/) {}
    virtual void onAdWillLeaveApplication(const std::string& /*name*/) {}
    virtual void onAdReward(const std::string& /*name*/, const std::string& /*currency*/, double /*amount*/) {}
};

class AdNetworkByName {
public:
    virtual ~AdNetworkByName() = default;
    // Starts the service.
    virtual void init() = 0;
    // Sends the events to listener (not owned; null for none) from now on.
    virtual void setListener(AdNetworkByNameListener* listener) = 0;
    // Asks for the ad name to be loaded; the answer comes as an event.
    virtual void load(const std::string& name) = 0;
    // Shows the ad name if it is loaded (logged and ignored otherwise).
    virtual void show(const std::string& name) = 0;
    // Hides the banner name; other kinds are closed by the player only.
    virtual void hide(const std::string& name) = 0;
    // True when the ad name is loaded and can be shown now.
    virtual bool isLoaded(const std::string& name) const = 0;
};

// The installed network, or the absent one. Valid for the life of the process.
AdNetworkByName& adNetworkByName();
// Installs network (not owned; it must outlive its installation); null restores the absent one.
void installAdNetworkByName(AdNetworkByName* network);

}  // namespace tolvane
