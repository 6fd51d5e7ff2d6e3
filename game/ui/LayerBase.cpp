#include "ui/LayerBase.h"

#include <array>
#include <vector>

#include "actions/Actions.h"
#include "audio/AudioUtil.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

struct SpringStep {
    double durationSec;
    float pressed;   // target scale while the finger goes down
    float released;  // target scale when it comes up
};

// A quick dip and a few ever smaller overshoots, so a button feels springy.
constexpr std::array<SpringStep, 6> kSpring = {{
    {0.1, 0.70f, 1.00f},
    {0.05, 0.75f, 1.08f},
    {0.05, 0.66f, 0.96f},
    {0.05, 0.73f, 1.05f},
    {0.05, 0.68f, 0.98f},
    {0.05, 0.70f, 1.00f},
}};

void spring(Widget* sender, TouchEventType type, float offset) {
    if (!sender || type == TouchEventType::Moved) return;
    const bool pressing = type == TouchEventType::Began;
    std::vector<IntervalPtr> steps;
    steps.reserve(kSpring.size());
    for (const SpringStep& step : kSpring) {
        steps.push_back(ScaleTo::create(step.durationSec, (pressing ? step.pressed : step.released) + offset));
    }
    // A new sequence starts over whatever runs; the later one decides what is shown.
    sender->runAction(Sequence::create(std::move(steps)));
}

// The close buttons Escape can press, oldest first.
std::vector<std::weak_ptr<Node>>& closeButtons() {
    static std::vector<std::weak_ptr<Node>> buttons;
    return buttons;
}

bool isShown(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return node.isRunning();
}

// The nodes from the root of node's tree down to node.
std::vector<const Node*> pathFromRoot(const Node& node) {
    std::vector<const Node*> path;
    for (const Node* n = &node; n; n = n->parent()) path.push_back(n);
    return {path.rbegin(), path.rend()};
}

// True when a is drawn after b in one tree, so it lies on top of it.
bool drawsAfter(const Node& a, const Node& b) {
    const std::vector<const Node*> pa = pathFromRoot(a), pb = pathFromRoot(b);
    std::size_t split = 0;
    while (split < pa.size() && split < pb.size() && pa[split] == pb[split]) ++split;
    if (split == 0) return false;
    // A node draws its negative-z children before itself and the others after.
    if (split == pa.size()) return pb[split]->localZOrder() < 0;
    if (split == pb.size()) return pa[split]->localZOrder() >= 0;
    for (const auto& child : pa[split - 1]->children()) {  // in drawing order
        if (child.get() == pa[split]) return false;
        if (child.get() == pb[split]) return true;
    }
    return false;
}

}  // namespace

void LayerBase::ButtonTouch(Widget* sender, TouchEventType type) { spring(sender, type, 0); }
void LayerBase::ButtonTouch1(Widget* sender, TouchEventType type, float d) { spring(sender, type, -d); }
void LayerBase::ButtonTouch2(Widget* sender, TouchEventType type, float d) { spring(sender, type, d); }

void LayerBase::wireButton(Button* button, std::function<void()> onClick, Press press, float d) {
    if (!button) return;
    button->setPressedActionEnabled(false);
    button->setZoomScale(0);
    const float offset = press == Press::Plain ? 0 : (press == Press::Smaller ? -d : d);
    button->addTouchEventListener([offset](Widget* sender, TouchEventType type) { spring(sender, type, offset); });
    button->addClickEventListener([onClick = std::move(onClick)](Widget*) {
        AudioUtil::playEffect("btMusic");
        if (onClick) onClick();
    });
}

void LayerBase::popIn(Node& node) {
    node.setScale(0);
    node.runAction(EaseElasticOut::create(ScaleTo::create(1.0, 1.0f)));
}

void LayerBase::registerCloseButton(Button* button) {
    if (!button) return;
    auto& buttons = closeButtons();
    std::erase_if(buttons, [](const std::weak_ptr<Node>& b) { return b.expired(); });
    buttons.push_back(button->weak());
}

namespace {

// The topmost overlay is the one drawn last, whenever it was opened: the daily wheel opened at entry
// sits over the low-balance notice added after it.
std::shared_ptr<Node> topmostCloseButton() {
    std::shared_ptr<Node> topmost;
    for (const auto& registered : closeButtons()) {
        auto node = registered.lock();
        if (!node || !dynamic_cast<Button*>(node.get()) || !isShown(*node)) continue;
        if (!topmost || drawsAfter(*node, *topmost)) topmost = node;
    }
    return topmost;
}

}  // namespace

bool LayerBase::pressTopmostCloseButton() {
    // A disabled close on top means that overlay cannot go yet; Escape then reaches nothing beneath it.
    auto* button = static_cast<Button*>(topmostCloseButton().get());
    return button && button->isEnabled() && button->activate();
}

Node* LayerBase::topmostOverlay() {
    const std::shared_ptr<Node> close = topmostCloseButton();
    if (!close) return nullptr;
    // The path runs scene, screen, overlay, ... down to the button.
    const std::vector<const Node*> path = pathFromRoot(*close);
    return path.size() >= 3 ? const_cast<Node*>(path[2]) : nullptr;
}

}  // namespace tolvane::game
