#pragma once
// The interstitial of both networks: a full-window card with one game tip.
// Its close button stays disabled, with a countdown beside it, until the
// close delay has passed in frame time; then a tap on it closes the card and
// calls the owner back.
#include <functional>
#include <memory>
#include <string>

#include "plugins/ServiceOverlay.h"

namespace tolvane {

class Label;

class TipCard : public ServiceOverlay {
public:
    // A card showing tip, closable after closeDelaySec; onClosed runs when the player closes it.
    static std::shared_ptr<TipCard> create(const std::string& tip, double closeDelaySec,
                                           std::function<void()> onClosed);
    void onEnter() override;

private:
    void tick(float dtSec);
    void showCountdown();

    double waitSec_ = 0;
    Label* countdown_ = nullptr;
    std::function<void()> onClosed_;
};

}  // namespace tolvane
