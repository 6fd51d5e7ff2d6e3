/*
 * Loads layouts centred in the visible window and undoes an overlay when it closes; addShield() is
 * addCentredLayout() with a fixed file and name.
 */
#include "dialogs/OverlayParts.h"

#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// The visible area need not start at 0,0: origin (0, 60) with size 960 x 520 gives (480, 320).
Vec2 windowCentre() {
    const Size visible = Director::shared().visibleSize();
    const Vec2 origin = Director::shared().visibleOrigin();
    return {origin.x + visible.width / 2, origin.y + visible.height / 2};
}

}  // namespace

namespace overlay {

Node* addCentredLayout(Node& parent, const std::string& file, const std::string& name, int z) {
    auto layout = LayoutLoader::load(file);
    if (!layout) return nullptr;
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(windowCentre());
    // Taken before the move, which leaves layout empty.
    Node* raw = layout.get();
    parent.addChild(std::move(layout), z, name);
    return raw;
}

Node* addShield(Node& parent, int z) { return addCentredLayout(parent, kShieldFile, "Shield", z); }

void close(Node& overlayNode, Node* screen) {
    OrvoTools::showBannerView();
    if (screen) screen->resume();
    overlayNode.removeFromParent(true);
}

}  // namespace overlay

}  // namespace tolvane::game
