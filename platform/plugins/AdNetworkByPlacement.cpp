#include "plugins/AdNetworkByPlacement.h"

#include "plugins/AbsentService.h"

namespace tolvane {
namespace {

class AbsentAdNetworkByPlacement final : public AdNetworkByPlacement {
public:
    void init() override { reportAbsentService("ad network by placement"); }
    void setListener(AdNetworkByPlacementListener*) override {}
    bool isSupported() const override { return true; }
    bool isReady(const std::string&) const override { return false; }
    void show(const std::string&) override { reportAbsentService("ad network by placement"); }
};

AdNetworkByPlacement* installed = nullptr;

}  // namespace

AdNetworkByPlacement& adNetworkByPlacement() {
    static AbsentAdNetworkByPlacement absent;
    // The pointer is read on each call, so a reference fetched earlier does not follow a later
    // installation.
    return installed ? *installed : absent;
}

void installAdNetworkByPlacement(AdNetworkByPlacement* network) { installed = network; }

}  // namespace tolvane
