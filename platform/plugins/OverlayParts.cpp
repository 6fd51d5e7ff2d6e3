/*
 * Builds the labels, cards, ribbons and buttons that the presentations put together. Each function
 * returns a new piece anchored at its middle, which the caller positions and adds to its own node.
 * Where a picture may be missing, its content width of 0 is the sign, and a fallback colour or
 * size takes over.
 */
#include "plugins/OverlayParts.h"

#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tolvane::overlay {

std::shared_ptr<Label> text(const std::string& words, float size, Color3B color, float wrapWidth, const char* font) {
    LabelDef def;
    def.text = words;
    def.font = font;
    def.fontSize = size;
    def.color = color;
    def.maxWidth = wrapWidth;
    def.align = TextAlign::Center;
    auto label = Label::create(def);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

std::shared_ptr<Node> card(Size size, const std::string& picture) {
    PanelDef def;
    def.size = size;
    def.backgroundColor = {250, 236, 204};
    def.backgroundOpacity = 255;
    auto base = Panel::create(def);
    base->setAnchorPoint({0.5f, 0.5f});
    auto face = Sprite::create(picture);
    // The panel stands in for a missing picture; under the picture it would show past its round corners.
    if (face->contentSize().width > 0) base->setBackgroundOpacity(0);
    // Anchored at its lower left corner and stretched to the full size, the picture covers the
    // panel exactly, whatever its own dimensions.
    face->setAnchorPoint({0, 0});
    face->setContentSize(size);
    base->addChild(face);
    return base;
}

std::shared_ptr<Node> ribbon(const std::string& words) {
    auto band = Sprite::create("title_ribbon.png");
    band->setAnchorPoint({0.5f, 0.5f});
    const Size size = band->contentSize().width > 0 ? band->contentSize() : Size{320, 64};
    auto label = text(words, 30, kWhite);
    label->setPosition(size.width / 2, size.height / 2 + 4);
    band->addChild(label);
    return band;
}

std::shared_ptr<Button> closeButton() {
    ButtonDef def;
    def.normal = "btn_close.png";
    def.pressed = "btn_close-pressed.png";
    def.disabled = "btn_close-disabled.png";
    def.size = Size{60, 60};
    auto button = Button::create(def);
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

std::shared_ptr<Button> answerButton(const std::string& title, bool green, float width) {
    ButtonDef def;
    def.normal = green ? "btn_green.png" : "btn_orange.png";
    def.pressed = green ? "btn_green-pressed.png" : "btn_orange-pressed.png";
    // The insets keep the picture's borders unstretched, so one picture serves buttons of
    // different widths.
    def.capInsets = CapInsets{30, 20, 30, 20};
    def.size = Size{width, 56};
    def.title = title;
    def.titleFont = kTextFont;
    def.titleSize = 24;
    auto button = Button::create(def);
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

}  // namespace tolvane::overlay
