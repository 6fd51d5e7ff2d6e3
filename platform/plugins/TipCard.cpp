/*
 * Builds the tip card and runs its close delay. create() lays out the parts and leaves the close
 * button disabled while a delay remains; entering the scene schedules tick(), which takes frame
 * time off waitSec_ and enables the button at the end. The button, the countdown text and the
 * scheduling all follow from waitSec_.
 */
#include "plugins/TipCard.h"

#include <cmath>

#include "plugins/OverlayParts.h"
#include "resources/ShownText.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tolvane {

std::shared_ptr<TipCard> TipCard::create(const std::string& tip, double closeDelaySec, std::function<void()> onClosed) {
    auto card = std::make_shared<TipCard>();
    card->initOverlay(Presentation::Kind::Interstitial, 210, {16, 30, 44});
    card->waitSec_ = std::max(0.0, closeDelaySec);
    card->onClosed_ = std::move(onClosed);
    card->addPinned(overlay::card({600, 400}), {});
    card->addPinned(overlay::ribbon(shownText("tip_card_title", "斗地主小贴士")), {{0.5f, 0.5f}, {0, 200}});
    card->addPinned(overlay::text(tip, 30, overlay::kInk, 500), {{0.5f, 0.5f}, {0, 10}});
    card->addPinned(overlay::text(shownText("tip_card_footer", "Tolvane 本地提示卡 · 不联网"), 18, {150, 110, 70}),
                    {{0.5f, 0.5f}, {0, -165}});

    auto countdown = overlay::text("", 20, overlay::kWhite);
    card->countdown_ = countdown.get();
    card->addPinned(std::move(countdown), {{0.5f, 0.5f}, {300 - 110, 250}});

    // A plain pointer is enough: the close listener holds the overlay until this callback returns.
    TipCard* self = card.get();
    Button& close = card->addCloseButton({{0.5f, 0.5f}, {300 - 10, 200 - 10}}, [self] {
        if (self->onClosed_) self->onClosed_();
    });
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
    // The tolerance absorbs rounding left by repeated subtraction, which could otherwise show as 1
    // for another frame.
    if (waitSec_ <= 1e-9) {
        waitSec_ = 0;
        unschedule("close-delay");
        presentation_.close->setEnabled(true);
    }
    showCountdown();
}

void TipCard::showCountdown() {
    // Rounded up: 2.1 seconds left reads 3, and 0 is never shown.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(waitSec_)));
    countdown_->setString(waitSec_ > 0 ? shownText("tip_card_countdown", "{seconds} 秒后可关闭", {{"seconds", seconds}})
                                       : "");
}

}  // namespace tolvane
