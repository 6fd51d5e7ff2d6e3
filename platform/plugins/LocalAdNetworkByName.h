#pragma once
// The desktop's first ad network. Its ads are our own presentations: the
// banner a strip of tips (BannerStrip), an interstitial a tip card (TipCard),
// a rewarded video a short clip (RewardedClip). Which names exist and their
// kinds come from the settings' configuration.
//
// Loads follow the readiness setting: at once (Ready, FirstOnly), after the
// slow-load time of frame time (Slow), or never, with a failed-to-receive
// event (None, SecondOnly). A shown interstitial or video is used up until
// loaded again; one asked for while another ad (of either network) is on
// screen is not shown and stays loaded. Closing a rewarded clip early still
// dismisses it normally: this network reports no skip, only the reward event
// of a clip watched to its end, so a game that pays on dismissal pays an
// early close too.
//
// A banner, once shown, stays up until hidden, whatever scene runs: asked
// for before its scene runs (the table shows it while it is being built) or
// across a scene change, it moves to the running scene on the next frame.
// Asked for while it is still loading, it comes up when the load arrives.
#include <memory>
#include <set>
#include <string>

#include "plugins/AdNetworkByName.h"
#include "plugins/LocalServices.h"
#include "scene/Node.h"

namespace tolvane {

class BannerStrip;
class ServiceEventQueue;

class LocalAdNetworkByName final : public AdNetworkByName {
public:
    LocalAdNetworkByName(const LocalServicesDef& def, ServiceEventQueue& events);
    ~LocalAdNetworkByName() override;

    void init() override;
    void setListener(AdNetworkByNameListener* listener) override { listener_ = listener; }
    void load(const std::string& name) override;
    void show(const std::string& name) override;
    void hide(const std::string& name) override;
    bool isLoaded(const std::string& name) const override { return loaded_.count(name) > 0; }

    // True while the banner strip is in the running scene.
    bool isBannerShown() const;

private:
    const AdUnit* unitNamed(const std::string& name) const;
    void showBanner();
    // Puts the strip into the running scene if it is elsewhere; stops following once hidden.
    void followRunningScene();
    void dismissed(const std::string& name);

    LocalServicesDef def_;
    ServiceEventQueue& events_;
    AdNetworkByNameListener* listener_ = nullptr;
    std::set<std::string> loaded_;
    std::set<std::string> loading_;
    std::shared_ptr<BannerStrip> banner_;  // the strip while the banner is wanted
    std::shared_ptr<Node> follower_;       // in no scene: moves the strip along every frame
    std::size_t nextTip_ = 0;
    bool bannerWanted_ = false;  // shown while still loading: up once it loads
};

}  // namespace tolvane
