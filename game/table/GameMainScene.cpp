// Building the table: background, the three layouts and the nodes the code
// looks up in them, the menu buttons, the free-coin video button with its
// daily count and cooldown display, and what the coin shop's tiles open from
// the table (the daily button's login layer, the free-coin button's video).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "RoundSave.h"
#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Clock.h"
#include "dialogs/GameLogin.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/GameShop.h"
#include "dialogs/OverlayParts.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "ui/Toast.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/LoadingBar.h"
#include "widgets/Sprite.h"
#include "widgets/TextAtlas.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

constexpr double kDaySec = 86400;
constexpr int kFreeVideosPerDay = 5;
constexpr float kMenuRestingShrink = 0.4f;  // the menu buttons rest at scale 0.6
constexpr float kVideoShieldSec = 10;
constexpr const char* kNoVideo = "没有视频可以观看~，请检查网络设置！";
constexpr const char* kVideoLimit = "已经达到观看上限，明天才能继续观看";
constexpr const char* kWheelTaken = "今天的转盘已经转过了，明天再来吧";

// Whether the free-coin video of this ordinal is past the day's five (the ordinal starts at 1 and is
// counted up before each video).
bool isPastFreeVideoQuota(int ordinal) { return ordinal > kFreeVideosPerDay + 1; }

// A cooldown's remaining time as the button shows it, " m:ss".
std::string cooldownText(int32_t remainingMs) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%2d:%02d", remainingMs / 60000, (remainingMs / 1000) % 60);
    return shown;
}

std::shared_ptr<Action> freeCoinPulse() {
    return RepeatForever::create(Sequence::create(DelayTime::create(2.0), ScaleTo::create(0.2, 1.2f),
                                                  ScaleTo::create(0.2, 1.0f), ScaleTo::create(0.2, 1.2f),
                                                  ScaleTo::create(0.2, 1.0f)));
}

std::shared_ptr<Node> placeLayout(Node& table, const char* file, Vec2 anchor, Vec2 at, int z, const char* name) {
    auto layout = LayoutLoader::load(file);
    if (!layout) return nullptr;
    layout->setAnchorPoint(anchor);
    layout->setPosition(at);
    table.addChild(layout, z, name);
    return layout;
}

}  // namespace

bool GameMain::init() {
    AudioUtil::playMusic("gameback", false);
    // A round left in progress resumes first; the daily wheel, if due, waits until that round is over.
    resumed_ = game::loadRound(sharedStore().getString(keys::roundInProgress));
    if (resumed_) {
        loginDeferred_ = true;
    } else {
        _logicShow();
    }
    jpqOn = false;
    OrvoTools::loadInterstitial();
    OrvoTools::showBannerView();
    buildBackground();
    buildLayouts();
    placeAvatarsFromVisibleArea();
    wireMenuButtons();
    wireFreeCoinButton();
    refreshStatusBar();
    return true;
}

void GameMain::buildBackground() {
    const table_layout::View v = table_layout::currentView();
    const float W = static_cast<float>(v.W), H = static_cast<float>(v.H);
    auto felt = Sprite::create("beijing.png");
    felt->setPosition(W / 2, H / 2);
    felt->setScale(table_layout::coverScale(v, felt->contentSize(), 1.1f));
    addChild(felt, 0);
    auto figure = Sprite::create("ren.png");
    figure->setAnchorPoint({0.5f, 0});
    figure->setPosition(0.4f * W, 0.6f * H);
    figure->setRotation(-20);
    figure->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1.8, 5), RotateTo::create(1.8, -20))));
    addChild(figure, 0);
    auto left = Sprite::create("beijing1.png");
    left->setAnchorPoint({0, 1});
    left->setPosition(0, H);
    addChild(left, 0);
    auto right = Sprite::create("beijing1.png");
    right->setAnchorPoint({1, 1});
    right->setPosition(W, H);
    addChild(right, 0);
}

void GameMain::buildLayouts() {
    const table_layout::View v = table_layout::currentView();
    const float W = static_cast<float>(v.W), H = static_cast<float>(v.H);
    if (auto seats = placeLayout(*this, "GameBegins.csb", {0.5f, 0.5f}, {W / 2, H / 2}, 0, kSeatsLayout)) {
        nodes_.seats = seats.get();
        seats->setPosition(seats->position().x, 0.48f * H);
        if (Node* burst = seats->getChildByName(kMultiplierBurst)) {
            auto owned = burst->shared_from_this();
            seats->removeChild(burst, false);
            owned->setPosition(W / 2, 0.65f * H);
            nodes_.burst = dynamic_cast<TextAtlas*>(owned.get());
            addChild(owned, kEffectZ, kMultiplierBurst);
        }
        if (Node* avatar = seats->getChildByName(kSeat1AvatarMan)) avatar->setFlippedX(true);
    }
    nodes_.bottomBar = placeLayout(*this, "GameBegins_0.csb", {0.5f, 0}, {W / 2, 0}, 2, kBottomBarLayout).get();
    if (nodes_.bottomBar) nodes_.balance = findByName<TextAtlas>(nodes_.bottomBar, kBalanceLabel);
    if (auto status = placeLayout(*this, "GameBegins_1.csb", {1, 1}, {W, H}, 1, kStatusLayout)) {
        nodes_.status = status.get();
        if (Node* badge = status->getChildByName(kNewBadge)) badge->setVisible(false);
        nodes_.timeText = findByName<Label>(status.get(), kTimeText);
        nodes_.batteryText = findByName<Label>(status.get(), kBatteryText);
        nodes_.batteryBar = findByName<LoadingBar>(status.get(), kBatteryBar);
    }
}

void GameMain::placeAvatarsFromVisibleArea() {
    const table_layout::View v = table_layout::currentView();
    if (Node* seats = nodes_.seats) table_layout::placeSeats(*seats, v);
    if (Node* bar = nodes_.bottomBar) table_layout::placeBottomBar(*bar, v);
}

void GameMain::openOverlay(std::shared_ptr<Node> overlay, bool withPopIn) {
    if (!overlay) return;
    if (withPopIn) popIn(*overlay);
    addChild(overlay, kOverlayZ);
}

void GameMain::wireMenuButtons() {
    Node* bar = nodes_.bottomBar;
    if (!bar) return;
    auto button = [bar](const char* name) { return findByName<Button>(bar, name); };
    wireButton(
        button(kDailyButton), [this] { openLogin(*this); }, Press::Smaller, kMenuRestingShrink);
    if (Button* addCoins = button(kAddCoinsButton)) {
        // This one keeps its own press zoom.
        addCoins->addClickEventListener([this](Widget*) {
            pause();
            AudioUtil::playEffect("btMusic");
            OrvoTools::hideBannerView();
            openOverlay(GameShop::create(shopTiles()), false);
        });
    }
    wireButton(
        button(kSettingsButton),
        [this] {
            OrvoTools::hideBannerView();
            pause();
            openOverlay(GameSettings1::create(), true);
        },
        Press::Smaller, kMenuRestingShrink);
    wireButton(
        button(kShopButton),
        [this] {
            OrvoTools::hideBannerView();
            pause();
            openOverlay(GameShop::create(shopTiles()), false);
        },
        Press::Smaller, kMenuRestingShrink);
    wireButton(
        button(kLeaderboardButton), [] { OrvoTools::showGameCenter(); }, Press::Smaller, kMenuRestingShrink);
    wireButton(
        button(kCounterButton), [this] { onCounterButton(); }, Press::Smaller, kMenuRestingShrink);
    if (auto* balance = findByName<TextAtlas>(bar, kBalanceLabel)) {
        balance->setString(std::to_string(UserData1::shared()->shownCoin()));
    }
}

Button* GameMain::freeCoinButton() const {
    Node* status = nodes_.status;
    return status ? findByName<Button>(status, kFreeCoinButton) : nullptr;
}

void GameMain::wireFreeCoinButton() {
    Button* button = freeCoinButton();
    if (!button) return;
    wireButton(button, [this] { onFreeCoinButton(); });
    KeyValueStore& store = sharedStore();
    const double now = static_cast<double>(clock::nowSeconds());
    if (now - store.getDouble(keys::fiveVideoStamp, 0) > kDaySec) {
        button->runAction(freeCoinPulse());
        store.setInt(keys::fiveVideo, 1);
        button->setEnabled(true);
    }
    const int count = store.getInt(keys::fiveVideo, 1);
    button->runAction(freeCoinPulse());
    const bool cooling = store.getBool(keys::cooldownRunning, false);
    if (cooling && count < kFreeVideosPerDay + 1) {
        button->setEnabled(false);
        button->stopAllActions();
        startCooldownDisplay();
    } else if (cooling || count > kFreeVideosPerDay) {
        button->stopAllActions();
    }
}

void GameMain::onFreeCoinButton() {
    if (!OrvoTools::isHasVideoNow()) {
        Toast::showOrDismiss(*this, kNoVideo);
        return;
    }
    const int count = sharedStore().getInt(keys::fiveVideo, 1) + 1;
    sharedStore().setInt(keys::fiveVideo, count);
    if (isPastFreeVideoQuota(count)) {
        if (Button* button = freeCoinButton()) button->stopAllActions();
        Toast::showOrDismiss(*this, kVideoLimit);
        return;
    }
    pause();
    // Added after the pause, so its own removal still runs: a video that never starts
    // leaves the table paused but no longer blocked.
    if (Node* shield = overlay::addCentredLayout(*this, "Shield.csb", kVideoShield, kShieldZ)) {
        shield->runAction(Sequence::create(DelayTime::create(kVideoShieldSec), RemoveSelf::create()));
    }
    OrvoTools::showVideo("FiveVideo");
}

void GameMain::startCooldownDisplay() {
    schedule(
        "intervalTime", [this](float dt) { intervalTime(dt); }, 0);
}

int32_t GameMain::cooldownRemainingMs() const {
    // The deadline holds the low 32 bits of a millisecond count; the wrapping difference is right
    // while the true one fits in 32 bits.
    const auto deadline = static_cast<uint32_t>(sharedStore().getInt(keys::cooldownDeadline, 0));
    const auto nowMs = static_cast<uint32_t>(clock::nowSeconds() * 1000);
    return static_cast<int32_t>(deadline - nowMs);
}

void GameMain::intervalTime(float) {
    const int32_t remaining = cooldownRemainingMs();
    Node* status = nodes_.status;
    auto* text = status ? findByName<Label>(status, kCooldownText) : nullptr;
    if (text) text->setString(cooldownText(remaining));
    if (remaining >= 1) return;
    unschedule("intervalTime");
    if (Button* button = freeCoinButton()) {
        button->runAction(freeCoinPulse());
        button->setEnabled(true);
    }
    if (text) text->setString("");
    sharedStore().setBool(keys::cooldownRunning, false);
}

void GameMain::openLogin(Node& host) {
    OrvoTools::hideBannerView();
    host.pause();
    auto login = GameLogin::create();
    if (!login) return;
    login->startRound = [this] { startRound(); };
    popIn(*login);
    host.addChild(std::move(login), kOverlayZ);
}

std::string GameMain::freeCoinRefusal() const {
    // The button is off while its cooldown runs.
    if (const Button* button = freeCoinButton(); button && !button->isEnabled()) {
        const int minutes = (std::max(0, cooldownRemainingMs()) + 59999) / 60000;
        return "免费金币还在冷却，" + std::to_string(std::max(1, minutes)) + " 分钟后再来";
    }
    if (!OrvoTools::isHasVideoNow()) return kNoVideo;
    if (isPastFreeVideoQuota(sharedStore().getInt(keys::fiveVideo, 1) + 1)) return kVideoLimit;
    return {};
}

ShopTiles GameMain::shopTiles() {
    // A tile that opens its way does what the table's own button does, in place of the shop.
    const auto loginInPlaceOf = [this](GameShop& shop) {
        Node* host = shop.parent();
        overlay::close(shop, host);
        if (host) openLogin(*host);
    };
    ShopTiles tiles;
    tiles.wheel = [loginInPlaceOf](GameShop& shop) -> std::string {
        if (GameLogin::storedState() == GameLogin::State::Collected) return kWheelTaken;
        loginInPlaceOf(shop);
        return {};
    };
    tiles.freeCoins = [this](GameShop& shop) -> std::string {
        std::string why = freeCoinRefusal();
        if (!why.empty()) return why;
        overlay::close(shop, shop.parent());
        onFreeCoinButton();
        return {};
    };
    tiles.loginDays = [loginInPlaceOf](GameShop& shop) -> std::string {
        loginInPlaceOf(shop);
        return {};
    };
    return tiles;
}

}  // namespace tolvane::game
