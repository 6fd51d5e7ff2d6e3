// The round's multiplier and base score, and the end of a round: spring and
// anti-spring, every seat's points and the result dialog.
#include <algorithm>
#include <cstdint>

#include "AIUtil.h"
#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Log.h"
#include "dialogs/DialogSucceed.h"
#include "profile/UserData1.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/StringUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TextAtlas.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// A null node or one that is not a Label fails the cast and is skipped, so callers may pass a node
// without checking it.
void setLabel(Node* label, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label)) l->setString(text);
}

}  // namespace

// A code of -1 puts the label back to 1 without any animation. A bomb or a rocket shows the new
// figure, and other codes leave the label as it is.
void GameMain::updateMultiple(int code) {
    if (code == -1) {
        setLabel(nodes_.multipleLabel, StringUtil::getString("main_multiple") + "1");
        return;
    }
    if (code != TYPE_BOMB && code != TYPE_ROCKET) return;
    // The figure is read from the round, not worked out here, so the round must have counted the
    // bomb before this call or the old value flies.
    flyMultiple(round().multiple());
}

void GameMain::flyMultiple(int multiple) {
    Node* label = nodes_.multipleLabel;
    setLabel(label, StringUtil::getString("main_multiple") + std::to_string(multiple));
    auto* burst = nodes_.burst;
    // The label already carries the new text, so a missing burst node costs only the animation.
    if (!burst) return;
    const table_layout::View v = table_layout::currentView();
    burst->setVisible(true);
    burst->setPosition(static_cast<float>(v.W * 0.5), static_cast<float>(v.H * 0.65));
    burst->setScale(0);
    burst->setString(std::to_string(multiple));
    // Without a label the target is the burst's own position, set just above, so it shrinks where
    // it stands.
    const Vec2 toLabel = label ? label->position() : burst->position();
    std::vector<IntervalPtr> steps = {ScaleTo::create(0.1, 1.0f)};
    // Six moves alternate 15 left and 15 right, which sum to zero: the burst is back at its
    // starting point before it flies.
    for (int shake = 0; shake < 6; ++shake) {
        steps.push_back(MoveBy::create(0.1, Vec2{shake % 2 == 0 ? -15.0f : 15.0f, 0}));
    }
    steps.push_back(ScaleTo::create(0.2, 1.2f));
    steps.push_back(DelayTime::create(0.1));
    steps.push_back(Spawn::create(ScaleTo::create(0.6, 0.1f), MoveTo::create(0.6, toLabel)));
    // Ending at scale 0 hides the burst without clearing its visible flag; the next call sets
    // position and scale afresh.
    steps.push_back(ScaleTo::create(0.1, 0.0f));
    burst->runAction(Sequence::create(std::move(steps)));
}

void GameMain::showMultiple() {
    setLabel(nodes_.multipleLabel, StringUtil::getString("main_multiple") + std::to_string(round().multiple()));
}

void GameMain::updateScore(int score) {
    setLabel(nodes_.scoreLabel, StringUtil::getString("main_score") + std::to_string(score));
}

void GameMain::announceSpring(const Settlement& settlement) {
    // The big moment is announced like the others, over the dialog's opening; it holds nothing up.
    showMultiple();
    const bool anti = settlement.antispring;
    AudioUtil::soundSpring(anti, round().person(settlement.winner).sex);
    const table_layout::View v = table_layout::currentView();
    auto banner = Sprite::create(anti ? "fanchun/fc0001.png" : "chuntian/ct0001.png");
    banner->setPosition(static_cast<float>(v.W / 2), static_cast<float>(0.65 * v.H));
    // One layer above kDialogZ, so the banner stays in front of the result dialog that gameOver
    // adds afterwards.
    addChild(banner, kDialogZ + 1);
    banner->runAction(Sequence::create(Animate::create(anti ? "fanchun" : "chuntian"), RemoveSelf::create()));
}

void GameMain::gameOver(const Settlement& settlement) {
    for (int seat = kRightSeat; seat <= kLeftSeat; ++seat) {
        // Comparing two booleans covers both sides: when the landlord lost, the landlord's seat
        // gives true == false and loses, while a farmer's gives false == false and wins.
        const bool sideWon = (seat == settlement.landlord) == settlement.landlordWon;
        playAvatar(seat, sideWon ? "yingpai" : "shupai");
    }
    static constexpr const char* kLandlords[3] = {"玩家", "玩家1", "玩家2"};
    // The landlord's seat indexes a three-entry table unchecked, so a settlement must name a seat
    // from 0 to 2.
    logf("%s地主%s了", kLandlords[settlement.landlord], settlement.landlordWon ? "赢" : "输");

    if (Node* panel = buttonPanel()) panel->removeAllChildren();
    displayPersonPoker(true);
    if (settlement.spring || settlement.antispring) announceSpring(settlement);
    if (Node* clock = nodes_.clock) {
        clock->stopAllActions();
        clock->setVisible(false);
    }
    // A replay's end is its last move: no coins, no dialog, nothing stored.
    if (isReplay()) return;
    AudioUtil::stopMusic(false);
    OrvoTools::hideBannerView();

    // The session has paid the round already; a win's label changes when the fifth coin of the
    // dialog's shower lands.
    const RoundResult result = RoundResult::of(settlement, kHumanSeat);
    if (auto dialog = DialogSucceed::create()) {
        // Both callbacks capture this table by raw pointer, so it must still exist when the dialog
        // calls them. They are set before show.
        dialog->continueRound = [this] { continueRound(); };
        dialog->replayRound = [this] { replayLastRound(); };
        dialog->shopTiles = shopTiles();
        dialog->show(result);
        dialog_ = dialog;
        addChild(dialog, kDialogZ);
    }
    // This stands outside the dialog's block, so a live round reaches it even when no dialog could
    // be created.
    sharedStore().flush();
}

}  // namespace tolvane::game
