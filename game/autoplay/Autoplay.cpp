#include "autoplay/Autoplay.h"

#include <algorithm>
#include <array>

#include "ComputerDriver.h"
#include "Deal.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "base/Random.h"
#include "dialogs/DialogSucceed.h"
#include "dialogs/GameLogin.h"
#include "dialogs/LowBalanceNotice.h"
#include "plugins/LocalServices.h"
#include "profile/Allowances.h"
#include "profile/DailyLogin.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "profile/VideoAllowances.h"
#include "scene/Director.h"
#include "start/GameWellcome1.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/ShownScreens.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "widgets/Button.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

constexpr int kTouchId = 0;

// Walks up through the ancestors, since a button that is visible itself may sit under a hidden
// panel.
bool isShown(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return node.isRunning();
}

// Begins and ends at one point with the same touch id, so it reads as a tap and not a drag.
void tapAt(Vec2 world) {
    EventDispatcher& events = Director::shared().eventDispatcher();
    events.touchBegan(kTouchId, world);
    events.touchEnded(kTouchId, world);
}

// Taps the middle of a button, as a player would; false when it cannot take the tap now.
bool tap(Button* button) {
    // The null test lets callers pass in a failed lookup. A true result only means that the touch
    // was sent, not that the button acted on it.
    if (!button || !button->isEnabled() || !isShown(*button)) return false;
    const Size size = button->contentSize();
    tapAt(button->convertToWorldSpace(Vec2{size.width / 2, size.height / 2}));
    return true;
}

}  // namespace

Autoplay::Autoplay(AutoplayDef def) : def_(std::move(def)) {
    // The observer captures this, so the object must stay at its address and the destructor has to
    // clear the observer.
    GameMain::setHumanTurnObserver([this](GameMain& table) { onHumanTurn(table); });
}

Autoplay::~Autoplay() { GameMain::setHumanTurnObserver(nullptr); }

void Autoplay::lookAtRunningScene() {
    Scene* scene = Director::shared().runningScene();
    // A scene still alive under the same address is the same scene.
    if (scene == scene_ && !sceneHandle_.expired()) return;
    scene_ = scene;
    sceneHandle_ = scene ? scene->weak() : std::weak_ptr<Node>();
    // start_ and shownTable_ are plain pointers, valid only while screen_ is alive; poll()
    // therefore tests screen_ before it uses either.
    start_ = runningScreen<GameWellcome1>();
    shownTable_ = start_ ? nullptr : runningScreen<GameMain>();
    screen_ = start_ ? start_->weak() : shownTable_ ? shownTable_->weak() : std::weak_ptr<Node>();
}

void Autoplay::poll() {
    if (finished_ || Director::shared().isInTransition()) return;
    if (answerPresentation()) return;
    lookAtRunningScene();
    if (screen_.expired()) return;
    if (GameWellcome1* start = start_) {
        if (start->startButton() && start->startButton()->isEnabled()) {
            waitForNextVideoIfUsedUp();
            tap(start->startButton());
        }
        return;
    }
    GameMain* table = shownTable_;
    if (!table || !table->isRunning()) return;
    if (table_.lock().get() != table) table_ = table->weak();
    if (answerLogin()) return;
    if (answerDialog(*table)) return;
    if (low_balance::isShownOn(*table)) answerLowBalance(*table);
}

bool Autoplay::answerPresentation() {
    const Presentation shown = currentPresentation();
    switch (shown.kind) {
        case Presentation::Kind::None: return false;
        case Presentation::Kind::ReviewPrompt: tap(shown.later); break;
        case Presentation::Kind::RewardedClip:
            // Watched to its end, as a player who wants the coins does (in a window the clip plays in real time).
            if (!shown.playing) tap(shown.close);
            break;
        case Presentation::Kind::Interstitial:
        case Presentation::Kind::Leaderboard: tap(shown.close); break;
    }
    return true;
}

bool Autoplay::answerLogin() {
    GameLogin* login = GameLogin::shown();
    if (!login || !login->isRunning()) return false;
    switch (login->state()) {
        case GameLogin::State::Offered: tap(login->spinButton()); break;
        case GameLogin::State::Spun: tap(login->collectButton()); break;
        case GameLogin::State::Collected: tap(login->closeButton()); break;
        case GameLogin::State::Spinning:
        case GameLogin::State::Paying: break;
    }
    return true;
}

bool Autoplay::answerDialog(GameMain& table) {
    DialogSucceed* dialog = table.resultDialog();
    if (!dialog || !dialog->isRunning()) return false;
    if (low_balance::isShownOn(*dialog)) return answerLowBalance(*dialog);
    if (!dialog->isSettled()) return true;
    if (countedDialog_.lock().get() != dialog) {
        countedDialog_ = dialog->weak();
        if (++settled_ >= def_.rounds) {
            finished_ = true;
            return true;
        }
    }
    Node* layout = dialog->getChildByName("GameOver");
    if (!layout) layout = dialog->getChildByName("GameSuccess");
    if (!layout) return true;
    if (DailyLogin::isDue(DayClock::now())) {
        // A new day's wheel is offered at the table's entry: back to the start screen and in again.
        tap(findByName<Button>(layout, "Button_1"));
        return true;
    }
    waitForNextVideoIfUsedUp();
    tap(findByName<Button>(layout, "Button_1_0"));
    return true;
}

bool Autoplay::answerLowBalance(Node& owner) {
    Node* panel = low_balance::panelOn(owner);
    if (!panel || owner.getChildByName(kVideoShield)) return true;
    const bool usedUp = LowBalanceVideos::isUsedUp();
    if (usedUp && dynamic_cast<DialogSucceed*>(&owner)) {
        // Closed, the dialog's notice opens again on continue, after the clock has moved on.
        tap(findByName<Button>(panel, "Button_3"));
        return true;
    }
    tap(findByName<Button>(panel, "Button_2"));
    return true;
}

void Autoplay::waitForNextVideoIfUsedUp() {
    const int coins = UserData1::shared()->coin();
    if (coins >= allowances::kMinimumCoins || !def_.jumpClock) return;
    const int64_t now = DayClock::now();
    const int needed = (allowances::kMinimumCoins - coins + allowances::kVideoCoins - 1) / allowances::kVideoCoins;
    if (LowBalanceVideos::leftAt(now) >= needed) return;
    // The notice resets the day's count when it opens more than a day after the last reward.
    const auto stamp = static_cast<int64_t>(sharedStore().getDouble(keys::threeVideoStamp, 0));
    def_.jumpClock(stamp + DayClock::kDaySeconds + 1 - now);
}

void Autoplay::onHumanTurn(GameMain& table) {
    if (table.round().isOver()) return;
    if (def_.human == AutoplayDef::Human::Hosting) {
        // Pressed once, at the human's first turn of a table; hosting plays every round from then on.
        if (!table.session().isHosting()) tap(dynamic_cast<Button*>(table.getChildByTag(kHostingButton)));
        return;
    }
    const Decision due = table.round().decision();
    if (def_.human == AutoplayDef::Human::Timeout) {
        table.humanTimeout();
    } else if (due == Decision::Bid) {
        bidByButtons(table);
    } else if (due == Decision::Play) {
        playByButtons(table);
    } else {
        decideByButtons(table);
    }
}

void Autoplay::decideByButtons(GameMain& table) {
    // The yes or no the computer logic would give for the human's hand, through its button.
    const bool yes = standardDecision(table.round(), kHumanSeat);
    Node* panel = table.getChildByTag(kButtonPanel);
    auto* button = panel ? dynamic_cast<Button*>(panel->getChildByTag(yes ? kYesButton : kNoButton)) : nullptr;
    if (!tap(button)) table.humanTimeout();
}

void Autoplay::bidByButtons(GameMain& table) {
    Node* panel = table.getChildByTag(kButtonPanel);
    if (!panel) return;
    std::vector<Button*> choices;
    // The bid buttons carry consecutive tags from kNoBidButton on, so the bid is also the tag
    // offset.
    for (int bid = 0; bid <= 3; ++bid) {
        auto* button = dynamic_cast<Button*>(panel->getChildByTag(kNoBidButton + bid));
        if (button && button->isEnabled()) choices.push_back(button);
    }
    if (choices.empty()) return;
    tap(choices[static_cast<std::size_t>(random::next()) % choices.size()]);
}

void Autoplay::playByButtons(GameMain& table) {
    // The computer logic's choice for seat 0, as the clock would play it.
    const std::vector<int> choice = table.round().timeoutChoice();
    Node* panel = table.getChildByTag(kButtonPanel);
    auto button = [panel](int tag) { return panel ? dynamic_cast<Button*>(panel->getChildByTag(tag)) : nullptr; };
    if (choice.empty()) {
        // An empty choice means passing; if the pass button is absent or cannot be tapped, the
        // timeout path takes the turn.
        if (!tap(button(kPassButton))) table.humanTimeout();
        return;
    }
    const std::vector<int>& hand = table.round().hand(0);
    const table_layout::View v = table_layout::currentView();
    const int n = static_cast<int>(hand.size());
    auto tapCard = [&](int index) {
        // A raised card is tapped where it rests too: its lower part stays under the point.
        tapAt(table_layout::handCardTapPoint(v, index, n));
    };
    auto chosen = [&](int code) { return std::find(choice.begin(), choice.end(), code) != choice.end(); };
    // selected is read afresh before each tap because a tap may raise other cards too. If tapping
    // card 2 also raises card 3, card 3 is skipped here; a second tap would lower it.
    for (int i = 0; i < n; ++i) {
        if (chosen(hand[i]) && !table.selected[i]) tapCard(i);
    }
    // Tap completion may have raised more than the choice; tap those down again.
    for (int i = 0; i < n; ++i) {
        if (!chosen(hand[i]) && table.selected[i]) tapCard(i);
    }
    if (!tap(button(kPlayButton))) {
        log("autoplay: the play button did not take the computer logic's choice; the clock's timeout plays instead");
        table.humanTimeout();
    }
}

}  // namespace tolvane::game
