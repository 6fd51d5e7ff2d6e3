/*
 * Runs a short coin animation that must end in exactly one payment. start() attaches the shower to
 * its owner and launches five coins; the last coin's chain calls land(), which pays, leaves the
 * owner and then reports. payNow() is the one way to the pay callback, shared by land(), the
 * destructor and outside callers.
 */
#include "dialogs/CoinShower.h"

#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "dialogs/OverlayParts.h"
#include "ui/TableLayout.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr int kCoins = 5;
constexpr double kJumpSec = 0.8;
constexpr float kJumpHeight = 250;

}  // namespace

std::shared_ptr<CoinShower> CoinShower::start(Node& owner, int z, std::function<void()> pay,
                                              std::function<void()> landed) {
    auto shower = std::make_shared<CoinShower>();
    shower->pay_ = std::move(pay);
    shower->landed_ = std::move(landed);
    owner.addChild(shower, z);
    shower->build();
    return shower;
}

CoinShower::~CoinShower() { payNow(); }

void CoinShower::payNow() {
    if (paid_) return;
    // Set before the call, so a payNow() reached from inside pay_ returns at once.
    paid_ = true;
    if (pay_) pay_();
}

void CoinShower::build() {
    if (Node* shield = overlay::addShield(*this, 0)) shield->setOpacity(0);
    const table_layout::View v = table_layout::currentView();
    const Vec2 middle{static_cast<float>(v.W / 2), static_cast<float>(v.H / 2)};
    const Vec2 balance = table_layout::coinTarget(v);
    for (int k = 0; k < kCoins; ++k) {
        auto coin = Sprite::create("jinbi1.png");
        coin->setPosition(middle);
        coin->setOpacity(0);
        addChild(coin, 1);
        auto landed = [this, k](Node* node) {
            node->removeFromParent();
            if (k == 0) AudioUtil::playEffect("goldDown");
            if (k == kCoins - 1) land();
        };
        // Coin k sets off after 0.1 * (k + 1) s and flies for 0.8 s: the first lands at 0.9 s, the
        // fifth at 1.3 s.
        coin->runAction(Sequence::create(Spawn::create(FadeIn::create(0.1), DelayTime::create(0.1 * (k + 1))),
                                         JumpTo::create(kJumpSec, balance, kJumpHeight, 1),
                                         CallFunc::createWithNode(landed)));
    }
}

void CoinShower::land() {
    // Held for the call: leaving the owner may drop the last reference.
    const std::shared_ptr<Node> hold = shared_from_this();
    payNow();
    // Taken out here and run last, so the callback finds the coins paid and the shower already off
    // its owner.
    auto landed = std::move(landed_);
    removeFromParent();
    if (landed) landed();
}

}  // namespace tolvane::game
