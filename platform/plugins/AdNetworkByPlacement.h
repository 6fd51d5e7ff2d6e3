#pragma once
// The second ad network: ads addressed by placement, each placement of one
// kind (interstitial or rewarded video) that the network fills by itself
// once started; the game asks whether a placement is ready and shows it.
// Events go to one listener on the main thread, on a later frame than the
// call that caused them:
//
//   filling:  placementStateChanged(placement, old, new), ready(placement)
//   show:     start(placement) ... finish(placement, Completed | Skipped)
//   a show of a placement that is not ready: error(code, message), finish(placement, Error)
//
// Reached through adNetworkByPlacement(); an absent network (until the host
// installs one) is supported but never ready, and says so once.
#include <string>

namespace tolvane {

enum class PlacementState { NotAvailable = 0, Disabled = 1, Waiting = 2, Ready = 3, NoFill = 4 };
// How a shown ad ended; the numbers are what the game logs.
enum class FinishState { Error = 0, Skipped = 1, Completed = 2 };

// Hears the second network's events; every handler is optional.
class AdNetworkByPlacementListener {
public:
    virtual ~AdNetworkByPlacementListener() = default;
    virtual void onClick(const std::string& /*placement*/) {}
    virtual void onPlacementStateChanged(const std::string& /*placement*/, PlacementState /*oldState*/,
                                         PlacementState /*newState*/) {}
    virtual void onReady(const std::string& /*placement*/) {}
    virtual void onError(int /*code*/, const std::string& /*message*/) {}
    virtual void onStart(const std::string& /*placement*/) {}
    virtual void onFinish(const std::string& /*placement*/, FinishState /*state*/) {}
};

class AdNetworkByPlacement {
public:
    virtual ~AdNetworkByPlacement() = default;
    // Starts the service; it begins filling its placements.
    virtual void init() = 0;
    // Sends the events to listener (not owned; null for none) from now on.
    virtual void setListener(AdNetworkByPlacementListener* listener) = 0;
    // True when the network can run on this machine at all.
    virtual bool isSupported() const = 0;
    // True when placement can be shown now.
    virtual bool isReady(const std::string& placement) const = 0;
    // Shows placement; a placement that is not ready ends in an error event.
    virtual void show(const std::string& placement) = 0;
};

// The installed network, or the absent one. Valid for the life of the process.
AdNetworkByPlacement& adNetworkByPlacement();
// Installs network (not owned; it must outlive its installation); null restores the absent one.
void installAdNetworkByPlacement(AdNetworkByPlacement* network);

}  // namespace tolvane
