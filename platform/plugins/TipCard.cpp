/*
 * Shows one tip on a card whose close button is locked for a while. create() lays out the card and
 * sets the button's first state; when there is a delay, onEnter() starts tick(), which counts
 * waitSec_ down, unlocks the button and stops itself.
 */
#include "plugins/TipCard.h"

#include <cmath>

#include "plugins/OverlayParts.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tolvane {

std::shared_ptr<TipCard> TipCard::create(const std::string& tip, double closeDelaySec, std::function<void()> onClosed) {
    auto card = std::make_shared<TipCard>();
    card->initOverlay(Presentation::Kind::Interstitial, 210, {16, 30, 44});
    card->waitSec_ = std::max(0.0, closeDelaySec);
    card->onClosed_ = std::move(onClosed);
    const Vec2 c = card->centre();

    auto face = overlay::card({600, 400});
    face->setPosition(c);
    card->addChild(face);
    auto title = overlay::ribbon("斗地主小贴士");
    title->setPosition(c.x, c.y + 200);
    card->addChild(title);
    auto words = overlay::text(tip, 30, overlay::kInk, 500);
    words->setPosition(c.x, c.y + 10);
    card->addChild(words);
    auto note = overlay::text("Tolvane 本地提示卡 · 不联网", 18, {150, 110, 70});
    note->setPosition(c.x, c.y - 165);
    card->addChild(note);

    auto countdown = overlay::text("", 20, overlay::kWhite);
    countdown->setPosition(c.x + 300 - 110, c.y + 250);
    card->countdown_ = countdown.get();
    card->addChild(countdown);

    TipCard* self = card.get();
    Button& close = card->addCloseButton({c.x + 300 - 10, c.y + 200 - 10}, [self] {
        if (self->onClosed_) self->onClosed_();
    });
    // With no delay the button works at once, and onEnter() schedules nothing.
    close.setEnabled(card->waitSec_ <= 0);
    card->showCountdown();
    return card;
}

void TipCard::onEnter() {
    ServiceOverlay::onEnter();
    if (waitSec_ > 0)
        schedule(
            "close-delay", [this](float dtSec) { tick(dtSec); }, 0);
}

void TipCard::tick(float dtSec) {
    waitSec_ -= dtSec;
    if (waitSec_ <= 1e-9) {
        // Set to exactly 0 so that the showCountdown() below blanks the label, even after a long
        // frame took the wait below zero.
        waitSec_ = 0;
        unschedule("close-delay");
        presentation_.close->setEnabled(true);
    }
    showCountdown();
}

void TipCard::showCountdown() {
    // Rounded up: 2.1 s left reads 3, and 1 stays until the wait is over.
    countdown_->setString(waitSec_ > 0 ? std::to_string(static_cast<int>(std::ceil(waitSec_))) + " 秒后可关闭" : "");
}

}  // namespace tolvane
