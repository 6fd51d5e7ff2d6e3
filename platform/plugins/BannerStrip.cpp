/*
 * Builds a strip from two background panels, a badge and a tip label, and keeps it at the middle
 * of the window's top edge. create() shows the first tip at once; entering a scene starts a timer
 * that moves on by one tip every kTipSec seconds, with index_ holding the place.
 */
#include "plugins/BannerStrip.h"

#include "plugins/GameTips.h"
#include "plugins/OverlayParts.h"
#include "resources/ShownText.h"
#include "scene/Director.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

namespace tolvane {

std::shared_ptr<BannerStrip> BannerStrip::create(std::size_t firstTip) {
    auto strip = std::make_shared<BannerStrip>();
    strip->setContentSize({kWidth, kHeight});
    // Along the middle of the window's top edge, at any shape (area() says where, for the table's layout).
    strip->setWindowPlacement([](Node& node) {
        const Director& director = Director::shared();
        const Rect at = area(director.visibleOrigin(), director.visibleSize());
        node.setPosition(at.x, at.y);
    });

    PanelDef back;
    back.size = {kWidth, kHeight};
    back.backgroundColor = {40, 22, 8};
    back.backgroundOpacity = 200;
    strip->addChild(Panel::create(back));
    PanelDef edge;
    edge.size = {kWidth, 2};
    edge.backgroundColor = overlay::kGold;
    edge.backgroundOpacity = 255;
    strip->addChild(Panel::create(edge));

    auto badge = overlay::text(shownText("banner_badge", "小贴士"), 18, overlay::kGold);
    badge->setPosition(36, kHeight / 2 + 1);
    strip->addChild(badge);
    auto tip = overlay::text("", 16, overlay::kWhite, kWidth - 84);
    tip->setPosition(kWidth / 2 + 36, kHeight / 2 + 1);
    // A plain pointer is enough, since the label lives as the strip's child; it must be set before
    // showTip() writes to it below.
    strip->tip_ = tip.get();
    strip->addChild(tip);
    strip->showTip(firstTip);
    return strip;
}

Rect BannerStrip::area(Vec2 visibleOrigin, Size visibleSize) {
    // In a 1138 x 640 area with its origin at 0, 0 this gives x = (1138 - 500) / 2 = 319 and y =
    // 640 - 40 = 600.
    return Rect{visibleOrigin.x + (visibleSize.width - kWidth) / 2, visibleOrigin.y + visibleSize.height - kHeight,
                kWidth, kHeight};
}

void BannerStrip::onEnter() {
    Node::onEnter();
    schedule(
        "next-tip", [this](float) { showTip(index_ + 1); }, kTipSec);
}

void BannerStrip::showTip(std::size_t i) {
    // The index is kept unwrapped; GameTips::at() takes the remainder.
    index_ = i;
    tip_->setString(GameTips::at(i));
}

}  // namespace tolvane
