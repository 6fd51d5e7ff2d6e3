#pragma once
// The wrapper of the first ad network (ads by name: the banner "home", the
// interstitial "gameover", the rewarded videos "FiveVideo" and "ThreeVideo").
// Made on first use, when it asks for "home", "FiveVideo" and "gameover" to
// be loaded, in that order; initIAPId then starts the network and installs
// the IMListener that turns its events into rewards. Each operation forwards
// to the network and writes a log line.
#include <memory>
#include <string>

namespace tolvane::game {

class IMListener;

class IAPAdMob {
public:
    // The one wrapper, made (and its first ads asked for) on the first call.
    static IAPAdMob* shareIAP();
    // Drops the wrapper so the next shareIAP makes a new one, as a new launch would (tests).
    static void reset();
    ~IAPAdMob();

    // Starts the network and installs a new IMListener.
    void initIAPId();
    // Asks for the ad name to be loaded.
    void cacheAdMob(const std::string& name);
    // Shows the ad name if it is loaded.
    void showAdMob(const std::string& name);
    // Hides the banner name.
    void hideAdMob(const std::string& name);
    // True when the ad name is loaded.
    bool isAvailableAdMob(const std::string& name);

private:
    IAPAdMob();
    std::unique_ptr<IMListener> listener_;
};

}  // namespace tolvane::game
