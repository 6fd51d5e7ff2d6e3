// The round's multiplier and base score, and the end of a round: spring and
// anti-spring, every seat's points and the result dialog.
#include "AIUtil.h"
#include "actions/Actions.h"
#include "audio/AudioUtil.h"
#include "base/Log.h"
#include "dialogs/DialogSucceed.h"
#include "journal/RoundJournal.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "table/TableLayout.h"
#include "table/TableNodes.h"
#include "ui/StringUtil.h"
#include "widgets/Label.h"
#include "widgets/TextAtlas.h"

using namespace tolvane;
using namespace table_nodes;

namespace {

void setLabel(Node* label, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label)) l->setString(text);
}

// The landlord's side wins or loses 2t, each farmer the other way t.
std::array<int, 3> pointsOf(int landlord, bool landlordWon, int t) {
    std::array<int, 3> points{};
    for (int seat = 0; seat < 3; ++seat) {
        const int share = seat == landlord ? 2 * t : t;
        const bool won = (seat == landlord) == landlordWon;
        points[seat] = won ? share : -share;
    }
    return points;
}

}  // namespace

void GameMain::updateMultiple(int code) {
    if (code == -1) {
        setLabel(getChildByTag(kMultipleLabel), StringUtil::getString("main_multiple") + "1");
        return;
    }
    if (code != TYPE_BOMB && code != TYPE_ROCKET) return;
    multiple *= 2;
    Node* label = getChildByTag(kMultipleLabel);
    setLabel(label, StringUtil::getString("main_multiple") + std::to_string(multiple));
    auto* burst = dynamic_cast<TextAtlas*>(getChildByName(kMultiplierBurst));
    if (!burst) return;
    const table_layout::View v = table_layout::currentView();
    burst->setVisible(true);
    burst->setPosition(static_cast<float>(v.W * 0.5), static_cast<float>(v.H * 0.65));
    burst->setScale(0);
    burst->setString(std::to_string(multiple));
    const Vec2 toLabel = label ? label->position() : burst->position();
    std::vector<IntervalPtr> steps = {ScaleTo::create(0.1, 1.0f)};
    for (int shake = 0; shake < 6; ++shake) {
        steps.push_back(MoveBy::create(0.1, Vec2{shake % 2 == 0 ? -15.0f : 15.0f, 0}));
    }
    steps.push_back(ScaleTo::create(0.2, 1.2f));
    steps.push_back(DelayTime::create(0.1));
    steps.push_back(Spawn::create(ScaleTo::create(0.6, 0.1f), MoveTo::create(0.6, toLabel)));
    steps.push_back(ScaleTo::create(0.1, 0.0f));
    burst->runAction(Sequence::create(std::move(steps)));
}

void GameMain::updateScore(int score) {
    if (score != 0 && score <= dzScore) return;
    dzScore = score;
    setLabel(getChildByTag(kScoreLabel), StringUtil::getString("main_score") + std::to_string(score));
}

void GameMain::gameOver() {
    AIUtil::m_an = 0;
    gameState = STATE_OVER;
    const int winner = nowPerson;
    const bool landlordWon = nowPerson == dzPerson;
    bool farmersUntouched = true;
    for (int seat = 0; seat < 3; ++seat) {
        if (seat != dzPerson && handPokers[seat].size() != 17) farmersUntouched = false;
    }
    const bool spring = landlordWon && farmersUntouched;
    const bool antispring = !landlordWon && dzPlayCount == 1;
    if (spring) multiple *= 2;
    if (antispring) multiple *= 2;
    const std::array<int, 3> points = pointsOf(dzPerson, landlordWon, dzScore * multiple);

    for (int seat = 1; seat <= 2; ++seat) {
        const bool sideWon = (seat == dzPerson) == landlordWon;
        playAvatar(seat, sideWon ? "yingpai" : "shupai");
    }
    static constexpr const char* kLandlords[3] = {"玩家", "玩家1", "玩家2"};
    logf("%s地主%s了", kLandlords[dzPerson], landlordWon ? "赢" : "输");
    RoundJournal::over(winner, dzPerson, dzScore, multiple, spring, antispring, points);

    if (Node* panel = buttonPanel()) panel->removeAllChildren();
    displayPersonPoker(true);
    AudioUtil::stopMusic(false);
    OrvoTools::hideBannerView();

    if (auto dialog = DialogSucceed::create()) {
        dialog->show(landlordWon, dzScore, multiple, points[0], persons[0].name, persons[1].name, persons[2].name);
        addChild(dialog, 12);
    }
    sharedStore().flush();
    unschedule("updateClock");
    if (Node* clock = getChildByTag(kClock)) {
        clock->stopAllActions();
        clock->setVisible(false);
    }
}
