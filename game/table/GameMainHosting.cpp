// Hosting at the table: the 托管 button (取消托管 while hosting plays), shown
// during the human's turns and while hosting plays, and the banner 托管中.
// The session decides who plays the seat; the table shows it and forwards
// the press.
#include "audio/AudioUtil.h"
#include "table/GameMain.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

void GameMain::buildHostingNodes() {
    for (const bool cancels : {false, true}) {
        const std::string name = cancels ? "quxiaotuoguan" : "tuoguan";
        auto button = Button::create(name + ".png", name + "1.png", name + "2.png");
        table_layout::placeWithView(
            *button, [](Node& node, const table_layout::View& v) { node.setPosition(table_layout::hostingButton(v)); });
        button->setScale(table_layout::kHostingButtonScale);
        button->setVisible(false);
        button->addClickEventListener([this](Widget* sender) { onTouchHostingAction(sender); });
        (cancels ? nodes_.unhostingButton : nodes_.hostingButton) = button.get();
        addChild(button, 1, cancels ? kUnhostingButton : kHostingButton);
    }
    auto banner = Sprite::create("tuoguanzhong.png");
    table_layout::placeWithView(
        *banner, [](Node& node, const table_layout::View& v) { node.setPosition(table_layout::hostingBanner(v)); });
    banner->setVisible(false);
    nodes_.hostingBanner = banner.get();
    addChild(banner, 3, kHostingBanner);
}

void GameMain::showHosting() {
    const Round& r = round();
    const bool underWay = r.phase() != Phase::Dealing && r.phase() != Phase::Over;
    const bool hosting = session_->isHosting();
    const bool humanTurn = underWay && r.seatToAct() == kHumanSeat;
    if (nodes_.hostingButton) nodes_.hostingButton->setVisible(humanTurn && !hosting);
    if (nodes_.unhostingButton) nodes_.unhostingButton->setVisible(underWay && hosting);
    if (nodes_.hostingBanner) nodes_.hostingBanner->setVisible(underWay && hosting);
}

void GameMain::onTouchHostingAction(Widget*) { session_->setHosting(!session_->isHosting()); }

bool GameMain::pressHostingButton() {
    if (isPaused()) return false;
    for (Button* button : {nodes_.hostingButton, nodes_.unhostingButton}) {
        if (button && button->isVisible() && button->activate()) return true;
    }
    return false;
}

void GameMain::hostingChanged(bool on, int turnSeat) {
    AudioUtil::soundHosting(on, round().person(kHumanSeat).sex);
    showHosting();
    if (turnSeat != kHumanSeat) return;
    // The human's turn under way: hosting takes the bar away, or gives it back.
    if (on) {
        if (Node* panel = buttonPanel()) panel->removeAllChildren();
    } else {
        showHumanBar();
    }
}

}  // namespace tolvane::game
