/*
 * Loads layout files, adds them to a parent and hands placeWithView() a function that works out
 * their place, and for covers their size, from the view. addCover() and addRowPanel() build on
 * addCentredLayout(), and a failed load comes back through them as null. The parent owns what is
 * added; callers get a plain pointer.
 */
#include "dialogs/OverlayParts.h"

#include <algorithm>

#include "services/OrvoTools.h"
#include "ui/RowPanel.h"
#include "ui/TablePlacement.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// Adds the view's origin, which need not be 0: X = -100 with W = 1480 gives -100 + 740 = 640.
Vec2 windowCentre(const table_layout::View& v) {
    return {static_cast<float>(v.X + v.W / 2), static_cast<float>(v.Y + v.H / 2)};
}

}  // namespace

namespace overlay {

Node* addCentredLayout(Node& parent, const std::string& file, const std::string& name, int z) {
    auto layout = LayoutLoader::load(file);
    if (!layout) return nullptr;
    layout->setAnchorPoint({0.5f, 0.5f});
    table_layout::placeWithView(*layout,
                                [](Node& node, const table_layout::View& v) { node.setPosition(windowCentre(v)); });
    Node* raw = layout.get();
    parent.addChild(std::move(layout), z, name);
    return raw;
}

Node* addCover(Node& parent, const std::string& file, const std::string& name, int z) {
    Node* cover = addCentredLayout(parent, file, name, z);
    // The size from the file is copied once and stays the minimum, so growth for one window is not
    // carried into the next. A cover drawn 1600 x 900 becomes 1600 x 1200 for a view of 800 x
    // 1200.
    if (!cover) return nullptr;
    // Drawn larger than any landscape window; a narrow tall one grows it.
    const Size drawn = cover->contentSize();
    table_layout::placeWithView(*cover, [drawn](Node& node, const table_layout::View& v) {
        node.setContentSize(
            {std::max(drawn.width, static_cast<float>(v.W)), std::max(drawn.height, static_cast<float>(v.H))});
        node.setPosition(windowCentre(v));
    });
    return cover;
}

Node* addShield(Node& parent, int z) { return addCover(parent, kShieldFile, "Shield", z); }

Node* addRowPanel(Node& parent, const std::string& file, const std::string& name, int z) {
    Node* panel = addCentredLayout(parent, file, name, z);
    if (!panel) return nullptr;
    table_layout::placeWithView(*panel, [](Node& node, const table_layout::View& v) {
        table_layout::arrangeRowPanel(node, v);
        node.setPosition(windowCentre(v));
    });
    return panel;
}

void close(Node& overlayNode, Node* screen) {
    OrvoTools::showBannerView();
    dismiss(overlayNode, screen);
}

void dismiss(Node& overlayNode, Node* covered) {
    if (covered) covered->resume();
    // Comes last, since the parent may hold the only reference to the overlay.
    overlayNode.removeFromParent(true);
}

}  // namespace overlay

}  // namespace tolvane::game
