/*
 * Keeps one integer percent and derives the whole picture from it: the ball's place, the filled
 * part and the bar's size. Touches go the other way, from a world point through followTouch to a
 * percent. Code, touch and resize alike end in placeBall, so the ball and the filled part cannot
 * disagree.
 */
#include "Slider.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "resources/TextureCache.h"
#include "widgets/LoadingBar.h"
#include "widgets/NineSliceSprite.h"
#include "widgets/Sprite.h"

namespace tolvane {

Slider::Slider() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Slider> Slider::create(const SliderDef& def) {
    auto slider = std::make_shared<Slider>();
    slider->bar_ = NineSliceSprite::createWithFrame(TextureCache::shared().wholeFrame(def.bar), {});
    slider->bar_->setAnchorPoint({0, 0});
    slider->addChild(slider->bar_, INT_MIN);
    if (!def.progressBar.empty()) {
        slider->progress_ = LoadingBar::create(def.progressBar);
        slider->progress_->setAnchorPoint({0, 0});
        slider->addChild(slider->progress_, INT_MIN);
    }
    slider->ball_ = Sprite::create(def.ball);
    slider->addChild(slider->ball_, INT_MIN);
    // Must follow the creation of the parts: the override hands the size on to the bar and the
    // filled part.
    slider->setContentSize(slider->bar_->contentSize());
    slider->setPercent(def.percent);
    return slider;
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    placeBall();
}

void Slider::setContentSize(Size size) {
    Node::setContentSize(size);
    // A slider made without create has no parts, hence the null checks.
    if (bar_) bar_->setContentSize(size);
    if (progress_) progress_->setContentSize(size);
    placeBall();
}

// The ball is centred on its point, so at 0 and 100 half of it hangs over the bar's end and needs
// its own hit test.
bool Slider::claimsTouchAt(Vec2 world) const { return hitTest(world) || (ball_ && ball_->hitTest(world)); }

void Slider::followTouch(const Touch& touch) {
    const float width = contentSize().width;
    if (width <= 0) return;
    const float x = convertToNodeSpace(touch.location).x;
    // On a width of 400, x = 101 gives 25.25 and so 25; a drag to x = -30 clamps to 0.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    // Movement within one percent ends here, so the listener hears real changes only.
    if (percent == percent_) return;
    setPercent(percent);
    if (listener_) {
        // The copy keeps the running function alive if the listener replaces itself.
        const EventListener listener = listener_;
        listener(this, SliderEvent::PercentChanged);
    }
}

void Slider::placeBall() {
    const Size size = contentSize();
    if (ball_) ball_->setPosition(size.width * static_cast<float>(percent_) / 100, size.height / 2);
    if (progress_) progress_->setPercent(static_cast<float>(percent_));
}

}  // namespace tolvane
