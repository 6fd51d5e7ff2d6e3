#include "ui/Toast.h"

#include "actions/Actions.h"
#include "ui/TablePlacement.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// The text's brown on the parchment background, and the room the background's rim takes.
constexpr Color3B kTextColor{121, 76, 26};
constexpr float kRimWidth = 120;
// The largest int, so no sibling can have a higher order.
constexpr int kTopmost = 2147483647;

}  // namespace

Toast::Toast() = default;

Toast::~Toast() = default;

std::shared_ptr<Toast> Toast::create(const char* text, int fontSize, float seconds) {
    return createNode<Toast>(text, fontSize, seconds);
}

bool Toast::init(const char* text, int fontSize, float seconds) {
    text_ = text ? text : "";
    // In the middle of the window, at any shape (this replaces the layer's own filling of it).
    table_layout::placeWithView(*this, [](Node& node, const table_layout::View& v) {
        node.setContentSize({0, 0});
        node.setPosition(static_cast<float>(v.W) / 2, static_cast<float>(v.H) / 2);
    });
    setLocalZOrder(kTopmost);

    LabelDef def;
    def.text = text_;
    def.font = "fonts/DFPYuanW9-GB.TTF";
    def.fontSize = static_cast<float>(fontSize);
    def.color = kTextColor;
    def.align = TextAlign::Center;
    auto label = Label::create(def);
    auto background = Sprite::create("wenben.png");
    label->setMaxLineWidth(background->contentSize().width - kRimWidth);
    addChild(label, 3);
    addChild(background, 2);
    background->setPosition(label->position());

    // A scale to the scale it already has: a plain wait of `seconds`.
    runAction(Sequence::create(ScaleTo::create(seconds, 1.0f), CallFunc::create([this] { removeSelf(); })));
    return true;
}

void Toast::removeSelf() { removeFromParent(true); }

Toast* Toast::shownOn(const Node& parent) {
    for (const auto& child : parent.children()) {
        // Found by type, so the toast needs no tag or name.
        if (auto* toast = dynamic_cast<Toast*>(child.get())) return toast;
    }
    return nullptr;
}

void Toast::showOrDismiss(Node& parent, const char* text) {
    if (Toast* showing = shownOn(parent)) {
        showing->removeSelf();
        return;
    }
    // At its own z-order: a plain addChild would put it at 0, under the panels it speaks over.
    parent.addChild(create(text, 30, 1.0f), kTopmost);
}

}  // namespace tolvane::game
