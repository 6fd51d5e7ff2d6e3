// The human's touches on the hand (tap and drag), the play and re-select
// buttons and the state of both.
#include "AIUtil.h"
#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "table/CardSprites.h"
#include "table/GameMain.h"
#include "ui/StringUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/Toast.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

const Color3B kTouched{100, 100, 100};
// The colour onTouchEnded gives back to each card.
const Color3B kUntouched{255, 255, 255};
// The label's name under the hint button, by which showHintThinking finds and removes it.
constexpr const char* kHintThinking = "HintThinking";
constexpr const char* kMasterPasses = "toast_master_passes";

}  // namespace

bool GameMain::onTouchBegan(const Touch& touch) {
    const table_layout::View v = table_layout::currentView();
    // The selection is passed along because raised cards stand in a different place. A negative
    // index means that no card was hit.
    const int index = table_layout::handIndexAt(v, static_cast<int>(round().hand(kHumanSeat).size()), touch.location,
                                                selected.data());
    if (round().phase() == Phase::Playing && handTouchable && index >= 0) {
        // The mouse takes the hand over from the keyboard: its cursor goes until a key wants it again.
        if (handCursorShown) {
            // Cleared before the call, because drawHandCursor reads it to decide whether to draw a
            // new cursor or only remove the old one.
            handCursorShown = false;
            drawHandCursor();
        }
        AudioUtil::soundControl(0);
        if (Node* card = card_sprites::handCard(nodes_.hands[0], index)) card->setColor(kTouched);
        touchIndex = index;
        return true;
    }
    // With -1, onTouchMoved ignores the rest of this touch, so a drag has to start on a card.
    touchIndex = -1;
    return true;
}

void GameMain::onTouchMoved(const Touch& touch) {
    if (round().phase() != Phase::Playing || !handTouchable || touchIndex == -1) return;
    const table_layout::View v = table_layout::currentView();
    const int index = table_layout::handIndexAt(v, static_cast<int>(round().hand(kHumanSeat).size()), touch.location,
                                                selected.data());
    // Off the hand, the last marked range stays as it was.
    if (index < 0) return;
    Node* hand = nodes_.hands[0];
    for (const int i : dragIndices) {
        if (Node* card = card_sprites::handCard(hand, i)) card->setColor(kUntouched);
    }
    dragIndices.clear();
    // The range runs from the first card touched to the present one, in either direction. Starting
    // at 7, a move to 4 marks 4 to 7; going back to 6 leaves 6 and 7, the others having been
    // cleared above.
    for (int i = std::min(touchIndex, index); i <= std::max(touchIndex, index); ++i) {
        dragIndices.push_back(i);
        if (Node* card = card_sprites::handCard(hand, i)) card->setColor(kTouched);
    }
}

void GameMain::onTouchEnded(const Touch& touch) {
    const table_layout::View v = table_layout::currentView();
    if (table_layout::isOnAvatar(v, touch.location)) return;
    if (round().phase() != Phase::Playing || !handTouchable) return;
    Node* hand = nodes_.hands[0];
    const HandView human = handView(kHumanSeat);
    const std::vector<int>& cards = round().hand(kHumanSeat);
    // A range of one card still counts as a tap, so a slight movement does not turn a tap into a
    // drag.
    if (dragIndices.size() >= 2) {
        std::vector<int> dragged;
        for (const int i : dragIndices) {
            // The hand may have become shorter since the index was noted, for instance if the
            // clock played for the human during the drag.
            if (i < static_cast<int>(cards.size())) dragged.push_back(cards[i]);
        }
        if (human.tiShiAI2(selected, round().trick(), dragged)) {
            setChongXuanState(selected);
            setChuPaiState(selected);
        }
    } else {
        const int index = table_layout::handIndexAt(v, static_cast<int>(cards.size()), touch.location, selected.data());
        // A tap turns over the card under the point of release: a raised card goes down, a lowered
        // one goes up.
        if (index >= 0) setCardRaised(index, !selected[index]);
    }
    if (hand) {
        // Covers the whole hand, since a plain tap darkens a card that dragIndices does not list.
        for (const auto& card : hand->children()) card->setColor(kUntouched);
    }
    dragIndices.clear();
}

void GameMain::setCardRaised(int index, bool raised) {
    // An index outside the hand, or a card already in the wanted state, changes nothing.
    if (index < 0 || index >= static_cast<int>(round().hand(kHumanSeat).size()) || selected[index] == raised) return;
    const HandView human = handView(kHumanSeat);
    selected[index] = raised;
    card_sprites::placeHandCard(nodes_.hands[0], index, raised, 0.1);
    // Runs before the buttons are updated, so they are judged by the selection as it stands
    // afterwards.
    if (raised) human.tiShiPoker(selected, round().trick());
    // A card raised during another seat's turn leaves the buttons for the human's turn.
    if (round().seatToAct() == kHumanSeat) {
        setChongXuanState(selected);
        setChuPaiState(selected);
    }
}

// Draws nothing itself; the table changes when the session reports the play.
void GameMain::onTouchChuPaiAction(Widget*) { handView(kHumanSeat).chupai(*session_, selected); }

void GameMain::onTouchChongXuanAction(Widget* sender) {
    handView(kHumanSeat).chongChu(selected);
    if (sender) sender->setEnabled(false);
    // Lowering the cards changes what may be played, so the play button has to be judged again.
    setChuPaiState(selected);
}

void GameMain::setChongXuanState(const std::array<bool, kMaxHandSize>& selection) {
    Button* button = barButton(kReselectButton);
    if (!button) return;
    bool any = false;
    for (const bool raised : selection) any = any || raised;
    button->setEnabled(any);
}

void GameMain::setChuPaiState(const std::array<bool, kMaxHandSize>& selection) {
    if (Button* button = barButton(kPlayButton)) {
        button->setEnabled(handView(kHumanSeat).enableChupai(*session_, selection));
    }
}

// The delayed end of a play made with the button: touches are allowed again and the human's hand
// is redrawn.
void GameMain::updatePoker(float) {
    unschedule("updatePoker");
    handTouchable = true;
    displayPersonPoker(0);
}

void GameMain::onTouchTiShiAction(Widget*) {
    // The first press of a turn asks the master when the player chose its hints; the later ones go
    // through the hint's own suggestions.
    if (hintsByMaster() && session_->askMasterHint()) {
        showHintThinking(true);
        return;
    }
    // Reached when the master is not wanted or not available. If no suggestion is found either,
    // the press counts as a pass.
    if (handView(kHumanSeat).tiShiAI(selected, round().trick())) {
        setChongXuanState(selected);
        setChuPaiState(selected);
        return;
    }
    buyao(PassSource::Hint);
}

// The answer to askMasterHint, arriving after the press has returned. Advice to pass only lowers
// the cards and shows a message; the human still has to pass.
void GameMain::hintFound(const ComputerMove& move) {
    showHintThinking(false);
    if (move.kind == ComputerMove::Kind::Pass) {
        handView(kHumanSeat).chongChu(selected);
        Toast::showOrDismiss(*this, StringUtil::getString(kMasterPasses).c_str());
    } else {
        handView(kHumanSeat).raiseOnly(selected, move.cards);
    }
    setChongXuanState(selected);
    setChuPaiState(selected);
}

void GameMain::showHintThinking(bool thinking) {
    Button* hint = barButton(kHintButton);
    // The bar may have gone by the time the answer arrives, and then there is nothing to restore.
    if (!hint) return;
    hint->setEnabled(!thinking);
    // Removed whether thinking starts or ends, so there is never more than one label.
    hint->removeChildByName(kHintThinking);
    if (!thinking) return;
    LabelDef def;
    def.text = StringUtil::getString("hint_thinking");
    def.font = "fonts/DFPYuanW9-GB.TTF";
    def.fontSize = 20;
    def.color = {255, 248, 220};
    auto label = Label::create(def);
    label->setPosition(hint->contentSize().width / 2, hint->contentSize().height + 14);
    // Pulses once a second between opacity 90 and 255 until the label is removed.
    label->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5, 90), FadeTo::create(0.5, 255))));
    hint->addChild(std::move(label), 1, kHintThinking);
}

}  // namespace tolvane::game
