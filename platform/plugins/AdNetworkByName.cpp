#include "plugins/AdNetworkByName.h"

#include "plugins/AbsentService.h"

namespace tolvane {
namespace {

class AbsentAdNetworkByName final : public AdNetworkByName {
public:
    void init() override { reportAbsentService("ad network by name"); }
    // No listener is kept because this class raises no events; callers learn of the absence from
    // isLoaded() and the log.
    void setListener(AdNetworkByNameListener*) override {}
    void load(const std::string&) override { reportAbsentService("ad network by name"); }
    void show(const std::string&) override { reportAbsentService("ad network by name"); }
    void hide(const std::string&) override {}
    bool isLoaded(const std::string&) const override { return false; }
};

AdNetworkByName* installed = nullptr;

}  // namespace

AdNetworkByName& adNetworkByName() {
    static AbsentAdNetworkByName absent;
    return installed ? *installed : absent;
}

void installAdNetworkByName(AdNetworkByName* network) { installed = network; }

}  // namespace tolvane
