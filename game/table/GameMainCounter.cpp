// The card counter: refreshed from the computer seats' hands, switched on
// from the counter button while owned, and bought for the day (CounterPurchase).
#include "dialogs/GameShop.h"
#include "dialogs/JPQLayer.h"
#include "dialogs/OverlayParts.h"
#include "profile/CounterPurchase.h"
#include "profile/DayClock.h"
#include "table/GameMain.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "widgets/Button.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;

namespace tolvane::game {

using namespace table_nodes;

namespace {

// Adds a centred layout over a transparent full-window shield, both in one node named name on the
// table at z; the layout, or null. Pausing the table stops its time but not its touches, so without the
// shield a tap beside the dialog would reach the paused hand and menu (a second offer, the shop).
Node* addHeldDialog(Node& table, const char* file, const char* name, int z) {
    auto holder = Node::create();
    Node* held = holder.get();
    table.addChild(std::move(holder), z, name);
    if (Node* shield = overlay::addShield(*held, 0)) shield->setOpacity(0);
    Node* dialog = overlay::addCentredLayout(*held, file, "Dialog", 1);
    if (!dialog) held->removeFromParent();
    return dialog;
}

}  // namespace

void GameMain::updateJPQ(bool active) {
    if (!active) return;
    auto* counter = dynamic_cast<JPQLayer*>(getChildByTag(kCounterLayer));
    if (!counter) return;
    // The human's hand and the cards already played are not counted.
    std::vector<int> held = round().hand(1);
    held.insert(held.end(), round().hand(2).begin(), round().hand(2).end());
    counter->show(held.begin(), held.end());
}

void GameMain::showCounter() {
    if (auto counter = JPQLayer::create()) addChild(counter, 3, kCounterLayer);
    jpqOn = true;
    // A resumed round shows it again.
    session_->setTableExtras("{\"counter\":true}");
    updateJPQ(jpqOn);
}

void GameMain::onCounterButton() {
    if (CounterPurchase::isOwnedAt(DayClock::now())) {
        if (getChildByTag(kCounterLayer)) return;
        resume();
        showCounter();
        return;
    }
    pause();
    Node* offer = addHeldDialog(*this, "CardPlayer.csb", kCounterOffer, 5);
    if (!offer) return;
    popIn(*offer);
    wireButton(findByName<Button>(offer, "Button_2"), [this] { onCounterPurchase(); });
    Button* close = findByName<Button>(offer, "Button_1");
    wireButton(close, [this] {
        removeChildByName(kCounterOffer);
        resume();
    });
    registerCloseButton(close);
}

void GameMain::onCounterPurchase() {
    if (!CounterPurchase::buyAt(DayClock::now())) {
        // The offer stays open under the shop, and the table paused until an overlay resumes it.
        if (auto shop = GameShop::create(shopTiles())) addChild(shop, kOverlayZ);
        return;
    }
    removeChildByName(kCounterOffer);
    if (Node* dialog = addHeldDialog(*this, "Successfulurchase.csb", "Successfulurchase", 1000)) {
        popIn(*dialog);
        Button* ok = findByName<Button>(dialog, "Button_1");
        Node* held = dialog->parent();
        wireButton(ok, [this, held] {
            resume();
            held->removeFromParent();
        });
        registerCloseButton(ok);
    }
    showCounter();
}

}  // namespace tolvane::game
