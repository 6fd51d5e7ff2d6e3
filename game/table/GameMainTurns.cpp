// The start of a turn as the table shows it, the human's pass, the face of
// the turn clock (the session counts its seconds), and hosting's
// banner.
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

}  // namespace

void GameMain::toPerson(int seat, bool playBegins) {
    if (round().phase() == Phase::Playing && !playBegins) {
        // The cards a seat showed in the previous trick go when its turn comes round again.
        if (Node* label = nodes_.passLabels[seat]) label->setVisible(false);
        if (Node* played = nodes_.played[seat]) played->removeAllChildren();
    }
    showHosting();
    if (seat != kHumanSeat || session_->isHosting() || isReplay()) {
        if (Node* panel = buttonPanel()) panel->removeAllChildren();
    } else {
        showHumanBar();
    }
    if (seat == kHumanSeat) notifyHumanTurn();
}

void GameMain::showHumanBar() {
    // The human's label (a bid, a decision, a pass) stands where the bar opens: it goes with the bar.
    if (Node* label = nodes_.passLabels[kHumanSeat]) label->setVisible(false);
    const Decision due = round().decision();
    if (due == Decision::Bid) {
        disPlayDZButton(round().score());
        return;
    }
    if (due != Decision::Play) {
        showDecisionBar(due);
        return;
    }
    displayButton();
    if (round().person(kHumanSeat).noBigCard(round().trick())) {
        const table_layout::View v = table_layout::currentView();
        const Vec2 at = table_layout::noBigCardHint(v);
        auto hint = CToast::create();
        addChild(hint, 3);
        hint->showImage("no_big_card.png", at.x, at.y, kNoBigCardSec);
    }
}

void GameMain::buyao(PassSource source) { session_->humanPasses(source); }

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

void GameMain::clockTicks(int seconds) {
    auto* clock = nodes_.clock;
    if (clock) {
        if (nodes_.clockNumber) nodes_.clockNumber->setString(std::to_string(seconds));
        clock->setVisible(round().turnSeconds() > 0 && round().phase() != Phase::Dealing &&
                          round().phase() != Phase::Over);
        // The seat to act shows no combination: its last one went when its turn came.
        std::array<int, kSeatCount> shown{};
        for (int seat = 0; seat < kSeatCount; ++seat) {
            if (seat != round().seatToAct())
                shown[seat] = static_cast<int>(round().person(seat).playedCard.pokes.size());
        }
        clock->setPosition(table_layout::clockPlace(table_layout::currentView(), round().seatToAct(), shown));
        if (seconds > kHurrySeconds || round().turnSeconds() == 0) {
            clock->setScale(1);
            clock->stopAllActions();
        } else {
            clock->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1.0f))));
            AudioUtil::playEffect("tick");
        }
    }
    refreshStatusBar();
}

void GameMain::refreshStatusBar() {
    if (nodes_.timeText) nodes_.timeText->setString(getNowTime());
    const int power = OrvoTools::getPower();
    char percent[16];
    // "%%" prints one percent sign, so 85 becomes "85%"; 16 bytes hold any 32-bit int with the
    // sign and terminator.
    std::snprintf(percent, sizeof percent, "%d%%", power);
    if (nodes_.batteryText) nodes_.batteryText->setString(percent);
    if (nodes_.batteryBar) {
        nodes_.batteryBar->setVisible(true);
        nodes_.batteryBar->setPercent(static_cast<float>(power));
    }
}

void GameMain::humanTimeout() { session_->runHumanClockOut(); }

std::string GameMain::getNowTime() {
    const LocalTime local = clock::localNow();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
    return text;
}

// key must be the name the callback itself unschedules, as the pokerLast callbacks do.
void GameMain::scheduleOnceOn(const char* key, void (GameMain::*callback)(float), float delaySec) {
    scheduleOnce(
        key, [this, callback](float dt) { (this->*callback)(dt); }, delaySec);
}

}  // namespace tolvane::game
