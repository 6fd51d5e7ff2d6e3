// The showy combinations' animations over the table, and the coin shower
// that pays a reward when its fifth coin lands.
#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "dialogs/CoinShower.h"
#include "dialogs/DialogSucceed.h"
#include "dialogs/LowBalanceNotice.h"
#include "profile/Allowances.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "profile/VideoAllowances.h"
#include "services/IAPReview.h"
#include "services/OrvoTools.h"
#include "services/ServiceEvents.h"
#include "services/VideoReward.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/StringUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/ParticleSystem.h"
#include "widgets/Sprite.h"
#include "widgets/TextAtlas.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// Animation sprites go on this layer unless a caller names another; the plane's smoke and the coin
// shower use the shield layer instead.
constexpr int kEffects = kEffectZ;
constexpr int kShields = kShieldZ;

// Adds the sprite to the table at once and returns it so that the caller can run actions on it.
// Nothing here takes it away again: each caller must end its actions with RemoveSelf or remove the
// sprite in a callback, or it stays on the table.
std::shared_ptr<Sprite> effect(Node& table, const char* picture, Vec2 at, float scale = 1, int z = kEffects) {
    auto sprite = Sprite::create(picture);
    sprite->setPosition(at);
    sprite->setScale(scale);
    table.addChild(sprite, z);
    return sprite;
}

// Plays a named animation on a new sprite, then removes it.
void burst(Node& table, const char* picture, const char* animation, Vec2 at, float scale = 1, double delaySec = 0) {
    // The sprite is on the table from here on, so with a delay its first picture stands still
    // until the animation starts.
    auto sprite = effect(table, picture, at, scale);
    if (delaySec > 0) {
        sprite->runAction(
            Sequence::create(DelayTime::create(delaySec), Animate::create(animation), RemoveSelf::create()));
    } else {
        sprite->runAction(Sequence::create(Animate::create(animation), RemoveSelf::create()));
    }
}

// The caption of the straight, pair-run and three-with-a-pair bursts: in from the left, a bounce, gone.
void caption(Node& table, const char* picture, const table_layout::View& f) {
    // Slides from 0.375 to 0.5 of the width while scaling to 0.6, overshoots to 1.7, settles at
    // 1.4, holds and fades: 0.2 + 0.1 + 0.1 + 0.2 + 0.2 = 0.8 seconds until it is removed.
    auto text = effect(table, picture, table_layout::fraction(f, 0.375, 0.5));
    text->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.2, 0.6f), MoveTo::create(0.2, table_layout::fraction(f, 0.5, 0.5))),
        ScaleTo::create(0.1, 1.7f), ScaleTo::create(0.1, 1.4f), DelayTime::create(0.2), FadeOut::create(0.2),
        RemoveSelf::create()));
}

}  // namespace

// Starts the animation for a combination and returns at once; the rest runs as actions on the new
// sprites or on the table. A type without a case below gets neither animation nor sound here. Only
// the planes, the bomb and the rocket make the avatars look surprised, and then only when the
// caller asks for it.
void GameMain::cardAnim(int type, bool surprised) {
    // The callbacks below run after this method has returned, so they capture this view by copy.
    // One animation therefore keeps the measurements it started with.
    const table_layout::View f = table_layout::currentView();
    // The computer seats look surprised when the human plays something big.
    auto surprise = [this, surprised] {
        if (!surprised) return;
        playAvatar(2, "JY");
        playAvatar(1, "JY");
    };
    switch (type) {
        case TYPE_PLANE:
        case TYPE_PLANE_2: {
            surprise();
            AudioUtil::playEffect("feiji");
            // Starts 300 units left of the table, slows down into the middle at 0.8 seconds and
            // speeds up again until it is 250 units past the right edge at 1.6 seconds.
            auto plane = effect(*this, "feiji/1q.png", Vec2{-300, static_cast<float>(f.H * 0.8)});
            plane->runAction(
                Sequence::create(EaseSineOut::create(MoveTo::create(0.8, table_layout::fraction(f, 0.5, 0.6))),
                                 EaseSineIn::create(MoveTo::create(
                                     0.8, Vec2{static_cast<float>(f.W + 250), static_cast<float>(f.H * 0.4)})),
                                 RemoveSelf::create()));
            // If the particle file gives no system, the plane flies without smoke. The smoke has
            // no RemoveSelf action, so the auto-remove flag is what takes it off the table.
            if (auto smoke = ParticleSystem::create("feiji/ddz_yan.plist")) {
                smoke->setPosition(table_layout::fraction(f, 0.5, 0.5));
                smoke->setScale(5.0f);
                smoke->setAutoRemoveOnFinish(true);
                addChild(smoke, kShields);
            }
            auto title = effect(*this, "feiji/1w.png", table_layout::fraction(f, 0.125, 0.75), 0.3f);
            // The title is already on the table during its 0.4 second wait, so it must start
            // transparent. It reaches the plane's middle point at 0.7 seconds, just before the
            // plane does at 0.8, and has faded out by 1.5.
            title->setOpacity(0);
            title->runAction(Sequence::create(DelayTime::create(0.4),
                                              Spawn::create(FadeIn::create(0.05), ScaleTo::create(0.3, 1.0f),
                                                            MoveTo::create(0.3, table_layout::fraction(f, 0.5, 0.6))),
                                              DelayTime::create(0.4), FadeOut::create(0.4), RemoveSelf::create()));
            break;
        }
        case TYPE_BOMB: {
            surprise();
            auto bomb = effect(*this, "zhadan/o.png", table_layout::fraction(f, 0.85, 0.85));
            // The fuse is a child of the bomb, so its position is in the bomb's own coordinates.
            // It flies and turns with the bomb and disappears with it, which is why its animation
            // needs no RemoveSelf.
            auto fuse = Sprite::create("zhadan/huo0001.png");
            fuse->setPosition(bomb->contentSize().width / 2 - 30, bomb->contentSize().height / 2 + 80);
            bomb->addChild(fuse);
            fuse->runAction(Animate::create("ZDhuo"));
            // Runs when the bomb has landed and gets the bomb as its argument. Removing it first
            // keeps it from showing beneath the explosion.
            auto explode = [this, f](Node* landed) {
                landed->removeFromParent();
                AudioUtil::playEffect("dan");
                burst(*this, "zhadan/e1.png", "ZDbao", table_layout::fraction(f, 0.5, 0.5), 1.06f, 0.1);
                // Scale 0 hides the title during its 0.1 second wait, the same wait the
                // explosion's burst has.
                auto title = effect(*this, "zhadan/1.png", table_layout::fraction(f, 0.5, 0.5), 0);
                title->runAction(Sequence::create(DelayTime::create(0.1), ScaleTo::create(0.25, 1.8f),
                                                  ScaleTo::create(0.15, 0.9f), ScaleTo::create(0.1, 1.4f),
                                                  DelayTime::create(0.2), FadeOut::create(0.4), RemoveSelf::create()));
            };
            // The jump and the turn both last 0.65 seconds, so the bomb has finished its 270
            // degrees exactly when it lands and explodes.
            bomb->runAction(
                Sequence::create(Spawn::create(JumpTo::create(0.65, table_layout::fraction(f, 0.5, 0.5), 50, 1),
                                               RotateBy::create(0.65, 270)),
                                 CallFunc::createWithNode(explode)));
            break;
        }
        case TYPE_ROCKET: {
            AudioUtil::playEffect("huojian");
            surprise();
            // This burst and the one further down wait the same 0.2 seconds as the rocket does
            // before it lifts off.
            burst(*this, "huojian/yuan1.png", "HJyan", table_layout::fraction(f, 0.5, 0.5), 4.0f, 0.2);
            auto rocket = effect(*this, "huojian/11111111.png", table_layout::fraction(f, 0.5, 0.65));
            auto impact = [this, f](Node* landed) {
                landed->removeFromParent();
                burst(*this, "huojian/oo0001.png", "HJoo",
                      Vec2{static_cast<float>(f.W / 2 - 50), static_cast<float>(f.H * 0.7)}, 4.0f);
            };
            // The two moves are relative and cancel out, so the rocket comes back to where it
            // started. It turns over at the top, 0.6 seconds in, and lands at 0.2 + 0.4 + 0.1 +
            // 0.45 = 1.15 seconds.
            rocket->runAction(Sequence::create(DelayTime::create(0.2), MoveBy::create(0.4, Vec2{0, 800}),
                                               FlipY::create(true), DelayTime::create(0.1),
                                               MoveBy::create(0.45, Vec2{0, -800}), CallFunc::createWithNode(impact)));
            burst(*this, "huojian/bo-1.png", "HJbo", table_layout::fraction(f, 0.5, 0.95), 4.0f, 0.2);
            auto flashThenCaption = [this, f] {
                auto flash = effect(*this, "huojian/guang-1.png", table_layout::fraction(f, 0.5, 0.5), 4.0f);
                // The flash is removed by the callback and not by RemoveSelf, because the caption
                // must appear only once the flash's animation is over.
                flash->runAction(Sequence::create(
                    Animate::create("HJguang"), CallFunc::createWithNode([this, f](Node* done) {
                        done->removeFromParent();
                        auto title = effect(*this, "huojian/2222.png", table_layout::fraction(f, 0.5, 0.65), 1.3f);
                        title->runAction(Sequence::create(ScaleTo::create(0.15, 1.0f), DelayTime::create(0.2),
                                                          FadeOut::create(0.4), RemoveSelf::create()));
                    })));
            };
            // The table itself runs this wait, as the flash has no sprite yet. The flash starts at
            // 1.0 seconds, 0.15 before the rocket lands, so the two overlap.
            runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create(flashThenCaption)));
            break;
        }
        // Straights and pair runs share the sound and the burst; only the caption's picture tells
        // them apart.
        case TYPE_SHUNZI:
        case TYPE_DOUBLELINE:
            AudioUtil::playEffect("shunzi");
            burst(*this, "he/bzx0001.png", "HEbzx", table_layout::fraction(f, 0.5, 0.5));
            caption(*this, type == TYPE_SHUNZI ? "he/cc.png" : "he/xx.png", f);
            break;
        case TYPE_THREE_2:
            AudioUtil::playEffect("shunzi");
            burst(*this, "he/3e0001.png", "HEdui", table_layout::fraction(f, 0.5, 0.5));
            burst(*this, "he/8980001.png", "HEhua", table_layout::fraction(f, 0.5, 0.5));
            caption(*this, "he/zz.png", f);
            break;
        default: break;
    }
}

void GameMain::goldAnimation1(int amount) {
    // The coins are the profile's already: the shower holds them off the shown balance until it lands.
    UserData1::shared()->hold(amount);
    // The first callback gives back exactly the amount held above and captures only that number,
    // not the table. The second one does need the table, to go on with the game.
    CoinShower::start(
        *this, kShields, [amount] { UserData1::shared()->release(amount); }, [this] { rewardLanded(); });
}

// Lets the table go on after a shower. If the balance is still under the minimum, it stops there
// and leaves a low-balance notice where it is.
void GameMain::rewardLanded() {
    resume();
    if (UserData1::shared()->coin() < allowances::kMinimumCoins) return;
    DialogSucceed* dialog = dialog_.lock().get();
    // The order of the tests matters: a notice on the table is removed even when the result dialog
    // is open, but a new round starts only without that dialog.
    if (low_balance::isShownOn(*this) && low_balance::removeFrom(*this) && !dialog) {
        OrvoTools::showBannerView();
        startRound();
    }
    if (dialog) {
        low_balance::removeFrom(*dialog);
        // The dialog holds itself still while its video plays; the reward ends that.
        dialog->resume();
    }
}

// Keeps the id of each subscription for stopListening. Three of the callbacks hold a plain pointer
// to this table, so they must be unsubscribed before the table is destroyed.
void GameMain::listenToProfileAndServices() {
    balanceListener_ = UserData1::shared()->balanceChanged().subscribe(
        [this](const BalanceChange& change) { balanceChanged(change); });
    videoListener_ = serviceEvents().videoRewarded.subscribe([this](const std::string& name) { videoRewarded(name); });
    shieldListener_ = serviceEvents().adShown.subscribe([this] { removeChildByName(kVideoShield); });
    // Rating pays only while a table is open to show its coins.
    reviewListener_ = serviceEvents().reviewRated.subscribe([] { IAPReview::payReward(); });
}

void GameMain::stopListening() {
    UserData1::shared()->balanceChanged().unsubscribe(balanceListener_);
    serviceEvents().videoRewarded.unsubscribe(videoListener_);
    serviceEvents().adShown.unsubscribe(shieldListener_);
    serviceEvents().reviewRated.unsubscribe(reviewListener_);
    // A repeated call then passes 0 and not ids that were already given up.
    balanceListener_ = videoListener_ = shieldListener_ = reviewListener_ = 0;
}

void GameMain::balanceChanged(const BalanceChange& change) {
    // A reward paid while the table is open arrives as a coin shower.
    if (change.source == CoinSource::Reward && change.newBalance > change.oldBalance) {
        // Must come before showBalance, because it puts the reward on hold. When a reward takes
        // the balance from 500 to 800, 300 are held and the label still shows 500.
        goldAnimation1(change.newBalance - change.oldBalance);
    }
    showBalance();
    showSavingState();
}

// Creates the notice at the first failure and keeps it afterwards, hidden while saving works. It
// is looked at again on each balance change.
void GameMain::showSavingState() {
    const SavingState saving = sharedStore().savingState();
    const bool failing = saving.status == SavingState::Status::Failing;
    if (!failing && !nodes_.saveNotice) return;
    if (!nodes_.saveNotice) {
        LabelDef def;
        def.font = "fonts/DFPYuanW9-GB.TTF";
        def.fontSize = 26;
        def.color = {255, 96, 72};
        def.align = TextAlign::Center;
        auto notice = Label::create(def);
        table_layout::placeWithView(*notice, [](Node& node, const table_layout::View& v) {
            node.setPosition(static_cast<float>(v.W / 2), static_cast<float>(v.H - v.Y - 112));
        });
        // Only a plain pointer is kept here; as a child, the label belongs to the table.
        nodes_.saveNotice = notice.get();
        addChild(notice, kShieldZ, kSaveNotice);
    }
    // Causes other than a full disk or a read-only one get the general text.
    const char* text = saving.cause == SavingState::Cause::DiskFull   ? "save_failed_disk_full"
                       : saving.cause == SavingState::Cause::ReadOnly ? "save_failed_read_only"
                                                                      : "save_failed";
    nodes_.saveNotice->setString(failing ? StringUtil::getString(text) : "");
    nodes_.saveNotice->setVisible(failing);
}

void GameMain::showBalance() {
    // Shows shownCoin() and not coin(), so coins still held for a shower are left out, while
    // rewardLanded tests the full balance.
    if (nodes_.balance) nodes_.balance->setString(std::to_string(UserData1::shared()->shownCoin()));
}

// Reacts to one video's reward only. The button may be missing, in which case the cooldown display
// still starts.
void GameMain::videoRewarded(const std::string& name) {
    if (name != "FiveVideo") return;
    Button* button = freeCoinButton();
    if (FreeCoinVideos::rewardStartsCooldown()) {
        startCooldownDisplay();
        if (button) button->setEnabled(false);
    }
    // Done with or without a cooldown, so the button's running actions end after each of these
    // rewards.
    if (button) button->stopAllActions();
}

}  // namespace tolvane::game
