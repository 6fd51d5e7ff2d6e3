/*
 * Puts a shade and a panel with three buttons on an owner node and connects the buttons to a shop,
 * a video and closing. show() adds both nodes, records the panel in a list that every call shares,
 * and gives each click handler its own copy of the def, since the caller's may be gone by then.
 * panelOn() searches that list by parent, while removeFrom() takes the nodes off by the names
 * show() gave them.
 */
#include "dialogs/LowBalanceNotice.h"

#include <vector>

#include "actions/Actions.h"
#include "base/Clock.h"
#include "dialogs/GameShop.h"
#include "dialogs/OverlayParts.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "profile/VideoAllowances.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "ui/LayerBase.h"
#include "ui/StringUtil.h"
#include "ui/TableNodes.h"
#include "ui/Toast.h"
#include "widgets/Button.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;

namespace tolvane::game {

namespace low_balance {

namespace {

constexpr float kVideoShieldSec = 10;
constexpr const char* kNoVideo = "toast_no_video";
constexpr const char* kVideoLimit = "toast_video_limit";

void watchVideo(const NoticeDef& def) {
    Node& owner = *def.owner;
    // Asked first, so with no video ready nothing is paused and take() is not called.
    if (!OrvoTools::isHasVideoNow()) {
        Toast::showOrDismiss(owner, StringUtil::getString(kNoVideo).c_str());
        return;
    }
    // With pauseBeforeCounting the pause happens even if take() then refuses; without it, only
    // after take() has agreed. The two tests exclude each other, so one click pauses at most once.
    if (def.pauseBeforeCounting && def.pauseForVideo) def.pauseForVideo();
    if (!LowBalanceVideos::take()) {
        Toast::showOrDismiss(owner, StringUtil::getString(kVideoLimit).c_str());
        return;
    }
    if (!def.pauseBeforeCounting && def.pauseForVideo) def.pauseForVideo();
    // Added after the pause, so it still removes itself if no video comes up.
    if (Node* shield =
            overlay::addCover(owner, overlay::kShieldFile, table_nodes::kVideoShield, table_nodes::kShieldZ)) {
        shield->runAction(Sequence::create(DelayTime::create(kVideoShieldSec), RemoveSelf::create()));
    }
    OrvoTools::showVideo("ThreeVideo");
}

// The panels shown so far that may still be up: at most the table's and the result dialog's.
struct ShownPanel {
    std::weak_ptr<Node> handle;
    Node* panel = nullptr;
};

std::vector<ShownPanel>& shownPanels() {
    static std::vector<ShownPanel> panels;
    return panels;
}

void remember(Node& panel) {
    auto& panels = shownPanels();
    // Keeps the list short by dropping panels that are destroyed or off their parent. expired()
    // has to come first: it stops the test before a dead raw pointer is followed.
    std::erase_if(panels, [](const ShownPanel& p) { return p.handle.expired() || !p.panel->parent(); });
    panels.push_back({panel.weak(), &panel});
}

}  // namespace

void show(const NoticeDef& def) {
    if (!def.owner) return;
    Node& owner = *def.owner;
    overlay::addCover(owner, "LowBalanceShade.csb", kShadeName, 5);
    Node* panel = overlay::addCentredLayout(owner, "LowBalance.csb", kPanelName, 5);
    if (!panel) return;
    remember(*panel);
    Button* video = findByName<Button>(panel, "Button_2");
    // arriveAt() stands before the && so that it runs on each showing, even when the layout has no
    // Button_2. A false result leaves the button as the layout set it.
    if (LowBalanceVideos::arriveAt(DayClock::now()) && video) video->setEnabled(true);
    LayerBase::wireButton(findByName<Button>(panel, "Button_1"), [def] {
        OrvoTools::hideBannerView();
        if (auto shop = GameShop::create(def.shopTiles)) def.owner->addChild(shop, table_nodes::kOverlayZ);
    });
    LayerBase::wireButton(video, [def] { watchVideo(def); });
    Button* close = findByName<Button>(panel, "Button_3");
    LayerBase::wireButton(close, [def] {
        removeFrom(*def.owner);
        if (def.afterClose) def.afterClose();
    });
    LayerBase::registerCloseButton(close);
}

Node* panelOn(const Node& owner) {
    for (const ShownPanel& shown : shownPanels()) {
        // A live panel is still owned, so its raw pointer may be asked for its parent.
        if (!shown.handle.expired() && shown.panel->parent() == &owner) return shown.panel;
    }
    return nullptr;
}

bool isShownOn(const Node& owner) { return panelOn(owner) != nullptr; }

bool removeFrom(Node& owner) {
    // Read before the removal, because a panel without a parent no longer counts as shown.
    const bool hadPanel = isShownOn(owner);
    owner.removeChildByName(kPanelName);
    owner.removeChildByName(kShadeName);
    return hadPanel;
}

}  // namespace low_balance

}  // namespace tolvane::game
