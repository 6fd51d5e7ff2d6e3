// The table's keys. Enter plays (or says yes), Space passes when the pass
// button may be pressed (or bids nothing, or says no) and otherwise, in play,
// raises or lowers the card under the hand's cursor; the arrows move the
// cursor and raise (as a tap does) or lower its card; H hints, R re-selects,
// 0-3 bid, T hosting, F1 the rules page; Tab and Enter reach any button of an overlay or of the
// table through the focus ring; Escape closes the topmost overlay. A key
// presses a button only while it is shown and enabled.
#include <algorithm>

#include "dialogs/HowToPlayPage.h"
#include "dialogs/LowBalanceNotice.h"
#include "plugins/LocalServices.h"
#include "table/CardSprites.h"
#include "table/GameMain.h"
#include "ui/KeyboardFocus.h"
#include "ui/TableNodes.h"
#include "widgets/NineSliceSprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

constexpr const char* kCursorName = "HandCursor";
// A ring around the whole card: the cards after it cover its right part, so it
// outlines what shows of the card, and it moves with the card when it is raised.
constexpr const char* kCursorPicture = "card_cursor.png";
constexpr CapInsets kCursorCaps{16, 16, 16, 16};
constexpr float kCursorMargin = 4;

}  // namespace

void GameMain::onKeyReleased(KeyCode key) {
    if (keyboard_focus::handleKey(key)) return;
    if (isReplay()) {
        replayKey(key);
        return;
    }
    if (key == KeyCode::Back) {
        // The outside services' presentations sit above every layer of the game.
        if (!closeTopmostPresentation()) pressTopmostCloseButton();
        return;
    }
    // An overlay that holds the table (settings, shop, the counter offer, a video) also holds its keys.
    if (isPaused()) return;
    switch (key) {
        case KeyCode::Enter: pressBarButton(kPlayButton) || pressBarButton(kYesButton); break;
        case KeyCode::Space:
            if (pressBarButton(kPassButton) || pressBarButton(kNoBidButton) || pressBarButton(kNoButton)) break;
            if (const int card = handCursorCard(); card >= 0) setCardRaised(card, !selected[card]);
            break;
        case KeyCode::Left: moveHandCursor(-1); break;
        case KeyCode::Right: moveHandCursor(1); break;
        case KeyCode::Up:
        case KeyCode::Down:
            if (const int card = handCursorCard(); card >= 0) setCardRaised(card, key == KeyCode::Up);
            break;
        case KeyCode::H: pressBarButton(kHintButton); break;
        case KeyCode::R: pressBarButton(kReselectButton); break;
        case KeyCode::T: pressHostingButton(); break;
        case KeyCode::F1:
            // Not over the result dialog or the low-balance notice either, which leave the table running.
            if (!resultDialog() && !low_balance::isShownOn(*this)) {
                HowToPlayPage::openOver(*this, HowToPlayPage::Banner::HiddenWhileOpen);
            }
            break;
        case KeyCode::Digit0:
        case KeyCode::Digit1:
        case KeyCode::Digit2:
        case KeyCode::Digit3:
            pressBarButton(kNoBidButton + static_cast<int>(key) - static_cast<int>(KeyCode::Digit0));
            break;
        default: break;
    }
}

int GameMain::handCursorCard() {
    const int n = static_cast<int>(round().hand(kHumanSeat).size());
    if (round().phase() != Phase::Playing || !handTouchable || n == 0) return -1;
    handCursor = std::clamp(handCursor, 0, n - 1);
    // The first key that uses the cursor shows it where it stands.
    if (!handCursorShown) {
        handCursorShown = true;
        drawHandCursor();
    }
    return handCursor;
}

void GameMain::moveHandCursor(int step) {
    const bool wasShown = handCursorShown;
    if (handCursorCard() < 0) return;
    const int n = static_cast<int>(round().hand(kHumanSeat).size());
    if (wasShown) handCursor = std::clamp(handCursor + step, 0, n - 1);
    drawHandCursor();
}

void GameMain::drawHandCursor() {
    Node* hand = nodes_.hands[0];
    if (!hand) return;
    for (const auto& card : hand->children()) card->removeChildByName(kCursorName);
    const int n = static_cast<int>(round().hand(kHumanSeat).size());
    if (!handCursorShown || n == 0) return;
    handCursor = std::clamp(handCursor, 0, n - 1);
    Node* card = card_sprites::handCard(hand, handCursor);
    if (!card) return;
    auto cursor = NineSliceSprite::create(kCursorPicture, kCursorCaps);
    if (!cursor) return;
    const Size size = card->contentSize();
    cursor->setContentSize({size.width + 2 * kCursorMargin, size.height + 2 * kCursorMargin});
    cursor->setAnchorPoint({0.5f, 0.5f});
    cursor->setPosition(size.width / 2, size.height / 2);
    card->addChild(std::move(cursor), 1, kCursorName);
}

}  // namespace tolvane::game
