#pragma once
// The desktop's second ad network: the placements of the settings'
// configuration, shown as the same presentations as the first network's (a
// tip card for an interstitial placement, a clip for a rewarded one).
//
// Readiness: under Ready and SecondOnly every placement is always ready;
// under Slow a placement fills the slow-load time after the network starts
// and again after each show; under None and FirstOnly it never fills. A
// rewarded clip closed before its countdown ends finishes Skipped, one
// watched to the end Completed; a tip card finishes Completed when closed.
// One ad is on screen at a time, whichever network shows it: a placement
// asked for while another ad is up finishes Error and stays ready.
#include <set>
#include <string>

#include "plugins/AdNetworkByPlacement.h"
#include "plugins/LocalServices.h"

namespace tolvane {

class ServiceEventQueue;

class LocalAdNetworkByPlacement final : public AdNetworkByPlacement {
public:
    static constexpr int kErrorNotReady = 1;
    static constexpr int kErrorNoScene = 2;
    static constexpr int kErrorAdShown = 3;  // another ad is on screen

    LocalAdNetworkByPlacement(const LocalServicesDef& def, ServiceEventQueue& events);

    void init() override;
    void setListener(AdNetworkByPlacementListener* listener) override { listener_ = listener; }
    bool isSupported() const override { return true; }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement) override;

private:
    const AdUnit* unitNamed(const std::string& placement) const;
    bool alwaysReady() const;
    bool neverReady() const;
    // Starts filling placement (Slow only): ready after the slow-load time.
    void fill(const std::string& placement);
    void fail(const std::string& placement, int code, const std::string& message);
    void stateChanged(const std::string& placement, PlacementState from, PlacementState to);

    LocalServicesDef def_;
    ServiceEventQueue& events_;
    AdNetworkByPlacementListener* listener_ = nullptr;
    std::set<std::string> ready_;  // Slow only: the filled placements
    bool started_ = false;
    std::size_t nextTip_ = 5;  // starts elsewhere in the tips than the first network
};

}  // namespace tolvane
