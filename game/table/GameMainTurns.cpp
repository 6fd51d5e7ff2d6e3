// The start of a turn, the human's pass, and the 20-second turn clock, whose
// seconds the round counts (the table ticks it, so pausing the table stops it).
#include <array>
#include <cstdio>

#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Clock.h"
#include "services/OrvoTools.h"
#include "table/GameMain.h"
#include "ui/CToast.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/LoadingBar.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// The clock ticks audibly and pulses from this many seconds down.
constexpr int kHurrySeconds = 5;
constexpr float kNoBigCardSec = 3;
// A computer seat acts this long after its turn starts.
constexpr float kComputerDelaySec = 3.0f;

}  // namespace

void GameMain::toPerson(int seat, bool playBegins) {
    if (round_.phase() == Phase::Playing && !playBegins) {
        // The cards a seat showed in the previous trick go when its turn comes round again.
        if (Node* label = nodes_.passLabels[seat]) label->setVisible(false);
        if (Node* played = nodes_.played[seat]) played->removeAllChildren();
    }
    if (seat != kHumanSeat) {
        if (Node* panel = buttonPanel()) panel->removeAllChildren();
        startExpertTurn(seat);
        schedulePersonAI(seat, kComputerDelaySec);
        return;
    }
    if (round_.phase() == Phase::Bidding) {
        disPlayDZButton(round_.score());
    } else {
        displayButton();
        if (round_.person(kHumanSeat).noBigCard(round_.trick())) {
            const table_layout::View v = table_layout::currentView();
            const Vec2 at = table_layout::noBigCardHint(v);
            auto hint = CToast::create();
            addChild(hint, 3);
            hint->showImage("no_big_card.png", at.x, at.y, kNoBigCardSec);
        }
    }
    notifyHumanTurn();
}

void GameMain::schedulePersonAI(int seat, float delaySec) {
    if (seat == kRightSeat) {
        schedule(
            "PersonAI1", [this](float dt) { PersonAI1(dt); }, delaySec);
    } else {
        schedule(
            "PersonAI2", [this](float dt) { PersonAI2(dt); }, delaySec);
    }
}

void GameMain::buyao(PassSource source) { react(round_.pass(round_.seatToAct(), source)); }

void GameMain::onTouchBuChuAction(Widget*) { buyao(PassSource::Button); }

void GameMain::hideTag(float) {
    unschedule("hideTag");
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (auto* label = nodes_.passLabels[seat]) {
            label->setTexture("text_buchu.png");
            label->setVisible(false);
        }
    }
}

void GameMain::updateClock(float) {
    auto* clock = nodes_.clock;
    if (clock) {
        if (nodes_.clockNumber) nodes_.clockNumber->setString(std::to_string(round_.clockSeconds()));
        clock->setVisible(round_.phase() != Phase::Dealing && round_.phase() != Phase::Over);
        // The seat to act shows no combination: its last one went when its turn came.
        std::array<int, kSeatCount> shown{};
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (seat != round_.seatToAct()) shown[seat] = static_cast<int>(round_.person(seat).playedCard.pokes.size());
        }
        clock->setPosition(table_layout::clockPlace(table_layout::currentView(), round_.seatToAct(), shown));
        if (round_.clockSeconds() > kHurrySeconds) {
            clock->setScale(1);
            clock->stopAllActions();
        } else {
            clock->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1.0f))));
            AudioUtil::playEffect("tick");
        }
    }
    react(round_.tick());
    refreshStatusBar();
}

void GameMain::refreshStatusBar() {
    if (nodes_.timeText) nodes_.timeText->setString(getNowTime());
    const int power = OrvoTools::getPower();
    char percent[16];
    std::snprintf(percent, sizeof percent, "%d%%", power);
    if (nodes_.batteryText) nodes_.batteryText->setString(percent);
    if (nodes_.batteryBar) {
        nodes_.batteryBar->setVisible(true);
        nodes_.batteryBar->setPercent(static_cast<float>(power));
    }
}

void GameMain::humanTimeout() {
    if (round_.seatToAct() != kHumanSeat) return;
    while (round_.clockSeconds() > 0) round_.tick();
    react(round_.tick());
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

}  // namespace tolvane::game
