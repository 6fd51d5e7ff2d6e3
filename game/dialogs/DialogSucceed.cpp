#include "dialogs/DialogSucceed.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Clock.h"
#include "dialogs/CoinShower.h"
#include "dialogs/LowBalanceNotice.h"
#include "dialogs/OverlayParts.h"
#include "profile/Allowances.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "services/ServiceEvents.h"
#include "store/SharedStore.h"
#include "ui/Navigation.h"
#include "ui/StringUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/ParticleSystem.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// The storm is drawn behind the result layout, so its lightning passes behind the panel and never
// over the title or the texts.
constexpr int kStormZ = -1;

void setText(Node* layout, const char* name, const std::string& text) {
    if (auto* label = layout ? findByName<Label>(layout, name) : nullptr) label->setString(text);
}

// The 回放本局 button, under the result panel (y in the layout's own units).
constexpr float kReplayButtonY = -24;

// How the points became the coins, in the numbers the dialog shows: "12 分 × 5 = 60 金币".
std::string pointsToCoins(const RoundResult& result) {
    return StringUtil::getString("result_points_to_coins",
                                 {{"points", std::to_string(result.points)},
                                  {"coinsPerPoint", std::to_string(Settlement::kCoinsPerPoint)},
                                  {"coins", std::to_string(result.coins)}});
}

// What the rules variants did to the stakes, beside the table's own lines: "加倍: 自己 x2 · 地主 x2 · 明牌 x2";
// empty for a round by the table's own rules.
std::string rulesFactors(const RoundResult& result) {
    std::string line;
    if (result.doubling) {
        line = StringUtil::getString("result_doubling", {{"own", std::to_string(result.ownFactor)},
                                                         {"landlord", std::to_string(result.landlordFactor)}});
    }
    if (result.shown) line += (line.empty() ? "" : " · ") + StringUtil::getString("result_shown_cards");
    return line;
}

// Where layout's marker node name is in the space of dialog; nothing when the layout has none.
std::optional<Vec2> markerOn(const Node& dialog, Node* layout, const char* name) {
    Node* marker = layout ? layout->findDescendantByName(name) : nullptr;
    if (!marker) return std::nullopt;
    return dialog.convertToNodeSpace(marker->convertToWorldSpace({0, 0}));
}

// The remote ad interval; anything but a positive whole number counts as 1, as the modulo needs.
int interstitialInterval() {
    // The number must fill the whole text: "3" gives 3, while "3x", "0", "-2" and an empty text
    // give 1.
    const std::string text = OrvoTools::getParamOf("interCount");
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() && n > 0 ? n : 1;
}

// The loss's storm and lightning hang from the middle of the window's top edge, at any shape, but never so
// low that the cloud reaches the title (the layout marks how low it may come).
void hangFromTop(Node& node, const Node& dialog, Node* layout) {
    table_layout::placeWithView(node, [&dialog, layout](Node& placed, const table_layout::View& v) {
        Vec2 hang = table_layout::fraction(v, 0.5, 1.0);
        if (const auto lowest = markerOn(dialog, layout, "StormCloudTop")) hang.y = std::max(hang.y, lowest->y);
        placed.setPosition(hang);
    });
}

}  // namespace

DialogSucceed::DialogSucceed() = default;

DialogSucceed::~DialogSucceed() { payOutstanding(); }

std::shared_ptr<DialogSucceed> DialogSucceed::create() { return createNode<DialogSucceed>(); }

bool DialogSucceed::init() { return true; }

void DialogSucceed::onEnter() {
    LayerBase::onEnter();
    // Modal: every touch stops here, so nothing reaches the table below.
    TouchListener modal;
    modal.swallow = true;
    modal.onBegan = [](const Touch&) { return true; };
    Director::shared().eventDispatcher().addTouchListener(std::move(modal), *this);
    // The handler holds a bare this, so onExit() has to unsubscribe it before the dialog can go.
    shieldListener_ = serviceEvents().adShown.subscribe([this] { removeChildByName(table_nodes::kVideoShield); });
}

void DialogSucceed::onExit() {
    Director::shared().eventDispatcher().removeListenersFor(*this);
    serviceEvents().adShown.unsubscribe(shieldListener_);
    shieldListener_ = 0;
    payOutstanding();
    LayerBase::onExit();
}

void DialogSucceed::show(const game::RoundResult& result) {
    const long now = static_cast<long>(clock::nowSeconds());
    runAction(Sequence::create(DelayTime::create(2.0), CallFunc::create([this, now] { paceAds(now); })));
    AudioUtil::stopMusic(false);
    OrvoTools::hideBannerView();
    const bool lost = !result.won;
    Node* content = overlay::addCentredLayout(*this, lost ? "GameOver.csb" : "GameSuccess.csb",
                                              lost ? "GameOver" : "GameSuccess", 0);
    if (content) {
        content->setOpacity(0);
        content->runAction(Sequence::create(DelayTime::create(2.0), FadeIn::create(0.5)));
    }
    const char* base = lost ? "Text_1" : "Text_5";
    const char* times = lost ? "Text_1_0" : "Text_5_0";
    const char* role = lost ? "Text_1_1" : "Text_5_1";
    if (lost) {
        showLoss(result.coins);
        // The human was a farmer when the landlord's side won and the human lost.
        setText(content, role,
                StringUtil::getString(result.landlordWon ? "result_lost_farmer" : "result_lost_landlord"));
    } else {
        showWin(result.coins);
        setText(content, role, StringUtil::getString(result.landlordWon ? "result_won_landlord" : "result_won_farmer"));
    }
    setText(content, base, StringUtil::getString("result_base", {{"base", std::to_string(result.baseScore)}}));
    setText(content, times, StringUtil::getString("result_multiple", {{"multiple", std::to_string(result.multiple)}}));
    setText(content, "PointsToCoins", pointsToCoins(result));
    setText(content, "RulesFactors", rulesFactors(result));
    if (content) {
        wireButton(findByName<Button>(content, "Button_1"), [this] { onBack(); });
        wireButton(findByName<Button>(content, "Button_1_0"), [this] { onContinue(); });
    }
    if (content && replayRound) {
        // Under the panel, between its two buttons: the round just played, again.
        auto replay = Button::create("replay_round.png", "replay_round1.png", "replay_round2.png");
        replay->setPosition(content->contentSize().width / 2, kReplayButtonY);
        replay->setName(kReplayButton);
        wireButton(replay.get(), [this] {
            if (replayRound) replayRound();
        });
        content->addChild(replay);
    }
}

void DialogSucceed::showLoss(int64_t coins) {
    AudioUtil::playEffect("failsound");
    Node* layout = getChildByName("GameOver");
    auto storm = Sprite::create();
    storm->setAnchorPoint({0.5f, 1});
    hangFromTop(*storm, *this, layout);
    storm->setScale(2.0f);
    addChild(storm, kStormZ);
    auto rainAfter = [this, layout](Node* first) {
        first->removeFromParent();
        auto lightning = Sprite::create("lose/dian_00.png");
        lightning->setAnchorPoint({0.5f, 1});
        hangFromTop(*lightning, *this, layout);
        lightning->setOpacity(0);
        addChild(lightning, kStormZ);
        lightning->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(2.0), FadeIn::create(0.1), Animate::create("shulei1"), DelayTime::create(1.0))));
        if (layout) {
            if (auto rain = ParticleSystem::create("lose/rain.plist")) {
                rain->setPosition(layout->contentSize().width / 2, layout->contentSize().height * 0.8f);
                layout->addChild(rain, 100);
            }
        }
    };
    storm->runAction(
        Sequence::create(DelayTime::create(2.5), Animate::create("shulei"), CallFunc::createWithNode(rainAfter)));
    // The loss is already paid (the balance never goes below 0).
    setText(layout, "Text_1_1_0", std::to_string(coins));
}

void DialogSucceed::showWin(int64_t coins) {
    AudioUtil::playEffect("successound");
    Node* layout = getChildByName("GameSuccess");
    if (Node* rainbow = layout ? layout->getChildByName("Sprite_47") : nullptr) {
        rainbow->runAction(Sequence::create(DelayTime::create(2.5), Animate::create("yingcai")));
    }
    const double blinkGap[2] = {0.8, 0.5};
    const double heights[2] = {0.8, 0.75};
    // Beside the title where the layout marks them, the right one mirrored: both flash away from it.
    const char* markers[2] = {"SparkleLeft", "SparkleRight"};
    for (int i = 0; i < 2; ++i) {
        auto sparkle = Sprite::create();
        table_layout::placeWithView(*sparkle, [this, layout, marker = markers[i], height = heights[i]](
                                                  Node& node, const table_layout::View& v) {
            node.setPosition(markerOn(*this, layout, marker).value_or(table_layout::fraction(v, 0.5, height)));
        });
        sparkle->setFlippedX(i == 1);
        sparkle->setScale(2.0f);
        addChild(sparkle, 1);
        const double gap = blinkGap[i];
        auto blink = [gap](Node* node) {
            node->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(gap), Spawn::create(FadeIn::create(0.05), Animate::create("yingdian")),
                FadeOut::create(0.05))));
        };
        sparkle->runAction(Sequence::create(DelayTime::create(2.5), Animate::create("yingdian"), FadeOut::create(0.1),
                                            CallFunc::createWithNode(blink)));
    }
    if (Node* badge = layout ? layout->getChildByName("Sprite_19") : nullptr) {
        badge->setScale(2.0f);
        badge->setOpacity(0);
        badge->runAction(Sequence::create(DelayTime::create(2.5),
                                          Spawn::create(FadeIn::create(0.1), ScaleTo::create(0.3, 0.6f)),
                                          ScaleTo::create(0.1, 1.0f)));
    }
    const int won = static_cast<int>(std::min<int64_t>(coins, INT32_MAX));
    // Held back from the shown balance until the fifth coin lands (or the dialog goes first).
    owed_ = won;
    runAction(Sequence::create(DelayTime::create(2.5), CallFunc::create([this, won] { goldAnimation(won); })));
    OrvoTools::updateGC("lab1", UserData1::shared()->coin());
    setText(layout, "Text_5_1_0", "+" + std::to_string(coins));
}

void DialogSucceed::goldAnimation(int amount) {
    // The shower takes the held coins over: it gives them back when its fifth coin lands, or when it goes first.
    const int owed = std::min(owed_, amount);
    // A sum is either in owed_ or with the shower, not in both. If payOutstanding() emptied owed_
    // during the 2.5 s wait, the coins still fly but release 0.
    owed_ -= owed;
    // The callback captures the number and not the dialog, because it may run while the dialog is
    // being destroyed.
    shower_ = CoinShower::start(*this, 15, [owed] { UserData1::shared()->release(owed); });
}

// Can be called repeatedly: payNow() pays once, and owed_ is cleared before the release. It covers
// winnings already with a shower as well as winnings still waiting for one.
void DialogSucceed::payOutstanding() {
    if (auto shower = shower_.lock()) shower->payNow();
    if (owed_ <= 0) return;
    const int owed = owed_;
    owed_ = 0;
    UserData1::shared()->release(owed);
}

void DialogSucceed::paceAds(long now) {
    adsDone_ = true;
    KeyValueStore& store = sharedStore();
    if (DayClock::hasDayPassed(store.getDouble(keys::resultStamp, 0), now)) {
        store.setInt(keys::resultsToday, 0);
        store.setBool(keys::resultToday, false);
    }
    if (!store.getBool(keys::resultToday, false)) {
        store.setBool(keys::resultToday, true);
        store.setDouble(keys::resultStamp, DayClock::dayStamp(now));
    }
    const int k = store.getInt(keys::resultsToday, 0) + 1;
    store.setInt(keys::resultsToday, k);
    if (k <= 2 && !store.getBool(keys::rated, false)) {
        OrvoTools::rateWithTip();
        return;
    }
    const int n = interstitialInterval();
    if (!store.getBool(keys::intervalKnown, false)) {
        store.setBool(keys::intervalKnown, true);
        store.setInt(keys::intervalTaken, n);
    }
    adCount = store.getInt(keys::adCount, 0);
    if (store.getInt(keys::intervalTaken, 0) != n) {
        store.setInt(keys::intervalTaken, n);
        adCount = 0;
    }
    ++adCount;
    store.setInt(keys::adCount, adCount);
    const bool due = k >= 3 ? (adCount - 1) % n == 0 && adCount >= n : adCount == adCount % n + 1 && adCount >= n;
    if (due) OrvoTools::showInterstitial();
    if (adCount == 1) OrvoTools::showInterstitial();
}

// The shower counts until it is destroyed, so after an early payNow() the dialog stays unsettled
// while coins still fly.
bool DialogSucceed::isSettled() const { return adsDone_ && owed_ == 0 && shower_.expired(); }

Node* DialogSucceed::lowBalanceNotice() const { return low_balance::panelOn(*this); }

void DialogSucceed::onBack() {
    OrvoTools::hideBannerView();
    runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create([] {
                                   if (navigation().toStart) navigation().toStart();
                               })));
}

void DialogSucceed::onContinue() {
    OrvoTools::loadInterstitial();
    // The player moves on: coins still in the air are theirs now, however fast the click.
    payOutstanding();
    if (UserData1::shared()->coin() < allowances::kMinimumCoins) {
        low_balance::NoticeDef def;
        def.owner = this;
        def.pauseForVideo = [this] { pause(); };
        def.pauseBeforeCounting = true;
        def.shopTiles = shopTiles;
        low_balance::show(def);
        return;
    }
    // Held by the call: the round it starts removes this dialog from its table.
    const std::shared_ptr<Node> hold = shared_from_this();
    auto next = std::move(continueRound);
    removeFromParent(true);
    if (next) next();
}

}  // namespace tolvane::game
