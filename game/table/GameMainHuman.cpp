// The human's touches on the hand (tap and drag), the play and re-select
// buttons and the state of both.
#include "AIUtil.h"
#include "audio/AudioUtil.h"
#include "journal/RoundJournal.h"
#include "table/CardSprites.h"
#include "table/GameMain.h"
#include "table/TableLayout.h"
#include "table/TableNodes.h"
#include "widgets/Button.h"

using namespace tolvane;
using namespace table_nodes;

namespace {

const Color3B kTouched{100, 100, 100};
const Color3B kUntouched{255, 255, 255};

}  // namespace

bool GameMain::onTouchBegan(const Touch& touch) {
    const table_layout::View v = table_layout::currentView();
    const int index = table_layout::handIndexAt(v, static_cast<int>(handPokers[0].size()), touch.location);
    if (gameState == STATE_PLAYING && handTouchable && index >= 0) {
        AudioUtil::soundControl(0);
        if (Node* card = card_sprites::handCard(getChildByTag(kHand), index)) card->setColor(kTouched);
        touchIndex = index;
        return true;
    }
    touchIndex = -1;
    return true;
}

void GameMain::onTouchMoved(const Touch& touch) {
    if (gameState != STATE_PLAYING || !handTouchable || touchIndex == -1) return;
    const table_layout::View v = table_layout::currentView();
    const int index = table_layout::handIndexAt(v, static_cast<int>(handPokers[0].size()), touch.location);
    if (index < 0) return;
    Node* hand = getChildByTag(kHand);
    for (const int i : dragIndices) {
        if (Node* card = card_sprites::handCard(hand, i)) card->setColor(kUntouched);
    }
    dragIndices.clear();
    for (int i = std::min(touchIndex, index); i <= std::max(touchIndex, index); ++i) {
        dragIndices.push_back(i);
        if (Node* card = card_sprites::handCard(hand, i)) card->setColor(kTouched);
    }
}

void GameMain::onTouchEnded(const Touch& touch) {
    const table_layout::View v = table_layout::currentView();
    if (table_layout::isOnAvatar(v, touch.location)) return;
    if (gameState != STATE_PLAYING || !handTouchable) return;
    Node* hand = getChildByTag(kHand);
    const std::vector<int>& cards = handPokers[0];
    if (dragIndices.size() >= 2) {
        std::vector<int> dragged;
        for (const int i : dragIndices) {
            if (i < static_cast<int>(cards.size())) dragged.push_back(cards[i]);
        }
        if (persons[0].tiShiAI2(hand, selected, lastCard, dzPerson, dragged)) {
            setChongXuanState(selected);
            setChuPaiState(selected);
        }
    } else {
        const int index = table_layout::handIndexAt(v, static_cast<int>(cards.size()), touch.location);
        if (index >= 0) {
            selected[index] = !selected[index];
            card_sprites::placeHandCard(hand, index, selected[index], 0.1);
            if (selected[index]) persons[0].tiShiPoker(hand, selected, lastCard);
            // A tap during another seat's turn raises the card but leaves the buttons for the human's turn.
            if (nowPerson == 0) {
                setChongXuanState(selected);
                setChuPaiState(selected);
            }
        }
    }
    if (hand) {
        for (const auto& card : hand->children()) card->setColor(kUntouched);
    }
    dragIndices.clear();
}

void GameMain::onTouchChuPaiAction(Widget*) {
    Card* card = persons[0].chupai(lastCard, selected, getChildByTag(kHand));
    if (!card) return;
    if (dzPerson == 0) ++dzPlayCount;
    humanPlayedFlag = true;
    const int type = card->getPokeType();
    const int value = card->getValue();
    const int left = static_cast<int>(handPokers[0].size());
    AudioUtil::soundCard(type, value, persons[0].sex, left);
    cardAnim(type);
    updateMultiple(type);
    RoundJournal::play(0, card->pokes, type, value, multiple, "button");
    lastBombFlag = type == TYPE_BOMB;
    lastThreeOneFlag = false;
    bigCardFlag = false;
    lastCard = card;
    // The hand's indices no longer match its sprites until the redraw.
    handTouchable = false;
    scheduleOnceOn("updatePoker", &GameMain::updatePoker, 0.3f);
    nextPerson();
    soundLast(left, persons[0].sex);
    updateJPQ(jpqOn);
    if ((left == 1 || left == 2) && !rapidMusicFlag) {
        AudioUtil::playMusic("game_bg_rapid", false);
        rapidMusicFlag = true;
    }
}

void GameMain::onTouchChongXuanAction(Widget* sender) {
    persons[0].chongChu(getChildByTag(kHand), selected);
    if (sender) sender->setEnabled(false);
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
    if (Button* button = barButton(kPlayButton)) button->setEnabled(persons[0].enableChupai(lastCard, selection));
}

void GameMain::updatePoker(float) {
    unschedule("updatePoker");
    handTouchable = true;
    displayPersonPoker(0);
}

void GameMain::onTouchTiShiAction(Widget*) {
    if (persons[0].tiShiAI(getChildByTag(kHand), selected, lastCard, dzPerson)) {
        setChongXuanState(selected);
        setChuPaiState(selected);
        return;
    }
    passSource = "hint";
    buyao();
    displayPersonPoker(0);
}
