/*
 * Builds and runs the rewarded clip. Creation lays out all the widgets and shows the starting
 * state; entering the scene starts the card and coin motion and the timer. Each tick advances the
 * clamped time and redraws the caption, bar and countdown from it. Reaching the full length marks
 * the clip complete, stops the timer and tells the owner once, while closing is reported
 * separately with the completed state at that moment.
 */
#include "plugins/RewardedClip.h"

#include <cmath>
#include <string>

#include "actions/Actions.h"
#include "plugins/GameTips.h"
#include "plugins/OverlayParts.h"
#include "resources/ShownText.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tolvane {
namespace {

constexpr float kBarWidth = 720;
constexpr int kFanCards = 5;
constexpr int kCoins = 5;

std::shared_ptr<Panel> bar(float width, float height, Color3B color) {
    PanelDef def;
    def.size = {width, height};
    def.backgroundColor = color;
    def.backgroundOpacity = 255;
    auto panel = Panel::create(def);
    // Anchored at the left end, so scaling in x makes the bar grow to the right from a fixed edge.
    panel->setAnchorPoint({0, 0.5f});
    return panel;
}

}  // namespace

std::shared_ptr<RewardedClip> RewardedClip::create(double lengthSec, std::size_t firstTip,
                                                   std::function<void()> onCompleted,
                                                   std::function<void(bool completed)> onClosed) {
    auto clip = std::make_shared<RewardedClip>();
    clip->initOverlay(Presentation::Kind::RewardedClip, 255, {14, 58, 36});
    clip->lengthSec_ = std::max(0.0, lengthSec);
    // Stays true until the tick that completes the clip, so even a clip of zero length counts as
    // playing until its first tick.
    clip->presentation_.playing = true;
    clip->firstTip_ = firstTip;
    clip->onCompleted_ = std::move(onCompleted);
    clip->onClosed_ = std::move(onClosed);
    const Size size = clip->contentSize();

    auto header = overlay::text(shownText("clip_header", "新手教室 · 奖励视频"), 24, overlay::kGold);
    header->setAnchorPoint({0, 0.5f});
    clip->addPinned(std::move(header), {{0, 1}, {30, -36}});

    auto fan = Node::create();
    for (int i = 0; i < kFanCards; ++i) {
        auto back = Sprite::create("backbig.png");
        // The pivot sits near the card's bottom edge, so turning the stacked cards by different
        // angles spreads them like a hand.
        back->setAnchorPoint({0.5f, 0.1f});
        back->setScale(2.4f);
        fan->addChild(back);
    }
    // The raw pointer is taken before the move below empties fan; the other widgets kept as
    // members follow the same order.
    clip->fan_ = fan.get();
    clip->addPinned(std::move(fan), {{0.5f, 0.5f}, {0, -40}});

    auto coins = Node::create();
    for (int i = 0; i < kCoins; ++i) {
        auto coin = Sprite::create("jinbi1.png");
        // Centres the row on the node: five coins stand at -140, -70, 0, 70 and 140.
        coin->setPosition(static_cast<float>(i - kCoins / 2) * 70, 0);
        coins->addChild(coin);
    }
    clip->coins_ = coins.get();
    clip->addPinned(std::move(coins), {{0.5f, 0.5f}, {0, -170}});

    auto caption = overlay::text("", 34, overlay::kWhite, size.width - 200);
    clip->caption_ = caption.get();
    clip->addPinned(std::move(caption), {{0.5f, 0.5f}, {0, 190}});

    auto footer = overlay::text("", 22, overlay::kGold);
    clip->footer_ = footer.get();
    clip->addPinned(std::move(footer), {{0.5f, 0}, {0, 74}});

    // The progress bar is laid from its left end, under the middle.
    clip->addPinned(bar(kBarWidth, 10, {60, 90, 70}), {{0.5f, 0}, {-kBarWidth / 2, 40}});
    auto progress = bar(kBarWidth, 10, overlay::kGold);
    progress->setScaleX(0);
    clip->progress_ = progress.get();
    clip->addPinned(std::move(progress), {{0.5f, 0}, {-kBarWidth / 2, 40}});

    auto countdown = overlay::text("", 24, overlay::kWhite, 0, overlay::kTextFont);
    countdown->setAnchorPoint({1, 0.5f});
    clip->countdown_ = countdown.get();
    clip->addPinned(std::move(countdown), {{1, 1}, {-100, -40}});

    RewardedClip* self = clip.get();
    // completed_ is read when the player closes the clip, not now, so the owner gets the state at
    // closing time.
    clip->addCloseButton({{1, 1}, {-50, -40}}, [self] {
        if (self->onClosed_) self->onClosed_(self->completed_);
    });
    // Needs the caption, footer, progress and countdown pointers set above; it fills their texts
    // before the first tick.
    clip->showTime();
    return clip;
}

void RewardedClip::onEnter() {
    ServiceOverlay::onEnter();
    startMotion();
    schedule(
        "clip-time", [this](float dtSec) { tick(dtSec); }, 0);
}

void RewardedClip::startMotion() {
    int i = 0;
    for (const auto& card : fan_->children()) {
        // The five cards open to -32, -16, 0, 16 and 32 degrees, the middle one staying upright.
        const float spread = static_cast<float>(i++ - kFanCards / 2) * 16;
        card->runAction(RepeatForever::create(
            Sequence::create(EaseSineOut::create(RotateTo::create(0.8, spread)), DelayTime::create(0.9),
                             EaseSineIn::create(RotateTo::create(0.6, 0)), DelayTime::create(0.5))));
    }
    // Each coin hops once a period, a little after the one on its left.
    i = 0;
    for (const auto& coin : coins_->children()) {
        // The lead is taken off the final delay, so every coin's cycle lasts 1.2 s and the offsets
        // never drift. It must not exceed 0.6, or that delay would turn negative; the fifth coin's
        // is 0.48.
        const double lead = 0.12 * i++;
        coin->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(lead), JumpTo::create(0.6, coin->position(), 40, 1), DelayTime::create(0.6 - lead))));
    }
}

void RewardedClip::tick(float dtSec) {
    elapsedSec_ = std::min(lengthSec_, elapsedSec_ + dtSec);
    showTime();
    // The small tolerance ends the clip on this frame when summed frame times fall just short of
    // the length through rounding.
    if (!completed_ && elapsedSec_ + 1e-9 >= lengthSec_) {
        completed_ = true;
        presentation_.playing = false;
        // Drawn again because the texts depend on completed_, which was still false in the call
        // above. The owner is told last, once the clip's own state is final.
        showTime();
        unschedule("clip-time");
        if (onCompleted_) onCompleted_();
    }
}

void RewardedClip::showTime() {
    const double remaining = lengthSec_ - elapsedSec_;
    // Splits the length into equal parts, one tip each: in a 15 s clip, 6 s gives 6 / 15 * 3 =
    // 1.2, so segment 1. At the very end the quotient is 3, and the min holds it at 2. Zero length
    // skips the division.
    const int segment = lengthSec_ > 0 ? std::min(kSegments - 1, static_cast<int>(elapsedSec_ / lengthSec_ * kSegments))
                                       : kSegments - 1;
    // Only on a change, or the fade would restart on every tick. segment_ starts at -1, so the
    // first call always sets a caption.
    if (segment != segment_) {
        segment_ = segment;
        caption_->setString(GameTips::at(firstTip_ + static_cast<std::size_t>(segment)));
        caption_->setOpacity(0);
        caption_->runAction(FadeIn::create(0.4));
    }
    progress_->setScaleX(lengthSec_ > 0 ? static_cast<float>(elapsedSec_ / lengthSec_) : 1);
    if (completed_) {
        countdown_->setString(shownText("clip_watched", "已看完"));
        footer_->setString(shownText("clip_unlocked", "奖励已解锁，点右上角 × 关闭"));
    } else {
        // Rounds up, so 14.2 s left shows 15 and 0 is not shown while a visible part of a second
        // remains. The subtraction keeps a rounding error just above 3 from showing as 4.
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining - 1e-9)));
        countdown_->setString(shownText("clip_remaining", "剩余 {seconds} 秒", {{"seconds", seconds}}));
        footer_->setString(shownText("clip_watch_all", "看完整段视频即可领取奖励，提前关闭可能没有奖励"));
    }
}

}  // namespace tolvane
