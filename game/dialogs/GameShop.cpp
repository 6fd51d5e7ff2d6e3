/*
 * Shows a shop panel and a separate coin bar on one layer, and hands tile presses to the callbacks
 * its opener supplied. The balance is written once while the layer is built, then again on each
 * balance change between onEnter and onExit. A callback answers with text: empty means it did its
 * work, anything else becomes a toast while the shop is still on screen.
 */
#include "dialogs/GameShop.h"

#include <string>
#include <utility>

#include "dialogs/OverlayParts.h"
#include "profile/UserData1.h"
#include "ui/TablePlacement.h"
#include "ui/Toast.h"
#include "widgets/LayoutLoader.h"
#include "widgets/TextAtlas.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr const char* kPanelName = "GameShop";
constexpr const char* kCoinBarName = "GameShop_0";

}  // namespace

GameShop::GameShop() = default;

GameShop::~GameShop() = default;

std::shared_ptr<GameShop> GameShop::create(ShopTiles tiles) { return createNode<GameShop>(std::move(tiles)); }

bool GameShop::init(ShopTiles tiles) {
    // Stored before the tiles are wired, because their handlers keep pointers to the functions
    // inside this member.
    tiles_ = std::move(tiles);
    overlay::addShield(*this, 0);

    Node* panel = overlay::addCentredLayout(*this, "GameShop.csb", kPanelName, 1);
    if (panel) popIn(*panel);

    if (auto bar = LayoutLoader::load("GameShop_0.csb")) {
        bar->setAnchorPoint({0.5f, 0});
        table_layout::placeWithView(
            *bar, [](Node& node, const table_layout::View& v) { node.setPosition(static_cast<float>(v.W) / 2, 0); });
        addChild(std::move(bar), 1, kCoinBarName);
    }
    showBalance();

    auto* close = panel ? findByName<Button>(panel, "Button_3") : nullptr;
    wireButton(close, [this] { overlay::close(*this, parent()); });
    registerCloseButton(close);

    const std::pair<const char*, const ShopTiles::Open*> tileButtons[] = {
        {"Tile_1", &tiles_.wheel}, {"Tile_2", &tiles_.freeCoins}, {"Tile_3", &tiles_.loginDays}};
    for (const auto& tile : tileButtons) {
        const ShopTiles::Open* open = tile.second;
        wireButton(panel ? findByName<Button>(panel, tile.first) : nullptr, [this, open] { openTile(*open); });
    }
    return true;
}

void GameShop::openTile(const ShopTiles::Open& open) {
    // A tile whose way was not supplied, as with a default ShopTiles, does nothing when pressed.
    if (!open) return;
    // Held by the call: a tile that opens its way closes the shop first.
    const std::shared_ptr<Node> hold = shared_from_this();
    const std::string why = open(*this);
    // A callback may have closed the shop; without a parent there is no screen left to show the
    // toast on.
    if (!why.empty() && parent()) Toast::showOrDismiss(*this, why.c_str());
}

void GameShop::onEnter() {
    LayerBase::onEnter();
    balanceListener_ = UserData1::shared()->balanceChanged().subscribe([this](const BalanceChange&) { showBalance(); });
}

void GameShop::onExit() {
    // The listener captures this, so it must not outlast the layer's time on screen.
    UserData1::shared()->balanceChanged().unsubscribe(balanceListener_);
    balanceListener_ = 0;
    LayerBase::onExit();
}

void GameShop::showBalance() {
    Node* bar = getChildByName(kCoinBarName);
    if (auto* balance = bar ? findByName<TextAtlas>(bar, "AtlasLabel_1") : nullptr) {
        balance->setString(std::to_string(UserData1::shared()->shownCoin()));
    }
}

}  // namespace tolvane::game
