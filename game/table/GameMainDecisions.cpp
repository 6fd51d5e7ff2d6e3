// The rules variants' decisions at the table: the human's two buttons in the
// bar's place (叫地主 / 不叫, 抢地主 / 不抢, 加倍 / 不加倍, 明牌 / 不明牌), each
// seat's label and voice line as it decides, the multiple's flight when a
// rob or a shown hand doubles it, and a deal thrown in.
#include "Round.h"
#include "audio/AudioUtil.h"
#include "table/GameMain.h"
#include "ui/StringUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "ui/Toast.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// A decision's two buttons and the labels and voice lines of its answers.
struct DecisionFaces {
    Decision decision;
    const char* yesButton;  // "<name>.png", "<name>1.png" pressed, "<name>2.png" disabled
    const char* noButton;
    const char* yesLabel;
    const char* noLabel;
    const char* yesVoice;  // the middle of the seat's voice file (AudioUtil::soundDecision)
    const char* noVoice;
};

constexpr DecisionFaces kFaces[] = {
    {Decision::Call, "jiaodizhu", "bujiao", "text_jiaodizhu.png", "score_fold.png", "call_", "bj_"},
    {Decision::Rob, "qiangdizhu", "buqiang", "text_qiangdizhu.png", "text_buqiang.png", "rob_", "norob_"},
    {Decision::Double, "jiabei", "bujiabei", "text_jiabei.png", "text_bujiabei.png", "double_", "nodouble_"},
    {Decision::Show, "mingpai", "bumingpai", "text_mingpai.png", "text_bumingpai.png", "show_", nullptr},
};

const DecisionFaces* facesOf(Decision decision) {
    for (const DecisionFaces& faces : kFaces) {
        if (faces.decision == decision) return &faces;
    }
    return nullptr;
}

// What a decision's event answered.
Decision decisionOf(RoundEvent::Kind kind) {
    switch (kind) {
        case RoundEvent::Kind::Called: return Decision::Call;
        case RoundEvent::Kind::Robbed: return Decision::Rob;
        case RoundEvent::Kind::Doubled: return Decision::Double;
        case RoundEvent::Kind::Shown: return Decision::Show;
        default: return Decision::None;
    }
}

}  // namespace

void GameMain::showDecisionBar(Decision decision) {
    Node* panel = buttonPanel();
    const DecisionFaces* faces = facesOf(decision);
    if (!panel || !faces) return;
    panel->removeAllChildren();
    for (const bool yes : {true, false}) {
        const std::string name = yes ? faces->yesButton : faces->noButton;
        auto button = Button::create(name + ".png", name + "1.png", name + "2.png");
        table_layout::placeWithView(*button, [yes](Node& node, const table_layout::View& v) {
            node.setPosition(table_layout::decisionSlot(v, yes ? 0 : 1));
        });
        button->addClickEventListener([this, yes](Widget*) { session_->humanDecides(yes); });
        panel->addChild(button, 0, yes ? kYesButton : kNoButton);
    }
}

void GameMain::showDecision(const RoundEvent& event) {
    if (event.kind == RoundEvent::Kind::ThrownIn) {
        // The new deal follows at once; the seats' labels of the thrown-in one go with it.
        Toast::showOrDismiss(*this, StringUtil::getString("toast_thrown_in").c_str());
        return;
    }
    const DecisionFaces* faces = facesOf(decisionOf(event.kind));
    if (!faces) return;
    if (auto* label = nodes_.passLabels[event.seat]) {
        label->setTexture(event.yes ? faces->yesLabel : faces->noLabel);
        label->setVisible(true);
    }
    const char* voice = event.yes ? faces->yesVoice : faces->noVoice;
    if (voice) AudioUtil::soundDecision(voice, round().person(event.seat).sex);
    const bool doubles = event.yes && (event.kind == RoundEvent::Kind::Robbed || event.kind == RoundEvent::Kind::Shown);
    if (doubles) flyMultiple(event.multiple);
    if (event.kind == RoundEvent::Kind::Shown && event.yes) displayPersonPoker(event.seat);
}

}  // namespace tolvane::game
