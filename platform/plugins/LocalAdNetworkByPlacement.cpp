/*
 * Plays the placement network from local settings. init() announces a state for each configured
 * placement, and show() opens a clip or a tip card, or posts an error followed by a finish. Under
 * slow readiness a placement goes round a cycle: fill() puts it in ready_ after a delay, and a
 * successful show takes it out and calls fill() again. Under the other settings readiness is fixed
 * and ready_ isn't needed. Events go through the shared queue and read listener_ when they run.
 */
#include "plugins/LocalAdNetworkByPlacement.h"

#include "base/Log.h"
#include "plugins/GameTips.h"
#include "plugins/RewardedClip.h"
#include "plugins/ServiceEventQueue.h"
#include "plugins/ServiceOverlay.h"
#include "plugins/TipCard.h"

namespace tolvane {

LocalAdNetworkByPlacement::LocalAdNetworkByPlacement(const LocalServicesDef& def, ServiceEventQueue& events)
    : def_(def), events_(events) {}

const AdUnit* LocalAdNetworkByPlacement::unitNamed(const std::string& placement) const {
    for (const AdUnit& unit : def_.placements) {
        if (unit.name == placement) return &unit;
    }
    return nullptr;
}

// Slow is in neither this list nor the one in neverReady(), and so is left to ready_ and fill().
bool LocalAdNetworkByPlacement::alwaysReady() const {
    return def_.readiness == AdReadiness::Ready || def_.readiness == AdReadiness::SecondOnly;
}

bool LocalAdNetworkByPlacement::neverReady() const {
    return def_.readiness == AdReadiness::None || def_.readiness == AdReadiness::FirstOnly;
}

void LocalAdNetworkByPlacement::init() {
    logInfo("ad network by placement: local presentations, no connection");
    // A second call must stop here, or it would announce the states again and start further fills.
    if (started_) return;
    started_ = true;
    for (const AdUnit& unit : def_.placements) {
        if (alwaysReady()) {
            stateChanged(unit.name, PlacementState::Waiting, PlacementState::Ready);
        } else if (neverReady()) {
            stateChanged(unit.name, PlacementState::Waiting, PlacementState::NoFill);
        } else {
            fill(unit.name);
        }
    }
}

bool LocalAdNetworkByPlacement::isReady(const std::string& placement) const {
    // An unknown placement is refused first, so it is never ready, even under a setting that makes
    // the configured ones always ready.
    if (!unitNamed(placement) || neverReady()) return false;
    return alwaysReady() || ready_.count(placement) > 0;
}

void LocalAdNetworkByPlacement::fill(const std::string& placement) {
    events_.post(
        [this, placement] {
            // Recorded before the listener is looked at: the placement becomes ready even when
            // nobody listens, and isReady() is already true inside the handlers.
            ready_.insert(placement);
            if (!listener_) return;
            listener_->onPlacementStateChanged(placement, PlacementState::Waiting, PlacementState::Ready);
            listener_->onReady(placement);
        },
        def_.slowLoadSec);
}

void LocalAdNetworkByPlacement::stateChanged(const std::string& placement, PlacementState from, PlacementState to) {
    events_.post([this, placement, from, to] {
        if (!listener_) return;
        listener_->onPlacementStateChanged(placement, from, to);
        if (to == PlacementState::Ready) listener_->onReady(placement);
    });
}

void LocalAdNetworkByPlacement::fail(const std::string& placement, int code, const std::string& message) {
    events_.post([this, placement, code, message] {
        if (!listener_) return;
        listener_->onError(code, message);
        // Each failed show also ends in a finish, so a game waiting for onFinish isn't left
        // waiting.
        listener_->onFinish(placement, FinishState::Error);
    });
}

void LocalAdNetworkByPlacement::show(const std::string& placement) {
    const AdUnit* unit = unitNamed(placement);
    if (!unit || !isReady(placement)) {
        fail(placement, kErrorNotReady, "placement " + placement + " is not ready");
        return;
    }
    if (ServiceOverlay::isAdShown()) {
        fail(placement, kErrorAdShown, "another ad is on screen; " + placement + " is not shown");
        return;
    }
    std::shared_ptr<ServiceOverlay> overlay;
    // Copied into the overlay's callback, so it holds its own copy of the placement name and
    // outlasts this call.
    auto finished = [this, placement](FinishState state) {
        events_.post([this, placement, state] {
            if (listener_) listener_->onFinish(placement, state);
        });
    };
    if (unit->kind == AdKind::RewardedVideo) {
        const std::size_t tip = nextTip_;
        nextTip_ += 3;
        // No reward callback is passed: here the outcome travels in the finish state, Completed
        // for a clip watched to its end and Skipped for one closed early.
        overlay = RewardedClip::create(def_.clipSec, tip, nullptr, [finished](bool completed) {
            finished(completed ? FinishState::Completed : FinishState::Skipped);
        });
    } else {
        // A tip card has no skipped outcome; closing it counts as Completed.
        overlay = TipCard::create(GameTips::at(nextTip_++), def_.interstitialCloseSec,
                                  [finished] { finished(FinishState::Completed); });
    }
    // Checked before the placement is used up, so after a failed opening it is still ready.
    if (!ServiceOverlay::open(overlay)) {
        fail(placement, kErrorNoScene, "no running scene to show " + placement + " on");
        return;
    }
    // The refill starts when the ad opens, not when it closes, so with a short slowLoadSec the
    // placement can be ready again while its ad is still on screen.
    if (def_.readiness == AdReadiness::Slow) {
        ready_.erase(placement);
        stateChanged(placement, PlacementState::Ready, PlacementState::Waiting);
        fill(placement);
    }
    events_.post([this, placement] {
        if (listener_) listener_->onStart(placement);
    });
}

}  // namespace tolvane
