#include "dialogs/GameShop.h"

#include <string>

#include "dialogs/OverlayParts.h"
#include "profile/UserData1.h"
#include "scene/Director.h"
#include "widgets/LayoutLoader.h"
#include "widgets/TextAtlas.h"

using namespace tolvane;

namespace {

GameShop* gShared = nullptr;

constexpr const char* kPanelName = "GameShop";
constexpr const char* kCoinBarName = "GameShop_0";

}  // namespace

GameShop::GameShop() = default;

GameShop::~GameShop() {
    if (gShared == this) gShared = nullptr;
}

std::shared_ptr<GameShop> GameShop::create() { return createNode<GameShop>(); }

GameShop* GameShop::shared() { return gShared; }

bool GameShop::init() {
    gShared = this;
    const Size visible = Director::shared().visibleSize();
    overlay::addShield(*this, 0);

    Node* panel = overlay::addCentredLayout(*this, "GameShop.csb", kPanelName, 1);
    if (panel) popIn(*panel);

    if (auto bar = LayoutLoader::load("GameShop_0.csb")) {
        bar->setAnchorPoint({0.5f, 0});
        bar->setPosition(visible.width / 2, 0);
        if (auto* balance = findByName<TextAtlas>(bar.get(), "AtlasLabel_1")) {
            balance->setString(std::to_string(UserData1::shared()->coin()));
        }
        addChild(std::move(bar), 1, kCoinBarName);
    }

    auto* close = panel ? findByName<Button>(panel, "Button_3") : nullptr;
    wireButton(close, [this] { overlay::close(*this, parent()); });
    registerCloseButton(close);
    return true;
}
