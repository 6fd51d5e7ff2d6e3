/*
 * Plays the ad network from local settings: load() fills or refuses a name according to the
 * readiness setting, and show() puts up a banner strip, a tip card or a clip for it. The names
 * move from loading_ to loaded_, and full-screen ads leave loaded_ once they have opened. Listener
 * calls are posted to the shared event queue and look up listener_ only when they run, so a
 * listener changed in between gets them. Those posted calls also use this object, so they must not
 * run after it is gone.
 */
#include "plugins/LocalAdNetworkByName.h"

#include "base/Log.h"
#include "plugins/BannerStrip.h"
#include "plugins/GameTips.h"
#include "plugins/OverlayParts.h"
#include "plugins/RewardedClip.h"
#include "plugins/ServiceEventQueue.h"
#include "plugins/TipCard.h"
#include "scene/Director.h"

namespace tolvane {

namespace {
constexpr const char* kFollowKey = "banner-follows-scene";
// How often the banner looks for a new running scene: soon enough after a scene change, and rare
// enough that a window showing only idle animations can still draw them slowly.
constexpr float kFollowIntervalSec = 0.5f;
}  // namespace

LocalAdNetworkByName::LocalAdNetworkByName(const LocalServicesDef& def, ServiceEventQueue& events)
    : def_(def), events_(events), follower_(Node::create()) {}

LocalAdNetworkByName::~LocalAdNetworkByName() {
    // The scheduled callback uses this object, so it is stopped first. The strip is taken out of
    // its scene because the scene shares ownership and would keep showing it.
    follower_->unscheduleAll();
    if (banner_) banner_->removeFromParent();
}

void LocalAdNetworkByName::init() { logInfo("ad network by name: local presentations, no connection"); }

const AdUnit* LocalAdNetworkByName::unitNamed(const std::string& name) const {
    for (const AdUnit& unit : def_.adsByName) {
        if (unit.name == name) return &unit;
    }
    return nullptr;
}

void LocalAdNetworkByName::load(const std::string& name) {
    const bool fills = def_.readiness == AdReadiness::Ready || def_.readiness == AdReadiness::Slow ||
                       def_.readiness == AdReadiness::FirstOnly;
    const AdUnit* unit = unitNamed(name);
    if (!unit || !fills) {
        const std::string why = unit ? "no fill" : "no such ad in the configuration";
        events_.post([this, name, why] {
            if (listener_) listener_->onAdFailedToReceive(name, why);
        });
        return;
    }
    // A repeated load neither posts another event nor starts a second slow load.
    if (loaded_.count(name) || loading_.count(name)) return;
    if (def_.readiness == AdReadiness::Slow) {
        loading_.insert(name);
        events_.post(
            [this, name, banner = unit->kind == AdKind::Banner] {
                loading_.erase(name);
                loaded_.insert(name);
                // The strip goes up before the listener hears of the load, so a handler already
                // finds it in place.
                if (bannerWanted_ && banner) showBanner();
                if (listener_) listener_->onAdReceived(name);
            },
            def_.slowLoadSec);
        return;
    }
    // The name counts as loaded at once, so isLoaded() is true right after this call, ahead of the
    // event.
    loaded_.insert(name);
    events_.post([this, name] {
        if (listener_) listener_->onAdReceived(name);
    });
}

void LocalAdNetworkByName::show(const std::string& name) {
    const AdUnit* unit = unitNamed(name);
    // Only a banner's show is remembered while it loads; an interstitial or video asked for too
    // early falls through to the warning below.
    if (unit && unit->kind == AdKind::Banner && loading_.count(name)) {
        bannerWanted_ = true;
        return;
    }
    if (!unit || !isLoaded(name)) {
        logWarning("ad network by name: \"" + name + "\" is not loaded; nothing shown");
        return;
    }
    // Returns before the erase further down, which is why a banner stays loaded while shown.
    if (unit->kind == AdKind::Banner) {
        showBanner();
        return;
    }
    if (ServiceOverlay::isAdShown()) {
        logWarning("ad network by name: another ad is on screen; \"" + name + "\" is not shown");
        return;
    }
    std::shared_ptr<ServiceOverlay> overlay;
    if (unit->kind == AdKind::Interstitial) {
        overlay =
            TipCard::create(GameTips::at(nextTip_++), def_.interstitialCloseSec, [this, name] { dismissed(name); });
    } else {
        const std::size_t tip = nextTip_;
        // Sets three tips aside for the clip: if it starts at tip 4, the next ad starts at tip 7.
        nextTip_ += 3;
        overlay = RewardedClip::create(
            def_.clipSec, tip,
            [this, name] {
                events_.post([this, name] {
                    if (listener_) listener_->onAdReward(name, def_.rewardCurrency, def_.rewardAmount);
                });
            },
            [this, name](bool) { dismissed(name); });
    }
    // If the overlay can't be opened, the ad stays loaded and no event is sent; the name is used
    // up only after this point.
    if (!ServiceOverlay::open(overlay)) return;
    loaded_.erase(name);
    events_.post([this, name] {
        if (listener_) listener_->onAdWillPresentScreen(name);
    });
}

void LocalAdNetworkByName::dismissed(const std::string& name) {
    events_.post([this, name] {
        if (listener_) listener_->onAdWillDismissScreen(name);
        // Posted from inside the first event, so the second can't be queued before the first has
        // been delivered.
        events_.post([this, name] {
            if (listener_) listener_->onAdDidDismissScreen(name);
        });
    });
}

void LocalAdNetworkByName::showBanner() {
    if (!banner_) banner_ = BannerStrip::create(nextTip_++);
    followRunningScene();
    // Showing the banner again while it is up reuses the strip and must not schedule the follower
    // twice.
    if (!follower_->isScheduled(kFollowKey)) {
        follower_->schedule(
            kFollowKey, [this](float) { followRunningScene(); }, kFollowIntervalSec);
    }
}

void LocalAdNetworkByName::followRunningScene() {
    Scene* scene = Director::shared().runningScene();
    // With no running scene the strip waits for a later tick. Otherwise it leaves its old parent
    // before joining the new one, and banner_ keeps it alive in between.
    if (!banner_ || !scene || banner_->parent() == scene) return;
    if (banner_->parent()) banner_->removeFromParent();
    scene->addChild(banner_, overlay::kBannerZ);
}

void LocalAdNetworkByName::hide(const std::string& name) {
    const AdUnit* unit = unitNamed(name);
    if (!unit || unit->kind != AdKind::Banner) return;
    // Cleared even when no strip exists, so a banner hidden while still loading doesn't come up
    // when its load arrives. The name stays in loaded_, so it can be shown again without a new
    // load.
    bannerWanted_ = false;
    if (!banner_) return;
    follower_->unschedule(kFollowKey);
    banner_->removeFromParent();
    banner_.reset();
}

bool LocalAdNetworkByName::isBannerShown() const {
    // The parent is checked for null first: with neither a parent nor a running scene, the
    // comparison alone would be true.
    return banner_ && banner_->parent() && banner_->parent() == Director::shared().runningScene();
}

}  // namespace tolvane
