// The human's two bars and every drawing of cards: the hands, the
// combinations on the table and the bottom cards with their reveal.
#include <string>

#include "actions/Actions.h"
#include "base/Log.h"
#include "resources/TextureCache.h"
#include "table/CardSprites.h"
#include "table/GameMain.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Button.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// One button of a bar. The tag is how barButton finds it after the bar is filled, and the action
// is called on the table that filled it.
struct BarButton {
    int tag;
    const char* picture;  // "<picture>.png", "<picture>1.png" pressed, "<picture>2.png" disabled
    void (GameMain::*action)(Widget*);
};

constexpr BarButton kPlayBar[4] = {
    {kPassButton, "buchu", &GameMain::onTouchBuChuAction},
    {kReselectButton, "kaolv", &GameMain::onTouchChongXuanAction},
    {kHintButton, "tishi", &GameMain::onTouchTiShiAction},
    {kPlayButton, "chupai", &GameMain::onTouchChuPaiAction},
};

// The tags run on from kNoBidButton by the size of the bid, and disPlayDZButton counts on this to
// find the buttons for 1 and 2. Keep the order if the bar changes.
constexpr BarButton kBidBar[4] = {
    {kNoBidButton, "bujiao", &GameMain::onTouchZDBuJiaoAction},
    {kNoBidButton + 1, "yifen", &GameMain::onTouchZDScore1Action},
    {kNoBidButton + 2, "2fen", &GameMain::onTouchZDScore2Action},
    {kNoBidButton + 3, "3fen", &GameMain::onTouchZDScore3Action},
};

// The card back is the top-left 52 x 65 of "backbig.png".
const Rect kCardBack{0, 0, 52, 65};

}  // namespace

// Both bars share one panel, so it is emptied first and showing one bar replaces the other.
// Pointers to earlier buttons must not be kept across a call. Slots count from 1 while the array
// counts from 0: slot 1 takes bar[0].
static void fillBar(GameMain& table, Node& panel, const BarButton (&bar)[4]) {
    panel.removeAllChildren();
    for (int slot = 1; slot <= 4; ++slot) {
        const BarButton& def = bar[slot - 1];
        const std::string name = def.picture;
        auto button = Button::create(name + ".png", name + "1.png", name + "2.png");
        table_layout::placeWithView(*button, [slot](Node& node, const table_layout::View& v) {
            node.setPosition(table_layout::barSlot(v, slot));
        });
        // Copied out so that the listener holds the member pointer itself and not a reference to
        // the row.
        const auto action = def.action;
        button->addClickEventListener([&table, action](Widget* sender) { (table.*action)(sender); });
        panel.addChild(button, 0, def.tag);
    }
}

void GameMain::displayButton() {
    Node* panel = buttonPanel();
    if (!panel) return;
    fillBar(*this, *panel, kPlayBar);
    // Before the first turn has been counted there is nothing to pass on.
    if (Button* pass = barButton(kPassButton)) pass->setEnabled(round().turnCount() != 0);
    // The buttons were just made anew, so the two that depend on raised cards are set from the
    // current selection after the fill.
    setChongXuanState(selected);
    setChuPaiState(selected);
}

// Turns off the point bids that do not beat the score so far. A score of 2 disables 1 and 2 and
// leaves no bid and 3; a score of 0 disables nothing.
void GameMain::disPlayDZButton(int score) {
    Node* panel = buttonPanel();
    if (!panel) return;
    fillBar(*this, *panel, kBidBar);
    if (score >= 1) {
        if (Button* one = barButton(kNoBidButton + 1)) one->setEnabled(false);
    }
    if (score >= 2) {
        if (Button* two = barButton(kNoBidButton + 2)) two->setEnabled(false);
    }
}

void GameMain::displayPersonPoker() { redrawTable(true); }

// The bool form leaves the bottom cards alone; the phase decides whether computer hands show.
void GameMain::displayPersonPoker(bool) { redrawTable(false); }

// Empties every seat's layers before painting, since painting adds sprites and would otherwise
// pile them on the old ones. The selection is lost here, so a caller that wants raised cards back
// must copy it first, as layOutRoundAgain does.
void GameMain::redrawTable(bool withBottomCards) {
    for (int seat = 0; seat < 3; ++seat) {
        if (Node* hand = nodes_.hands[seat]) hand->removeAllChildren();
        if (Node* played = nodes_.played[seat]) played->removeAllChildren();
    }
    if (withBottomCards) displayThreePoker();
    for (int seat = 0; seat < 3; ++seat)
        HandView::paintPlayed(nodes_.played[seat], round().person(seat).playedCard, false);
    for (int seat = 0; seat < 3; ++seat) handView(seat).paintPoker(gameState(), round().isShown(seat) || isReplay());
    // The new sprites lie flat, so flags left set would mark cards that no longer look raised.
    selected.fill(false);
    drawHandCursor();
}

// Redraws one seat, which must be 0 to 2 as it indexes the node arrays unchecked. Only seat 0
// clears the selection, because the flags belong to the human's hand. The argument's type picks
// the overload: true redraws the whole table, while 1 redraws seat 1.
void GameMain::displayPersonPoker(int seat) {
    if (seat == 0) selected.fill(false);
    Node* hand = nodes_.hands[seat];
    Node* played = nodes_.played[seat];
    if (hand) hand->removeAllChildren();
    if (played) played->removeAllChildren();
    HandView::paintPlayed(played, round().person(seat).playedCard, true);
    handView(seat).paintPoker(gameState(), round().isShown(seat) || isReplay());
    if (seat == kHumanSeat) drawHandCursor();
}

// A negative gameState lays the three backs out at once. Otherwise the cards turn over and fly to
// the corner, so calling this again in that state plays the reveal again; placeBottomCards gives
// the end result without it.
void GameMain::displayThreePoker() {
    const table_layout::View v = table_layout::currentView();
    if (gameState() < 0) {
        const SpriteFrame back = subFrame(TextureCache::shared().wholeFrame("backbig.png"), kCardBack);
        for (int k = 0; k < 3; ++k) {
            auto* card = nodes_.bottomCards[k];
            if (!card) continue;
            // A reveal still running from before would go on to turn this back over and carry it
            // away.
            card->stopAllActions();
            card->setPosition(table_layout::bottomCardBack(v, k));
            card->setSpriteFrame(back);
            card->setScale(1.5f);
        }
        return;
    }
    log("后3张");
    auto reveal = [this] {
        for (int k = 0; k < 3; ++k) {
            auto* card = nodes_.bottomCards[k];
            if (!card) continue;
            // The callback runs half a second later, so it carries the card's code with it and
            // does not ask the round again.
            const int code = round().bottomCards()[k];
            // The back narrows to a line, then the face shows.
            card->runAction(Sequence::create(ScaleTo::create(0.5, 0.0f, 1.5f),
                                             CallFunc::createWithNode([code](Node* node) {
                                                 // The picture is changed at zero width, which hides
                                                 // both the swap and the jump from the back's scale
                                                 // of 1.5 to the face's 0.45.
                                                 if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                                                     sprite->setSpriteFrame(card_sprites::frameName(code));
                                                 }
                                                 node->setScale(0.45f);
                                             }),
                                             ScaleTo::create(0.5, 0.45f)));
        }
    };
    auto moveAway = [this, v] {
        for (int k = 0; k < 3; ++k) {
            Node* card = nodes_.bottomCards[k];
            if (!card) continue;
            // Both steps are started at the same moment, so the delay is what keeps them apart.
            // The turn takes 1.0 s; the cards leave at 1.6, 1.8 and 2.0 s, and the last arrives at
            // 2.5 s. A delay under 1.0 s would have two actions scaling one card.
            card->runAction(Sequence::create(DelayTime::create(1.6 + 0.2 * k),
                                             Spawn::create(MoveTo::create(0.5, table_layout::bottomCardCorner(v, k)),
                                                           ScaleTo::create(0.5, table_layout::kBottomCornerScale))));
        }
    };
    runAction(Sequence::create(CallFunc::create(reveal), CallFunc::create(moveAway)));
}

// Draws the round as it stands now, with everything at its resting place and no animation played
// again.
void GameMain::layOutRoundAgain() {
    // Before the first deal (the daily wheel or the low-balance notice stands in for a round) there is
    // no round to draw; the bottom cards lie where they were made, by their own placement.
    const auto& hands = round().hands();
    if (hands[0].empty() && hands[1].empty() && hands[2].empty()) return;
    // The flags of a raised selection name the hand's sprites only while the hand takes touches (not in
    // the moment between the human's play and the hand's redraw).
    const std::array<bool, kMaxHandSize> raised = selected;
    const bool keepRaised = handTouchable && round().phase() == Phase::Playing;
    // The bottom cards are left out because the full redraw would play their reveal again;
    // placeBottomCards sets them below.
    redrawTable(false);
    const int seat = round().seatToAct();
    // A seat's cards of the last trick go when its turn comes round (toPerson).
    if (round().phase() == Phase::Playing) {
        if (Node* played = nodes_.played[seat]) played->removeAllChildren();
    }
    if (keepRaised) {
        // The redraw cleared the flags, so the copy goes back and the matching sprites are raised
        // to agree with it.
        selected = raised;
        for (int i = 0; i < kMaxHandSize; ++i)
            if (selected[i]) card_sprites::placeHandCard(nodes_.hands[0], i, true, 0);
    }
    placeBottomCards();
    const table_layout::View v = table_layout::currentView();
    // An announcement cut short would leave the crown part-way: 0.13 s in, it is only at scale
    // 0.7. Its actions are stopped and the end values set by hand. The landlord is asked for only
    // once decided.
    if (Node* crown = getChildByName(kCrown); crown && round().isLandlordDecided()) {
        crown->stopAllActions();
        crown->setScale(1);
        crown->setOpacity(255);
        crown->setPosition(table_layout::crownTarget(v, round().landlord()));
    }
    if (Node* clock = nodes_.clock) clock->setPosition(table_layout::clockPlace(v, seat));
}

void GameMain::placeBottomCards() {
    if (gameState() < 0) {
        displayThreePoker();
        return;
    }
    const table_layout::View v = table_layout::currentView();
    for (int k = 0; k < 3; ++k) {
        auto* card = nodes_.bottomCards[k];
        if (!card) continue;
        // Without this a reveal or flight still under way would change the card's scale and place
        // after they are set here.
        card->stopAllActions();
        card->setSpriteFrame(card_sprites::frameName(round().bottomCards()[k]));
        card->setPosition(table_layout::bottomCardCorner(v, k));
        card->setScale(table_layout::kBottomCornerScale);
    }
}

// Null for the human's seat, which has no such picture, and while the seats' layout is absent.
// Each computer seat has two sprites; the tag "nv" picks the woman's and any other tag the man's.
Sprite* GameMain::avatarOf(int seat) const {
    Node* seats = nodes_.seats;
    if (!seats || (seat != 1 && seat != 2)) return nullptr;
    const std::string& tag = round().avatar(seat);
    const char* name = seat == 1 ? (tag == "nv" ? kSeat1AvatarWoman : kSeat1AvatarMan)
                                 : (tag == "nv" ? kSeat2AvatarWoman : kSeat2AvatarMan);
    return findByName<Sprite>(seats, name);
}

void GameMain::showAvatarsAtRest() {
    for (int seat : {kLeftSeat, kRightSeat}) {
        Sprite* avatar = avatarOf(seat);
        // Every gesture opens on the rest pose: the deal's first frame is it.
        const auto deal = AnimationCache::shared().find(round().avatar(seat) + "fapai");
        // If the deal's animation is not found or has no frames, the avatar keeps the picture it
        // has.
        if (avatar && deal && !deal->frames.empty()) avatar->setSpriteFrame(deal->frames.front());
    }
}

// The animation's name is the seat's tag followed by the gesture: "nv" and "fapai" give "nvfapai".
// A seat without an avatar is passed over.
void GameMain::playAvatar(int seat, const char* gesture) {
    Sprite* avatar = avatarOf(seat);
    if (!avatar) return;
    const std::string& tag = round().avatar(seat);
    avatar->runAction(Animate::create(tag + gesture));
}

}  // namespace tolvane::game
