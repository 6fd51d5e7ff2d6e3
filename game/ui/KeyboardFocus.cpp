#include "ui/KeyboardFocus.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "scene/Director.h"
#include "ui/LayerBase.h"
#include "widgets/Button.h"
#include "widgets/NineSliceSprite.h"

using namespace tolvane;

namespace tolvane::game::keyboard_focus {

namespace {

constexpr const char* kRingName = "FocusRing";
constexpr const char* kRingPicture = "focus_ring.png";
constexpr CapInsets kRingCaps{16, 16, 16, 16};
constexpr float kRingMargin = 8;  // the ring stands this far outside the button on every side
constexpr int kRingZ = 100;

std::weak_ptr<Node>& ringedButton() {
    static std::weak_ptr<Node> button;
    return button;
}

bool isShown(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return node.isRunning();
}

// Where the ring's buttons are looked for: the topmost overlay, else the running screen.
Node* focusRoot() {
    if (Node* overlay = LayerBase::topmostOverlay()) return overlay;
    // The screen is the scene's layer of the game's own; the outside services' presentations (a banner)
    // sit beside it and are not the game's to focus.
    Scene* scene = Director::shared().runningScene();
    if (!scene) return nullptr;
    Node* screen = nullptr;
    for (const auto& child : scene->children()) {
        if (dynamic_cast<LayerBase*>(child.get())) screen = child.get();
    }
    return screen;
}

void collectButtons(Node& node, std::vector<Button*>& buttons) {
    if (!node.isVisible()) return;
    if (auto* button = dynamic_cast<Button*>(&node); button && button->isEnabled() && button->isTouchEnabled()) {
        buttons.push_back(button);
    }
    for (const auto& child : node.children()) collectButtons(*child, buttons);
}

Vec2 centreOf(const Button& button) {
    const Size size = button.contentSize();
    return button.convertToWorldSpace(Vec2{size.width / 2, size.height / 2});
}

// The root's buttons that take taps now, in reading order.
std::vector<Button*> focusableButtons() {
    std::vector<Button*> buttons;
    Node* root = focusRoot();
    if (!root || !isShown(*root)) return buttons;
    collectButtons(*root, buttons);
    std::stable_sort(buttons.begin(), buttons.end(), [](const Button* a, const Button* b) {
        const Vec2 pa = centreOf(*a), pb = centreOf(*b);
        // A row is what lies within a few units of the same height.
        if (std::abs(pa.y - pb.y) > 4) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return buttons;
}

void hideRing() {
    if (auto button = ringedButton().lock()) button->removeChildByName(kRingName);
    ringedButton().reset();
}

void ringAround(Button& button) {
    hideRing();
    auto ring = NineSliceSprite::create(kRingPicture, kRingCaps);
    if (!ring) return;
    const Size size = button.contentSize();
    ring->setContentSize({size.width + 2 * kRingMargin, size.height + 2 * kRingMargin});
    ring->setAnchorPoint({0.5f, 0.5f});
    ring->setPosition(size.width / 2, size.height / 2);
    button.addChild(std::move(ring), kRingZ, kRingName);
    ringedButton() = button.weak();
}

void moveRing() {
    const std::vector<Button*> buttons = focusableButtons();
    if (buttons.empty()) {
        hideRing();
        return;
    }
    const Node* current = focused();
    const auto at = std::find(buttons.begin(), buttons.end(), current);
    Button* next = at == buttons.end() || at + 1 == buttons.end() ? buttons.front() : *(at + 1);
    ringAround(*next);
}

}  // namespace

Node* focused() {
    auto button = ringedButton().lock();
    return button && isShown(*button) ? button.get() : nullptr;
}

bool handleKey(KeyCode key) {
    if (key == KeyCode::Tab) {
        moveRing();
        return true;
    }
    auto* button = dynamic_cast<Button*>(focused());
    if (key == KeyCode::Enter && button) {
        // A button outside the topmost overlay (one opened over it since) is not pressed through it.
        const std::vector<Button*> buttons = focusableButtons();
        if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) {
            button->activate();
            // A press that opened an overlay over the button (or took it away) leaves no ring behind.
            const std::vector<Button*> after = focusableButtons();
            if (std::find(after.begin(), after.end(), button) == after.end()) hideRing();
            return true;
        }
    }
    hideRing();
    return false;
}

}  // namespace tolvane::game::keyboard_focus
