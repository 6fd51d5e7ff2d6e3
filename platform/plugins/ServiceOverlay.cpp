#include "plugins/ServiceOverlay.h"

#include <vector>

#include "base/Log.h"
#include "plugins/OverlayParts.h"
#include "scene/Director.h"
#include "widgets/Button.h"

namespace tolvane {
namespace {

std::vector<std::weak_ptr<ServiceOverlay>>& openOverlays() {
    static std::vector<std::weak_ptr<ServiceOverlay>> overlays;
    return overlays;
}

// The scene whose content the holding overlays have paused, and how many of them are open on it.
struct Hold {
    std::weak_ptr<Node> scene;
    int holders = 0;
};

Hold& hold() {
    static Hold h;
    return h;
}

// Keeps the order of the rest, on which topmost() relies.
void forgetClosed() {
    auto& overlays = openOverlays();
    std::erase_if(overlays, [](const std::weak_ptr<ServiceOverlay>& o) {
        auto live = o.lock();
        return !live || !live->parent();
    });
}

}  // namespace

bool ServiceOverlay::open(const std::shared_ptr<ServiceOverlay>& overlay) {
    Scene* scene = Director::shared().runningScene();
    if (!overlay || !scene) {
        logWarning("local services: no running scene to show a presentation on");
        return false;
    }
    forgetClosed();
    if (overlay->holdsGame_) {
        Hold& h = hold();
        // A new or vanished scene starts again from zero holders, so counts left by an earlier
        // scene cannot keep this one from being paused.
        if (h.scene.lock().get() != scene) h = {scene->weak(), 0};
        // Pausing reaches what the scene holds now; the overlay, added after, runs.
        if (h.holders++ == 0) scene->pause();
        overlay->holding_ = true;
    }
    // Each overlay already open raises the z by one, so a second one goes above the first.
    scene->addChild(overlay, overlay::kFullWindowZ + static_cast<int>(openOverlays().size()));
    openOverlays().push_back(overlay);
    return true;
}

Presentation ServiceOverlay::topmost() {
    // Asked after every frame; mostly nothing is open.
    if (openOverlays().empty()) return {};
    forgetClosed();
    const Scene* scene = Director::shared().runningScene();
    auto& overlays = openOverlays();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        auto live = it->lock();
        if (live && live->parent() == scene && live->isRunning()) return live->presentation_;
    }
    return {};
}

bool ServiceOverlay::isAdShown() {
    if (openOverlays().empty()) return false;
    forgetClosed();
    const Scene* scene = Director::shared().runningScene();
    for (const auto& overlay : openOverlays()) {
        auto live = overlay.lock();
        const Presentation::Kind kind = live ? live->presentation_.kind : Presentation::Kind::None;
        if (live && live->parent() == scene &&
            (kind == Presentation::Kind::Interstitial || kind == Presentation::Kind::RewardedClip))
            return true;
    }
    return false;
}

void ServiceOverlay::closeAll() {
    // Works on a copy with the shared list already emptied, so nothing that runs during a close
    // can disturb the loop. The close buttons' callbacks are not called.
    auto overlays = openOverlays();
    openOverlays().clear();
    for (auto& o : overlays) {
        if (auto live = o.lock()) live->close();
    }
}

void ServiceOverlay::close() {
    if (parent()) removeFromParent();
}

void ServiceOverlay::onExit() {
    if (holding_) {
        // Cleared first, so one overlay gives back its hold only once. With two holders the first
        // exit leaves 1 and the scene stays paused; the second reaches 0 and resumes it.
        holding_ = false;
        Hold& h = hold();
        auto scene = h.scene.lock();
        if (scene && scene.get() == parent() && --h.holders == 0) scene->resume();
    }
    Panel::onExit();
}

void ServiceOverlay::initOverlay(Presentation::Kind kind, uint8_t shadeOpacity, Color3B shade) {
    presentation_.kind = kind;
    // The review prompt and the leaderboard leave the game running under them, as a glance at the board
    // from the table should; the ads and videos hold it.
    holdsGame_ = kind != Presentation::Kind::ReviewPrompt && kind != Presentation::Kind::Leaderboard;
    setAnchorPoint({0, 0});
    setWindowPlacement([](Node& node) {
        const Director& director = Director::shared();
        node.setPosition(director.visibleOrigin());
        node.setContentSize(director.visibleSize());
    });
    setBackgroundColor(shade);
    setBackgroundOpacity(shadeOpacity);
    setTouchEnabled(true);
}

Node& ServiceOverlay::addPinned(std::shared_ptr<Node> child, Pin pin) {
    Node& added = *child;
    addChild(std::move(child));
    // The overlay fills the window before its children are placed (parents first), so its size is the new one.
    added.setWindowPlacement([pin](Node& node) {
        const Size size = node.parent()->contentSize();
        node.setPosition(size.width * pin.fraction.x + pin.offset.x, size.height * pin.fraction.y + pin.offset.y);
    });
    return added;
}

Button& ServiceOverlay::addCloseButton(Pin pin, std::function<void()> onClosed) {
    auto button = overlay::closeButton();
    std::weak_ptr<Node> self = weak();
    button->addClickEventListener([self, onClosed = std::move(onClosed)](Widget*) mutable {
        // Held through the call back: once off the scene nothing else owns the overlay.
        const std::shared_ptr<Node> live = self.lock();
        if (!live || !live->parent()) return;
        static_cast<ServiceOverlay&>(*live).close();
        if (auto callback = std::move(onClosed)) callback();
    });
    presentation_.close = button.get();
    Button& added = *button;
    addPinned(std::move(button), pin);
    return added;
}

}  // namespace tolvane
