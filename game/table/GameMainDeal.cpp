// Table entry, the round start, the deal, bidding and the landlord: the
// session deals and decides; the table draws the deal, the bids and the
// landlord's announcement.
#include <algorithm>
#include <cstdio>

#include "AIUtil.h"
#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/Random.h"
#include "dialogs/LowBalanceNotice.h"
#include "profile/Allowances.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "table/ReplayScreen.h"
#include "ui/StringUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// The modulus must not be zero, as the remainder would then be undefined.
int randomBelow(int modulus) { return static_cast<int>(random::next() % modulus); }

const Color3B kScoreColor{165, 42, 42};
// Over the hands (z 1), under the bottom cards and the crown (z 5).
constexpr int kReplayLabelZ = 2;
// The avatars' blank picture until their next gesture.
const Rect kBlankAvatar{0, 0, 349, 458};

// Makes a score-coloured label that is not yet in the tree; the caller adds it. The place function
// is copied into the lambda, so the placement does not depend on this call's own variables and can
// run after it has returned.
std::shared_ptr<Label> scoreText(const char* name, Vec2 (*place)(const table_layout::View&)) {
    auto label = Label::create(StringUtil::getString(name), "fonts/DFPYuanW9-GB.TTF", 23);
    label->setColor(kScoreColor);
    table_layout::placeWithView(*label,
                                [place](Node& node, const table_layout::View& v) { node.setPosition(place(v)); });
    return label;
}

}  // namespace

// The nodes come first, because everything that follows draws into them. After that the first case
// that fits wins: a replay, a saved round, a new round, or the low-balance notice. A replay
// returns before the table is entered, so it draws no seat names and checks no coins.
void GameMain::onEnterTransitionDidFinish() {
    LayerBase::onEnterTransitionDidFinish();
    buildRoundNodes();
    if (isReplay()) {
        session_->startReplay(replay_->kept);
        return;
    }
    nameIndex = randomBelow(4);
    session_->enterTable(tableLevelName(computerLevel()), roundRules());
    if (resumeSavedRound()) return;
    const int coins = UserData1::shared()->coin();
    // A balance of exactly kMinimumCoins is enough to play. With loginOpen set and enough coins
    // neither branch runs, because the daily wheel deals when it closes.
    if (!sharedStore().getBool(keys::loginOpen, false) && coins >= allowances::kMinimumCoins) {
        startRound();
    } else if (coins < allowances::kMinimumCoins) {
        showLowBalanceNotice();
    }
}

// Makes the nodes that later drawing refills or moves instead of making them anew. nodes_ keeps
// plain pointers that own nothing, so a node taken off the table must also be cleared there. Hands
// (z 1) lie over played cards (z 0), and the bottom cards (z 5) over both.
void GameMain::buildRoundNodes() {
    for (int seat = 0; seat < 3; ++seat) {
        auto label = Sprite::create("text_buchu.png");
        table_layout::placeWithView(*label, [seat](Node& node, const table_layout::View& at) {
            node.setPosition(table_layout::passLabel(at, seat));
        });
        label->setVisible(false);
        nodes_.passLabels[seat] = label.get();
        // A replay's computer hands lie face up where the labels are: the labels go over them.
        addChild(label, isReplay() ? kReplayLabelZ : 0, kPassLabel + seat);
    }
    auto score = scoreText("main_score", &table_layout::scoreLabel);
    nodes_.scoreLabel = score.get();
    addChild(score, 0, kScoreLabel);
    auto times = scoreText("main_multiple", &table_layout::multipleLabel);
    nodes_.multipleLabel = times.get();
    addChild(times, 0, kMultipleLabel);

    for (int seat = 0; seat < 3; ++seat) {
        auto hand = Layer::create();
        hand->setPosition(0, 0);
        nodes_.hands[seat] = hand.get();
        addChild(hand, 1, kHand + seat);
    }
    for (int seat = 0; seat < 3; ++seat) {
        auto played = Layer::create();
        played->setPosition(0, 0);
        nodes_.played[seat] = played.get();
        addChild(played, 0, kPlayedCards + seat);
    }
    auto panel = Layer::create();
    panel->setPosition(0, 0);
    panel->setScale(table_layout::kButtonPanelScale);
    nodes_.buttonPanel = panel.get();
    addChild(panel, 0, kButtonPanel);

    auto clock = Sprite::create("clock.png");
    LabelDef number;
    number.text = std::to_string(kTurnSeconds);
    number.font = "MarkerFelt";
    number.fontSize = 24;
    number.color = {0, 0, 0};
    auto label = Label::create(number);
    label->setPosition(clock->contentSize().width / 2, clock->contentSize().height / 2);
    nodes_.clockNumber = label.get();
    // The number is a child of the clock, so moving or hiding the clock takes the number with it.
    clock->addChild(label, 0, kClockNumber);
    clock->setVisible(false);
    nodes_.clock = clock.get();
    // In a replay the clock is raised like the pass labels, or the face-up hands at z 1 would
    // cover it.
    addChild(clock, isReplay() ? kReplayLabelZ : 0, kClock);

    for (int k = 0; k < 3; ++k) {
        auto card = Sprite::create("backbig.png");
        // A round places them again as its phase shows them (displayThreePoker, layOutRoundAgain).
        table_layout::placeWithView(*card, [k](Node& node, const table_layout::View& at) {
            node.setPosition(table_layout::bottomCardCreated(at, k));
        });
        nodes_.bottomCards[k] = card.get();
        addChild(card, 5, kBottomCard + k);
    }
    if (!isReplay()) buildHostingNodes();
}

// Ordered by seat, with the human first. The computer names hang on nameIndex alone, so they stay
// the same from round to round until it is drawn again. With nameIndex 2 the seats get name_5 and
// name_6.
std::array<std::string, kSeatCount> GameMain::seatNames() const {
    // The seats' names come in pairs: (name_1, name_2), (name_3, name_4), ...
    return {sharedStore().getString(keys::playerName, StringUtil::getString("no_name")),
            StringUtil::getString(("name_" + std::to_string(2 * nameIndex + 1)).c_str()),
            StringUtil::getString(("name_" + std::to_string(2 * nameIndex + 2)).c_str())};
}

void GameMain::startRound() {
    // The last round's cards, effects and dialog are gone by now.
    returnFreedPages();
    // A notice that said no round could start is stale once one does (the daily wheel can pay
    // enough while it shows); left up, its video or close button would deal a second round over this one.
    low_balance::removeFrom(*this);
    // The level is asked for again here instead of being kept from table entry, so a changed
    // setting reaches the next round dealt.
    session_->startRound(seatNames(), computerLevel(), roundRules(), turnSeconds());
}

// Clears what the finished round left on the table and in the session before the next deal. The
// order matters at the end: a deferred daily check has to run before startRound, since its wheel
// may take over the dealing.
void GameMain::continueRound() {
    AudioUtil::playMusic("gameback", false);
    OrvoTools::showBannerView();
    // The avatars are blank until their next gesture.
    if (Node* seats = nodes_.seats) {
        for (const char* name : {kSeat2AvatarWoman, kSeat2AvatarMan, kSeat1AvatarWoman, kSeat1AvatarMan}) {
            if (auto* avatar = findByName<Sprite>(seats, name)) {
                avatar->setSpriteFrame(subFrame(TextureCache::shared().wholeFrame("touming.png"), kBlankAvatar));
            }
        }
    }
    // Both ways of showing a crown add a new node under this name, so the old one has to go or the
    // next landlord would bring a second.
    removeChildByName(kCrown);
    session_->clearCarriedFlags();
    if (loginDeferred_) {
        // The daily check that waited for a resumed round: its wheel, if due, opens now and deals on closing.
        loginDeferred_ = false;
        _logicShow();
        // The wheel deals on closing, so going on to startRound here would deal twice.
        if (sharedStore().getBool(keys::loginOpen, false)) return;
    }
    startRound();
}

// Brings the table back to its state before any bid and starts the deal's gestures. The hand takes
// touches from here on, except in a replay, where nobody plays it.
void GameMain::fenpai() {
    handTouchable = !isReplay();
    updateMultiple(-1);
    updateScore(0);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (Node* label = nodes_.passLabels[seat]) label->setVisible(false);
    }
    selected.fill(false);
    logf("%szuoyou%s", round().avatar(kLeftSeat).c_str(), round().avatar(kRightSeat).c_str());
    playAvatar(kLeftSeat, "fapai");
    playAvatar(kRightSeat, "fapai");
    updateJPQ(jpqOn);
    // The key must match the one pokerDeal unschedules.
    scheduleOnceOn("pokerDeal", &GameMain::pokerDeal, 0.5f);
}

void GameMain::pokerDeal(float) {
    unschedule("pokerDeal");
    AudioUtil::soundControl(1);
}

// A bid is 0 for no bid or 1 to 3 points, and the four button handlers below pass the human's seat
// as a plain 0. Any other seat is ignored, because computer bids do not come through the bar.
void GameMain::showDzScore(int seat, int bid) {
    if (seat == kHumanSeat) session_->humanBids(bid);
}

void GameMain::onTouchZDBuJiaoAction(Widget*) { showDzScore(0, 0); }
void GameMain::onTouchZDScore1Action(Widget*) { showDzScore(0, 1); }
void GameMain::onTouchZDScore2Action(Widget*) { showDzScore(0, 2); }
void GameMain::onTouchZDScore3Action(Widget*) { showDzScore(0, 3); }

// hideTag fires after 1.0 s, just before the crown leaves the middle at 1.06 s (0.26 + 0.1 + 0.7).
void GameMain::setDZ(int seat) {
    scheduleOnceOn("hideTag", &GameMain::hideTag, 1.0f);
    announceLandlord(seat);
}

// Puts the crown straight at the landlord's seat, with none of the announcement's movement.
void GameMain::placeCrown(int seat) {
    auto crown = restingCrown().crown;
    crown->setPosition(table_layout::crownTarget(table_layout::currentView(), seat));
    addChild(crown, 5, kCrown);
}

// Builds the crown in its final look, not yet on the table. The badge pointer in the result owns
// nothing: the badge is a child of the crown and lives only as long as the crown does.
GameMain::Crown GameMain::restingCrown() {
    Crown made{Sprite::create("huangguan.png"), nullptr};
    auto badge = Sprite::create("dizhu6.png");
    badge->setPosition(made.crown->contentSize().width / 2, made.crown->contentSize().height / 3);
    auto glint = Sprite::create();
    glint->setPosition(badge->contentSize().width / 2, badge->contentSize().height / 2);
    glint->setScale(0.6f);
    // The wait comes first in the loop and lasts as long as the crown's announcement, 0.26 + 0.1 +
    // 0.7 + 0.6 = 1.66 s, so the first glint comes as the crown lands.
    glint->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1.66), Animate::create("dzlg"))));
    badge->addChild(glint);
    made.badge = badge.get();
    made.crown->addChild(badge, 5);
    return made;
}

// The crown grows in the middle of the table, rests, and flies to the seat, ending where
// placeCrown would put it. Scale and opacity are set to zero before the actions start, because the
// actions run from the node's current values.
void GameMain::announceLandlord(int seat) {
    const table_layout::View v = table_layout::currentView();
    const Vec2 middle{static_cast<float>(v.W / 2), static_cast<float>(0.65 * v.H)};

    const Crown made = restingCrown();
    Sprite& crown = *made.crown;
    crown.setPosition(middle);
    crown.setScale(0);
    crown.setOpacity(0);
    addChild(made.crown, 5, kCrown);
    crown.runAction(Sequence::create(Spawn::create(FadeIn::create(0.1), ScaleTo::create(0.26, 1.4f)),
                                     ScaleTo::create(0.1, 1.0f), DelayTime::create(0.7),
                                     MoveTo::create(0.6, table_layout::crownTarget(v, seat))));
    made.badge->setScale(8);
    made.badge->setOpacity(0);
    // The delay of 0.36 s is the crown's growing and settling (0.26 + 0.1), so the badge drops
    // from eight times its size onto a crown that is already at full scale. It is in place at 0.72
    // s, before the crown moves off.
    made.badge->runAction(
        Sequence::create(DelayTime::create(0.36), Spawn::create(FadeIn::create(0.1), ScaleTo::create(0.36, 1.0f))));

    auto flash = Sprite::create("kaishi/i0002.png");
    flash->setPosition(middle);
    addChild(flash, kEffectZ);
    // Both effects take themselves off the table when their animation ends, so no other code has
    // to keep track of them.
    flash->runAction(Sequence::create(Animate::create("dzdh"), RemoveSelf::create()));
    auto fireworks = Sprite::create("yanhua/10001.png");
    fireworks->setPosition(middle);
    fireworks->setScale(2.0f);
    addChild(fireworks, kEffectZ);
    fireworks->runAction(Sequence::create(DelayTime::create(0.2), Animate::create("dzdh1"), RemoveSelf::create()));
}

void GameMain::showLowBalanceNotice() {
    low_balance::NoticeDef def;
    def.owner = this;
    def.pauseForVideo = [this] { pause(); };
    def.shopTiles = shopTiles();
    // The balance is read again on closing, since the video or the shop may have raised it. If it
    // is still too low, no round starts.
    def.afterClose = [this] {
        if (UserData1::shared()->coin() >= allowances::kMinimumCoins) startRound();
    };
    low_balance::show(def);
}

}  // namespace tolvane::game
