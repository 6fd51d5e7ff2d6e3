/*
 * Runs the daily login wheel, from the spin through the payout to the closing of the dialog. The
 * prize is drawn before the wheel turns, recorded when it stops, and paid into the profile on
 * collecting, while a coin shower holds it back from the shown balance. Flags in the shared store
 * decide which step a newly built dialog opens at. The close button is locked during the spin and
 * again during the payout, and closing may go on to start a round.
 */
#include "dialogs/GameLogin.h"

#include <array>
#include <cstdlib>
#include <string>

#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Log.h"
#include "base/Random.h"
#include "dialogs/CoinShower.h"
#include "dialogs/OverlayParts.h"
#include "profile/Allowances.h"
#include "profile/DailyLogin.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "scene/Director.h"
#include "store/SharedStore.h"
#include "ui/StringUtil.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// Weak, so remembering the newest dialog does not keep it alive; once it is destroyed, shown()
// gives null.
std::weak_ptr<Node>& newest() {
    static std::weak_ptr<Node> layer;
    return layer;
}

// The table must stay in ascending order of lastDraw, because prizeFor takes the first field that
// covers the draw.
struct WheelField {
    int lastDraw;  // the field covers draws up to and including this one
    GameLogin::Prize prize;
};

// The ten fields of the wheel, 36 degrees apart, by draw r = lrand48() % 1000.
constexpr std::array<WheelField, 10> kWheel = {{
    {49, {100, 180}},     // 5 %
    {349, {200, 144}},    // 30 %
    {649, {300, 108}},    // 30 %
    {849, {400, 72}},     // 20 %
    {959, {600, 252}},    // 11 %
    {979, {1000, 0}},     // 2 %
    {989, {2000, 324}},   // 1 %
    {995, {10000, 288}},  // 0.6 %
    {998, {20000, 216}},  // 0.3 %
    {999, {100000, 36}},  // 0.1 %
}};

// A bonus is paid only on the exact day, but the labels of all days already reached are coloured:
// a streak of 6 marks days 2 and 5 and earns no bonus.
struct Milestone {
    int day;
    int bonus;
    const char* dayLabel;
    const char* bonusLabel;
};

constexpr std::array<Milestone, 7> kMilestones = {{
    {2, 100, "Text2", "Text_2"},
    {5, 200, "Text5", "Text_5"},
    {7, 300, "Text7", "Text_7"},
    {10, 400, "Text10", "Text_10"},
    {12, 500, "Text12", "Text_12"},
    {15, 800, "Text15", "Text_15"},
    {20, 1200, "Text20", "Text_20"},
}};

constexpr Color3B kReached{255, 0, 0};
constexpr int kLightsTag = 22;
constexpr double kSpinSec = 4.0;
constexpr float kExtraTurnsDegrees = 3600;  // ten whole turns before the stop angle
constexpr int kShowerZ = 15;

void setText(Node* root, const char* name, const std::string& text) {
    if (auto* label = root ? findByName<Label>(root, name) : nullptr) label->setString(text);
}

void show(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setEnabled(Button* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

}  // namespace

GameLogin::GameLogin() = default;
GameLogin::~GameLogin() = default;

std::shared_ptr<GameLogin> GameLogin::create() {
    auto layer = createNode<GameLogin>();
    if (layer) newest() = layer->weak();
    return layer;
}

// The lock lasts only for this expression, so the caller gets a borrowed pointer that does not
// keep the dialog alive.
GameLogin* GameLogin::shown() { return dynamic_cast<GameLogin*>(newest().lock().get()); }

// A draw of 849 gives 400 coins at 72 degrees, while 850 falls to the next field, 600 coins at
// 252. A draw above 999 would get the last field.
GameLogin::Prize GameLogin::prizeFor(int r) {
    for (const WheelField& field : kWheel) {
        if (r <= field.lastDraw) return field.prize;
    }
    return kWheel.back().prize;
}

int GameLogin::dayBonus(int n) {
    for (const Milestone& milestone : kMilestones) {
        if (milestone.day == n) return milestone.bonus;
    }
    return 0;
}

bool GameLogin::init() {
    KeyValueStore& store = sharedStore();
    overlay::addShield(*this, 0);
    layout_ = overlay::addCentredLayout(*this, "GameLogin.csb", "GameLogin", 1);
    if (!layout_) return false;

    spin_ = findByName<Button>(layout_, "Button_1");
    close_ = findByName<Button>(layout_, "Button_2");
    collect_ = findByName<Button>(layout_, "Button_4");
    wheel_ = findByName(layout_, "Sprite_5");
    lightsOn_ = findByName(layout_, "Sprite_22");
    lightsAlt_ = findByName(layout_, "Sprite_22_1");
    daysPanel_ = findByName(layout_, "Panel_2");
    resultPanel_ = findByName(layout_, "Panel_3");

    const int n = store.getInt(keys::loginStreak, 0);
    logf("第几天%d", n);
    setText(layout_, "Text_1", StringUtil::getString("login_streak_days", {{"days", std::to_string(n)}}));
    for (const Milestone& milestone : kMilestones) {
        if (n < milestone.day) continue;
        for (const char* name : {milestone.dayLabel, milestone.bonusLabel}) {
            if (Node* label = daysPanel_ ? findByName(daysPanel_, name) : nullptr) label->setColor(kReached);
        }
    }

    // Filled from the store, so a dialog reopened after a spin but before collecting can show that
    // result again.
    const int prize = store.getInt(keys::loginPrize, 0);
    const int bonus = store.getInt(keys::loginBonus, 0);
    setText(resultPanel_, "Text_7_2", std::to_string(prize));
    setText(resultPanel_, "Text_7_2_0", std::to_string(bonus));
    setText(resultPanel_, "Text_7_1_0_0", std::to_string(prize + bonus));

    state_ = storedState();
    if (state_ == State::Spun) showResultPanel();
    setEnabled(spin_, state_ == State::Offered);

    // The spin has its own start sound instead of the click.
    if (spin_) {
        spin_->setPressedActionEnabled(false);
        spin_->setZoomScale(0);
        spin_->addTouchEventListener([this](Widget* sender, TouchEventType type) { ButtonTouch(sender, type); });
        spin_->addClickEventListener([this](Widget*) { onSpin(); });
    }
    wireButton(collect_, [this] { onCollect(); });
    wireButton(close_, [this] { onClose(); });
    registerCloseButton(close_);
    return true;
}

// The collected flag counts only once the received flag is set. Spinning and Paying are never
// returned here, since they exist only while a dialog is running them.
GameLogin::State GameLogin::storedState() {
    const KeyValueStore& store = sharedStore();
    if (!store.getBool(keys::loginReceived, false)) return State::Offered;
    return store.getBool(keys::loginCollected, false) ? State::Collected : State::Spun;
}

void GameLogin::showResultPanel() {
    show(daysPanel_, false);
    show(resultPanel_, true);
}

void GameLogin::onSpin() {
    AudioUtil::playEffect("zhuanpanBegin");
    setEnabled(close_, false);
    setEnabled(spin_, false);
    state_ = State::Spinning;

    // The two lamps swap every 0.3 seconds until the action is stopped by its tag. Either may be
    // null, which show() accepts.
    Node* on = lightsOn_;
    Node* alt = lightsAlt_;
    auto lights = RepeatForever::create(Sequence::create(CallFunc::create([on, alt] {
                                                             show(alt, true);
                                                             show(on, false);
                                                         }),
                                                         DelayTime::create(0.3), CallFunc::create([on, alt] {
                                                             show(on, true);
                                                             show(alt, false);
                                                         }),
                                                         DelayTime::create(0.3)));
    lights->setTag(kLightsTag);
    runAction(lights);

    // The draw runs from 0 to 999, and the log shows it as 1 to 1000. It settles the prize here;
    // the turning wheel only displays it.
    const int r = static_cast<int>(tolvane::random::next() % 1000);
    logf("随机%d", r + 1);
    const Prize prize = prizeFor(r);
    setText(resultPanel_, "Text_7_2", std::to_string(prize.coins));

    const int bonus = dayBonus(sharedStore().getInt(keys::loginStreak, 0));
    setText(resultPanel_, "Text_7_2_0", std::to_string(bonus));
    DailyLogin::beginSpin(bonus);

    // Without a wheel sprite there is nothing to wait for, so the spin finishes within this call
    // and the dialog does not stay locked.
    if (!wheel_) {
        onWheelStopped(prize.coins, bonus);
        return;
    }
    // RotateBy is relative, so the wheel must start from 0 to stop on the right field. The
    // 400-coin prize turns it 3672 degrees, which comes to rest at 72.
    wheel_->setRotation(0);
    wheel_->runAction(Sequence::create(
        EaseExponentialInOut::create(RotateBy::create(kSpinSec, prize.stopDegrees + kExtraTurnsDegrees)),
        CallFunc::create([this, coins = prize.coins, bonus] { onWheelStopped(coins, bonus); })));
}

void GameLogin::onWheelStopped(int prize, int bonus) {
    AudioUtil::playEffect("zhuanzhong");
    DailyLogin::recordSpin(prize, bonus);
    // The blinking can be cut off in either half of its cycle, so both lamps are then set
    // explicitly to their resting look.
    stopActionByTag(kLightsTag);
    show(lightsAlt_, false);
    show(lightsOn_, true);
    setEnabled(close_, true);
    showResultPanel();
    // On day 5 a 400-coin prize with its bonus of 200 reads 600.
    setText(resultPanel_, "Text_7_1_0_0", std::to_string(prize + bonus));
    state_ = State::Spun;
    log("zhuanpan");
}

// The amount owed is read before goldAnimation marks the prize collected. The collect button is
// not enabled again, so one dialog pays out once.
void GameLogin::onCollect() {
    setEnabled(close_, false);
    goldAnimation(DailyLogin::owed());
    setEnabled(collect_, false);
}

void GameLogin::goldAnimation(int amount) {
    state_ = State::Paying;
    // The coins are the profile's at once; the shower only shows them arriving.
    UserData1::shared()->hold(amount);
    // Comes after the hold, so the shown balance does not jump ahead of the coins in flight.
    DailyLogin::collect();
    // The first callback captures only the amount, because the shower may run it while this layer
    // is being destroyed. The second may use the layer, since it runs only on a real landing, and
    // that is what unlocks the close button.
    CoinShower::start(
        *this, kShowerZ, [amount] { UserData1::shared()->release(amount); },
        [this] {
            setEnabled(close_, true);
            state_ = State::Collected;
        });
}

void GameLogin::onClose() {
    KeyValueStore& store = sharedStore();
    const bool startsRound = store.getBool(keys::loginOpenStartsRound, false);
    // Held by the call: closing takes the layer off its table.
    const std::shared_ptr<Node> hold = shared_from_this();
    // Copied before the overlay closes, so the call below does not depend on what closing does to
    // the dialog.
    auto start = startRound;
    overlay::close(*this, parent());
    if (!startsRound) return;
    DailyLogin::markClosed();
    // The balance is checked after closing: a player below the minimum still has the dialog closed
    // and marked so, but no round starts.
    if (start && UserData1::shared()->coin() >= allowances::kMinimumCoins) start();
}

// Tries the buttons in the order of the flow and stops at the first that accepts. While coins are
// flying all three are disabled, so it returns false.
bool GameLogin::pressNext() {
    // activate() refuses a button that is disabled or hidden, which is exactly "not next".
    for (Button* button : {spin_, collect_, close_}) {
        if (button && button->activate()) return true;
    }
    return false;
}

}  // namespace tolvane::game
