/*
 * Draws a seat's cards and keeps the human's raised cards in step with their sprites. The
 * selection belongs to the caller: it is an array of flags by hand index, passed into each call,
 * while the hand itself is read through the seat. Hints and drags get card codes from AIUtil, turn
 * them into hand indexes and raise them through one helper that sets flag and sprite together.
 * Playing goes the other way, from flags to codes, which the session must accept before the
 * animation starts and the play is handed over.
 */
#include "table/HandView.h"

#include <algorithm>

#include "AIUtil.h"
#include "actions/Actions.h"
#include "store/SharedStore.h"
#include "table/CardSprites.h"
#include "table/GameMain.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// Returns -1 for a code that is not in the hand, which callers must test before using the result
// as an index.
int positionOf(const std::vector<int>& hand, int code) {
    const auto it = std::find(hand.begin(), hand.end(), code);
    return it == hand.end() ? -1 : static_cast<int>(it - hand.begin());
}

// The count badge (a stack of backs with the count) lives in the seats' layout on the table, the hand
// layer's parent. A seat with no cards left shows no stack; one with one or two left wears the warning
// its voice line calls out (报单, 报双) for as long as that lasts.
void showCount(Node* layer, int seat, int n) {
    Node* table = layer->parent();
    Node* seats = table ? table->getChildByName(kSeatsLayout) : nullptr;
    if (!seats) return;
    // Every seat other than 1 gets the second badge; seat 0 never comes here, since paintPoker
    // returns before the count for it.
    Node* badge = seats->getChildByName(seat == 1 ? kSeat1CardCount : kSeat2CardCount);
    if (!badge) return;
    badge->setVisible(n > 0);
    auto* text = findByName<Label>(badge, seat == 1 ? kSeat1CardCountText : kSeat2CardCountText);
    if (text) text->setString(std::to_string(n));
    if (Node* one = badge->getChildByName(kLastOneBadge)) one->setVisible(n == 1);
    if (Node* two = badge->getChildByName(kLastTwoBadge)) two->setVisible(n == 2);
}

}  // namespace

// Sprites are only added here, so a repaint needs a cleared layer or the earlier cards remain
// under the new ones.
void HandView::paintPoker(int state, bool faceUp) const {
    if (!layer_ || !seat_.pokers) return;
    const table_layout::View v = table_layout::currentView();
    const int n = static_cast<int>(hand().size());
    if (seat_.position == 0) {
        for (int i = 0; i < n; ++i) {
            auto card = card_sprites::make(hand()[i]);
            card->setScale(table_layout::kHandScale);
            // The tag carries the hand index, so a card's sprite can be told apart by its place in
            // the hand.
            layer_->addChild(card, 0, kHandCard + i);
            const Vec2 target = table_layout::handCard(v, i, n);
            if (state == GameMain::STATE_DEALING) {
                // The cards fan out from the left end: the first at once, the last after about 0.8 s.
                card->setPosition(table_layout::handDealStart(v, n));
                // Each card waits 0.5 s and then travels for i * 0.05 s, so index 0 arrives as the
                // wait ends and index 16 arrives 1.3 s after the call.
                card->runAction(Sequence::create(DelayTime::create(0.5), MoveTo::create(i * 0.05, target)));
            } else {
                card->setPosition(target);
            }
        }
        return;
    }
    // Once the round is over, or once a landlord shows it, the hand lies face up; its count still follows
    // it (the winner's stack goes).
    if (state > 0 || faceUp) {
        for (int i = 0; i < n; ++i) {
            auto card = card_sprites::make(hand()[i]);
            card->setScale(table_layout::kOpenHandScale);
            card->setPosition(table_layout::openHandCard(v, seat_.position, i, n));
            layer_->addChild(card, 0);
        }
    }
    showCount(layer_, seat_.position, n);
}

void HandView::paintPlayed(Node* layer, const Card& shown, bool animate) {
    if (!layer) return;
    const table_layout::View v = table_layout::currentView();
    const int n = static_cast<int>(shown.pokes.size());
    for (int i = 0; i < n; ++i) {
        auto card = card_sprites::make(shown.pokes[i]);
        layer->addChild(card, 0);
        const Vec2 target = table_layout::playedCard(v, shown.owner, i, n);
        // Seat 0's cards are placed at once, because painChuPai already moves the human's cards
        // out of the hand.
        if (shown.owner == 0 || !animate) {
            card->setPosition(target);
            card->setScale(table_layout::kPlayedScale);
            continue;
        }
        card->setPosition(table_layout::playedCardOrigin(v, shown.owner));
        // Scale 0 hides the card at its origin until the spawned actions grow and move it
        // together.
        card->setScale(0);
        card->runAction(Spawn::create(ScaleTo::create(0.3, table_layout::kPlayedScale), MoveTo::create(0.3, target)));
    }
}

std::vector<int> HandView::raisedCards(const Selection& selected) const {
    std::vector<int> cards;
    if (!seat_.pokers) return cards;
    // The selection has a fixed size and the hand shrinks during play, so the loop stops at
    // whichever ends first.
    for (std::size_t i = 0; i < hand().size() && i < selected.size(); ++i) {
        if (selected[i]) cards.push_back(hand()[i]);
    }
    return cards;
}

bool HandView::enableChupai(const RoundSession& session, const Selection& selected) const {
    return session.mayPlay(raisedCards(selected));
}

bool HandView::chupai(RoundSession& session, const Selection& selected) const {
    if (!enableChupai(session, selected)) return false;
    // The codes are copied out and the animation started before the session plays, because both
    // steps read the hand as it was when the flags were set. The flags themselves are not changed
    // here.
    const std::vector<int> cards = raisedCards(selected);
    painChuPai(selected);
    session.humanPlays(cards);
    return true;
}

void HandView::chongChu(Selection& selected) const {
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (selected[i]) place(selected, static_cast<int>(i), false);
    }
}

void HandView::painChuPai(const Selection& selected) const {
    if (!seat_.pokers) return;
    const table_layout::View v = table_layout::currentView();
    const int n = static_cast<int>(hand().size());
    int raised = 0;
    // The raised cards are counted first because each target depends on the size of its group.
    // With five cards and indexes 1 and 3 raised, those take slots 0 and 1 of 2, and indexes 0, 2
    // and 4 take slots 0, 1 and 2 of 3. The flags are read without a bounds check, so the hand
    // must not exceed kMaxHandCards.
    for (int i = 0; i < n; ++i) raised += selected[i] ? 1 : 0;
    const int resting = n - raised;
    int j = 0, k = 0;
    for (int i = 0; i < n; ++i) {
        Node* card = card_sprites::handCard(layer_, i);
        if (!card) continue;
        if (selected[i]) {
            card->runAction(Spawn::create(MoveTo::create(0.3, table_layout::humanPlayTarget(v, k++, raised)),
                                          ScaleTo::create(0.3, table_layout::kPlayedScale)));
        } else {
            card->runAction(MoveTo::create(0.3, table_layout::handCloseRanks(v, j++, resting)));
        }
    }
}

bool HandView::tiShiAI(Selection& selected, const Card* lastCard) const {
    for (std::size_t i = 0; i < selected.size(); ++i) {
        // Lowering with a duration of 0 leaves no running move for the suggestion's own raise to
        // compete with.
        if (selected[i]) place(selected, static_cast<int>(i), false, 0);
    }
    // A null lastCard means there is nothing to beat, so the suggestion is an opening play.
    const std::vector<int> suggestion =
        lastCard ? AIUtil::findBigThanCardSimple3(lastCard, hand().cbegin(), hand().cend(), sharedStore())
                 : AIUtil::outCardByItsself(hand().cbegin(), hand().cend());
    // The earlier selection is already gone at this point, so a false return leaves no card
    // raised.
    if (suggestion.empty()) return false;
    raise(selected, suggestion);
    return true;
}

void HandView::raiseOnly(Selection& selected, const std::vector<int>& cards) const {
    chongChu(selected);
    raise(selected, cards);
}

// A drag ends in one of three ways: it flips the dragged cards if one was already raised, raises a
// suggested play among them, or raises them all and returns false.
bool HandView::tiShiAI2(Selection& selected, const Card* lastCard, const std::vector<int>& dragged) const {
    std::vector<int> indices;
    for (const int code : dragged) {
        const int i = positionOf(hand(), code);
        if (i >= 0 && i < static_cast<int>(selected.size())) indices.push_back(i);
    }
    const bool anyRaised = std::any_of(indices.begin(), indices.end(), [&](int i) { return selected[i]; });
    if (anyRaised) {
        // Each dragged card is flipped on its own: with one raised and one lowered, they swap. A
        // code listed twice would be flipped back.
        for (const int i : indices) place(selected, i, !selected[i]);
        return true;
    }
    std::vector<int> suggestion;
    if (!lastCard) {
        suggestion = AIUtil::outCardByItsself(dragged.begin(), dragged.end());
        // A lone card is no combination worth picking out of a drag, so it is dropped and all the
        // dragged cards are raised below.
        if (suggestion.size() < 2) suggestion.clear();
    } else {
        suggestion = AIUtil::findBigThanCardSimple2(lastCard, dragged.begin(), dragged.end());
    }
    if (suggestion.empty()) {
        for (const int i : indices) place(selected, i, true);
        return false;
    }
    raise(selected, suggestion);
    return true;
}

// Completion works only from one or two raised cards; with none, or three or more, the suggestion
// stays empty. It only adds cards and never lowers one.
void HandView::tiShiPoker(Selection& selected, const Card* lastCard) const {
    int raised = 0;
    int a = -1, b = -1;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i]) continue;
        // A flag past the end of the hand means the selection does not match it, so nothing is
        // completed.
        if (i >= hand().size()) return;
        if (raised == 0) a = hand()[i];
        if (raised == 1) b = hand()[i];
        ++raised;
    }
    std::vector<int> suggestion;
    // Two raised cards are tried even with a null lastCard, while a single one needs a combination
    // to answer.
    if (raised == 2) {
        suggestion = AIUtil::getDanShunPoker(lastCard, hand().begin(), hand().end(), a, b);
    } else if (raised == 1 && lastCard) {
        suggestion = AIUtil::getTiShiPoker(lastCard, hand().begin(), hand().end(), a);
    }
    for (const int code : suggestion) {
        if (code == a || code == b) continue;
        const int i = positionOf(hand(), code);
        if (i >= 0 && i < static_cast<int>(selected.size()) && !selected[i]) place(selected, i, true);
    }
}

// Raises or lowers hand index i: its flag, and its sprite 12 points above the hand's base line or on it.
void HandView::place(Selection& selected, int index, bool raised, double seconds) const {
    // All changes to a selection in this class pass through here, which keeps flag and sprite in
    // agreement. The index is not checked, so callers must keep it in range.
    selected[index] = raised;
    card_sprites::placeHandCard(layer_, index, raised, seconds);
}

void HandView::raise(Selection& selected, const std::vector<int>& codes) const {
    for (const int code : codes) {
        // Codes that are not in the hand are skipped, and cards already raised stay raised.
        const int i = positionOf(hand(), code);
        if (i >= 0 && i < static_cast<int>(selected.size())) place(selected, i, true);
    }
}

}  // namespace tolvane::game
