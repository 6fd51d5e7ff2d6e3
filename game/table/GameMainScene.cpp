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
#include "dialogs/RecordsPage.h"
#include "profile/Allowances.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "profile/VideoAllowances.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/StringUtil.h"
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

constexpr float kMenuRestingShrink = 0.4f;  // the menu buttons rest at scale 0.6
constexpr float kVideoShieldSec = 10;
constexpr const char* kNoVideo = "toast_no_video";
constexpr const char* kVideoLimit = "toast_video_limit";
constexpr const char* kWheelTaken = "toast_wheel_taken";

// A cooldown's remaining time as the button shows it, " m:ss".
std::string cooldownText(int32_t remainingMs) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%2d:%02d", remainingMs / 60000, (remainingMs / 1000) % 60);
    return shown;
}

// The top band leaves the button room for this pulse.
std::shared_ptr<Action> freeCoinPulse() {
    const auto top = static_cast<float>(table_layout::kFreeCoinPulse);
    return RepeatForever::create(Sequence::create(DelayTime::create(2.0), ScaleTo::create(0.2, top),
                                                  ScaleTo::create(0.2, 1.0f), ScaleTo::create(0.2, top),
                                                  ScaleTo::create(0.2, 1.0f)));
}

// The window's size as the nodes take it.
float widthOf(const table_layout::View& v) { return static_cast<float>(v.W); }
float heightOf(const table_layout::View& v) { return static_cast<float>(v.H); }

// The layout's place on the window is given by its caller (a window placement).
std::shared_ptr<Node> placeLayout(Node& table, const char* file, Vec2 anchor, int z, const char* name) {
    auto layout = LayoutLoader::load(file);
    if (!layout) return nullptr;
    layout->setAnchorPoint(anchor);
    table.addChild(layout, z, name);
    return layout;
}

}  // namespace

bool GameMain::init() {
    if (isReplay()) {
        // A replay draws the table and its own controls, and leaves the music as it found it.
        buildBackground();
        buildLayouts();
        buildReplayControls();
        return true;
    }
    AudioUtil::playMusic("gameback", false);
    // A round left in progress resumes first; the daily wheel, if due, waits until that round is over.
    resumed_ = readSavedRound(sharedStore().getString(keys::roundInProgress)).saved;
    if (resumed_) {
        loginDeferred_ = true;
    } else {
        _logicShow();
    }
    // The free-coin videos' day starts again when the player arrives, not when a button is wired.
    const bool newVideoDay = FreeCoinVideos::arriveAt(DayClock::now());
    jpqOn = false;
    OrvoTools::loadInterstitial();
    OrvoTools::showBannerView();
    buildBackground();
    buildLayouts();
    wireMenuButtons();
    wireFreeCoinButton(newVideoDay);
    refreshStatusBar();
    return true;
}

void GameMain::buildBackground() {
    using table_layout::View;
    auto felt = Sprite::create("beijing.png");
    table_layout::placeWithView(*felt, [](Node& node, const View& v) {
        node.setPosition(widthOf(v) / 2, heightOf(v) / 2);
        node.setScale(table_layout::coverScale(v, node.contentSize(), 1.1f));
    });
    addChild(felt, 0);
    auto figure = Sprite::create("ren.png");
    figure->setAnchorPoint({0.5f, 0});
    table_layout::placeWithView(
        *figure, [](Node& node, const View& v) { node.setPosition(0.4f * widthOf(v), 0.6f * heightOf(v)); });
    figure->setRotation(-20);
    figure->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1.8, 5), RotateTo::create(1.8, -20))));
    addChild(figure, 0);
    auto left = Sprite::create("beijing1.png");
    left->setAnchorPoint({0, 1});
    table_layout::placeWithView(*left, [](Node& node, const View& v) { node.setPosition(0, heightOf(v)); });
    addChild(left, 0, kScoreBoard);
    auto right = Sprite::create("beijing1.png");
    right->setAnchorPoint({1, 1});
    table_layout::placeWithView(*right, [](Node& node, const View& v) { node.setPosition(widthOf(v), heightOf(v)); });
    addChild(right, 0, kStatusBoard);
}

void GameMain::buildLayouts() {
    using table_layout::View;
    if (auto seats = placeLayout(*this, "GameBegins.csb", {0.5f, 0.5f}, 0, kSeatsLayout)) {
        nodes_.seats = seats.get();
        if (Node* burst = seats->getChildByName(kMultiplierBurst)) {
            auto owned = burst->shared_from_this();
            seats->removeChild(burst, false);
            table_layout::placeWithView(
                *owned, [](Node& node, const View& v) { node.setPosition(widthOf(v) / 2, 0.65f * heightOf(v)); });
            nodes_.burst = dynamic_cast<TextAtlas*>(owned.get());
            addChild(owned, kEffectZ, kMultiplierBurst);
        }
        if (Node* avatar = seats->getChildByName(kSeat1AvatarMan)) avatar->setFlippedX(true);
        // The seats sit a little below the middle, each side group from its own edge.
        table_layout::placeWithView(*seats, [homes = table_layout::LayoutHomes(*seats)](Node& node, const View& v) {
            node.setPosition(widthOf(v) / 2, 0.48f * heightOf(v));
            table_layout::placeSeats(node, homes, v);
        });
    }
    // A replay shows its controls in the menu bar's place, and no balance, clock or free coins.
    if (isReplay()) return;
    if (auto bar = placeLayout(*this, "GameBegins_0.csb", {0.5f, 0}, 2, kBottomBarLayout)) {
        nodes_.bottomBar = bar.get();
        nodes_.balance = findByName<TextAtlas>(bar.get(), kBalanceLabel);
        table_layout::placeWithView(*bar, [homes = table_layout::LayoutHomes(*bar)](Node& node, const View& v) {
            node.setPosition(widthOf(v) / 2, 0);
            table_layout::placeBottomBar(node, homes, v);
        });
    }
    if (auto status = placeLayout(*this, "GameBegins_1.csb", {1, 1}, 1, kStatusLayout)) {
        nodes_.status = status.get();
        table_layout::placeWithView(*status, [homes = table_layout::LayoutHomes(*status)](Node& node, const View& v) {
            node.setPosition(widthOf(v), heightOf(v));
            table_layout::placeStatusCorner(node, homes, v);
        });
        if (Node* badge = status->getChildByName(kNewBadge)) badge->setVisible(false);
        nodes_.timeText = findByName<Label>(status.get(), kTimeText);
        nodes_.batteryText = findByName<Label>(status.get(), kBatteryText);
        nodes_.batteryBar = findByName<LoadingBar>(status.get(), kBatteryBar);
    }
}

void GameMain::openOverlay(std::shared_ptr<Node> overlay, bool withPopIn) {
    if (!overlay) return;
    if (withPopIn) popIn(*overlay);
    addChild(std::move(overlay), kOverlayZ);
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
    // The board with the records beside it; their replays only between rounds. The table is not paused here.
    wireButton(
        button(kLeaderboardButton),
        [this] {
            RecordsPageDef records;
            records.replayAllowed = !isRoundInProgress();
            records.replay = [this](const JournalRound& kept) { openReplay(*this, kept); };
            OrvoTools::showGameCenter({RecordsPage::tab(std::move(records))}, 0);
        },
        Press::Smaller, kMenuRestingShrink);
    wireButton(
        button(kCounterButton), [this] { onCounterButton(); }, Press::Smaller, kMenuRestingShrink);
    if (auto* balance = findByName<TextAtlas>(bar, kBalanceLabel)) {
        balance->setString(std::to_string(UserData1::shared()->shownCoin()));
    }
}

// The button is looked up afresh on each call and not cached; the result is null when the status
// layout or the button is missing.
Button* GameMain::freeCoinButton() const {
    Node* status = nodes_.status;
    return status ? findByName<Button>(status, kFreeCoinButton) : nullptr;
}

void GameMain::wireFreeCoinButton(bool newVideoDay) {
    Button* button = freeCoinButton();
    if (!button) return;
    wireButton(button, [this] { onFreeCoinButton(); });
    if (newVideoDay) {
        button->runAction(freeCoinPulse());
        button->setEnabled(true);
    }
    const int count = FreeCoinVideos::nextOrdinal();
    button->runAction(freeCoinPulse());
    const bool cooling = sharedStore().getBool(keys::cooldownRunning, false);
    if (cooling && count <= allowances::kFreeVideosPerDay) {
        button->setEnabled(false);
        button->stopAllActions();
        startCooldownDisplay();
    } else if (cooling || count > allowances::kFreeVideosPerDay) {
        button->stopAllActions();
    }
}

void GameMain::onFreeCoinButton() {
    if (!OrvoTools::isHasVideoNow()) {
        Toast::showOrDismiss(*this, StringUtil::getString(kNoVideo).c_str());
        return;
    }
    if (!FreeCoinVideos::take()) {
        if (Button* button = freeCoinButton()) button->stopAllActions();
        Toast::showOrDismiss(*this, StringUtil::getString(kVideoLimit).c_str());
        return;
    }
    pause();
    // Added after the pause, so its own removal still runs: a video that never starts
    // leaves the table paused but no longer blocked.
    if (Node* shield = overlay::addCover(*this, overlay::kShieldFile, kVideoShield, kShieldZ)) {
        shield->runAction(Sequence::create(DelayTime::create(kVideoShieldSec), RemoveSelf::create()));
    }
    OrvoTools::showVideo("FiveVideo");
}

// The schedule name must match the one intervalTime unschedules, or the countdown would never
// stop.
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
        return StringUtil::getString("toast_free_coin_cooling", {{"minutes", std::to_string(std::max(1, minutes))}});
    }
    if (!OrvoTools::isHasVideoNow()) return StringUtil::getString(kNoVideo);
    if (FreeCoinVideos::isUsedUp()) return StringUtil::getString(kVideoLimit);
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
        if (GameLogin::storedState() == GameLogin::State::Collected) return StringUtil::getString(kWheelTaken);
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
