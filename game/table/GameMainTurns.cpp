// The turn cycle: the next seat, the start of a turn, passes with the
// free-lead reset, and the 20-second turn clock with its timeout.
#include <cstdio>

#include "AIUtil.h"
#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Clock.h"
#include "journal/RoundJournal.h"
#include "services/OrvoTools.h"
#include "table/GameMain.h"
#include "table/TableLayout.h"
#include "table/TableNodes.h"
#include "ui/CToast.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/LoadingBar.h"
#include "widgets/Sprite.h"

using namespace tolvane;
using namespace table_nodes;

namespace {

// The clock ticks audibly and pulses from this many seconds down.
constexpr int kHurrySeconds = 5;
constexpr float kNoBigCardSec = 3;

}  // namespace

void GameMain::nextPerson() {
    if (gameState == STATE_PLAYING) ++turnCount;
    for (const auto& hand : handPokers) {
        if (hand.empty()) {
            gameOver();
            return;
        }
    }
    nowPerson = (nowPerson + 1) % 3;
    toPerson(nowPerson);
}

void GameMain::toPerson(int seat) {
    clockTime = kTurnSeconds;
    if (gameState < 0) {
        if (dzDecided) {
            gameState = STATE_PLAYING;
            displayPersonPoker();
        } else if (!canBid[seat]) {
            nextPerson();
            return;
        }
    } else {
        // The cards a seat showed in the previous trick go when its turn comes round again.
        if (Node* label = getChildByTag(kPassLabel + seat)) label->setVisible(false);
        if (Node* played = getChildByTag(kPlayedCards + nowPerson)) played->removeAllChildren();
    }
    if (nowPerson != 0) {
        if (Node* panel = buttonPanel()) panel->removeAllChildren();
        schedulePersonAI(nowPerson);
        return;
    }
    if (gameState < 0) {
        disPlayDZButton(dzScore);
    } else {
        displayButton();
        if (persons[0].noBigCard(lastCard)) {
            const table_layout::View v = table_layout::currentView();
            const Vec2 at = table_layout::noBigCardHint(v);
            auto hint = CToast::create();
            addChild(hint, 3);
            hint->showImage("no_big_card.png", at.x, at.y, kNoBigCardSec);
        }
    }
    notifyHumanTurn();
}

void GameMain::schedulePersonAI(int seat) {
    if (seat == 1) {
        schedule(
            "PersonAI1", [this](float dt) { PersonAI1(dt); }, 3.0f);
    } else {
        schedule(
            "PersonAI2", [this](float dt) { PersonAI2(dt); }, 3.0f);
    }
}

void GameMain::buyao() {
    if (passAnim2Flag) {
        passAnim2Flag = false;
        playAvatar(2, "buchu");
    }
    if (passAnim1Flag) {
        passAnim1Flag = false;
        playAvatar(1, "buchu");
    }
    AudioUtil::soundBuYao(persons[nowPerson].sex);
    if (auto* label = dynamic_cast<Sprite*>(getChildByTag(kPassLabel + nowPerson))) {
        label->setTexture("text_buchu.png");
        label->setVisible(true);
    }
    persons[nowPerson].playedCard.pokes.clear();
    RoundJournal::pass(nowPerson, passSource);
    passSource = "button";
    nextPerson();
    if (lastCard && lastCard->owner == nowPerson) {
        // Both others passed: the seat that made the last combination leads freely.
        turnCount = 0;
        scheduleOnceOn("hideTag", &GameMain::hideTag, 1.0f);
        lastCard = nullptr;
        persons[nowPerson].playedCard.pokes.clear();
        if (nowPerson == 0 && gameState == STATE_PLAYING) {
            // nextPerson drew the bar while turnCount was still counting the trick.
            if (Button* pass = barButton(kPassButton)) pass->setEnabled(false);
            setChuPaiState(selected);
        }
    }
}

void GameMain::onTouchBuChuAction(Widget*) {
    passSource = "button";
    buyao();
    displayPersonPoker(0);
}

void GameMain::hideTag(float) {
    unschedule("hideTag");
    for (int seat = 0; seat < 3; ++seat) {
        if (auto* label = dynamic_cast<Sprite*>(getChildByTag(kPassLabel + seat))) {
            label->setTexture("text_buchu.png");
            label->setVisible(false);
        }
    }
}

void GameMain::updateClock(float) {
    auto* clock = getChildByTag(kClock);
    if (clock) {
        if (auto* number = dynamic_cast<Label*>(clock->getChildByTag(kClockNumber))) {
            number->setString(std::to_string(clockTime));
        }
        clock->setVisible(gameState != STATE_DEALING && gameState != STATE_OVER);
        const table_layout::View v = table_layout::currentView();
        clock->setPosition(table_layout::clockPlace(v, nowPerson));
        if (clockTime > kHurrySeconds) {
            clock->setScale(1);
            clock->stopAllActions();
        } else {
            clock->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1.0f))));
            AudioUtil::playEffect("tick");
        }
    }
    if (--clockTime < 0) {
        clockTime = 0;
        if (clock) clock->setScale(1);
        // A computer seat never times out: it acts 3 seconds into its turn on its own.
        if (nowPerson == 0) humanTimeout();
    }
    refreshStatusBar();
}

void GameMain::refreshStatusBar() {
    if (Node* status = getChildByName(kStatusLayout)) {
        if (auto* time = findByName<Label>(status, kTimeText)) time->setString(getNowTime());
        const int power = OrvoTools::getPower();
        char percent[16];
        std::snprintf(percent, sizeof percent, "%d%%", power);
        if (auto* battery = findByName<Label>(status, kBatteryText)) battery->setString(percent);
        if (auto* bar = findByName<LoadingBar>(status, kBatteryBar)) {
            bar->setVisible(true);
            bar->setPercent(static_cast<float>(power));
        }
    }
}

void GameMain::humanTimeout() {
    if (gameState < 0) {
        showDzScore(0, 0);
        return;
    }
    Card* card = persons[0].chupaiAI(lastCard, dzPerson, persons.data());
    if (!card) {
        passSource = "timeout";
        buyao();
        displayPersonPoker(0);
        return;
    }
    if (dzPerson == 0) ++dzPlayCount;
    const int type = card->getPokeType();
    const int value = card->getValue();
    const int left = static_cast<int>(handPokers[0].size());
    AudioUtil::soundCard(type, value, persons[0].sex, left);
    updateMultiple(type);
    RoundJournal::play(0, card->pokes, type, value, multiple, "timeout");
    lastCard = card;
    displayPersonPoker(0);
    nextPerson();
    soundLast(left, persons[0].sex);
    updateJPQ(jpqOn);
}

std::string GameMain::getNowTime() {
    const LocalTime local = clock::localNow();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
    return text;
}

void GameMain::scheduleOnceOn(const char* key, void (GameMain::*callback)(float), float delaySec) {
    scheduleOnce(
        key, [this, callback](float dt) { (this->*callback)(dt); }, delaySec);
}
