// Drawing a seat's hand: the human's cards along the bottom (fanning out
// while dealing), a computer seat's card count, or its open hand once the
// round is over.
#include "Person.h"
#include "actions/Actions.h"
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

// The count badge (a stack of backs with the count) lives in the seats' layout on the table, the hand
// layer's parent. A seat with no cards left shows no stack; one with one or two left wears the warning
// its voice line calls out (报单, 报双) for as long as that lasts.
void showCount(Node* layer, int seat, int n) {
    Node* table = layer->parent();
    Node* seats = table ? table->getChildByName(kSeatsLayout) : nullptr;
    if (!seats) return;
    Node* badge = seats->getChildByName(seat == 1 ? kSeat1CardCount : kSeat2CardCount);
    if (!badge) return;
    badge->setVisible(n > 0);
    auto* text = findByName<Label>(badge, seat == 1 ? kSeat1CardCountText : kSeat2CardCountText);
    if (text) text->setString(std::to_string(n));
    if (Node* one = badge->getChildByName(kLastOneBadge)) one->setVisible(n == 1);
    if (Node* two = badge->getChildByName(kLastTwoBadge)) two->setVisible(n == 2);
}

}  // namespace

void Person::paintPoker(Node* layer, int state, bool faceUp) const {
    if (!layer || !pokers) return;
    const table_layout::View v = table_layout::currentView();
    const std::vector<int>& hand = *pokers;
    const int n = static_cast<int>(hand.size());
    if (position == 0) {
        for (int i = 0; i < n; ++i) {
            auto card = card_sprites::make(hand[i]);
            card->setScale(table_layout::kHandScale);
            layer->addChild(card, 0, kHandCard + i);
            const Vec2 target = table_layout::handCard(v, i, n);
            if (state == GameMain::STATE_DEALING) {
                // The cards fan out from the left end: the first at once, the last after about 0.8 s.
                card->setPosition(table_layout::handDealStart(v, n));
                card->runAction(Sequence::create(DelayTime::create(0.5), MoveTo::create(i * 0.05, target)));
            } else {
                card->setPosition(target);
            }
        }
        return;
    }
    // Once the round is over the hand shows face up; its count still follows it (the winner's stack goes).
    if (state > 0 || faceUp) {
        for (int i = 0; i < n; ++i) {
            auto card = card_sprites::make(hand[i]);
            card->setScale(table_layout::kOpenHandScale);
            card->setPosition(table_layout::openHandCard(v, position, i, n));
            layer->addChild(card, 0);
        }
    }
    showCount(layer, position, n);
}

void Card::paint(Node* layer, bool animate) const {
    if (!layer) return;
    const table_layout::View v = table_layout::currentView();
    const int n = static_cast<int>(pokes.size());
    for (int i = 0; i < n; ++i) {
        auto card = card_sprites::make(pokes[i]);
        layer->addChild(card, 0);
        const Vec2 target = table_layout::playedCard(v, owner, i, n);
        if (owner == 0 || !animate) {
            card->setPosition(target);
            card->setScale(table_layout::kPlayedScale);
            continue;
        }
        card->setPosition(table_layout::playedCardOrigin(v, owner));
        card->setScale(0);
        card->runAction(Spawn::create(ScaleTo::create(0.3, table_layout::kPlayedScale), MoveTo::create(0.3, target)));
    }
}

}  // namespace tolvane::game
