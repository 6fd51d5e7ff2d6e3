/*
 * Draws the card counter: a strip picture with one number under each of fifteen ranks. init places
 * the strip and keeps it fitted to the window; show then counts the codes in the caller's range
 * and replaces the numbers.
 */
#include "dialogs/JPQLayer.h"

#include <algorithm>

#include "AIUtil.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "ui/TablePlacement.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr int kRanks = 15;  // 3 .. A, the two, the small joker, the big joker
const Color3B kCountColor{192, 40, 0};

}  // namespace

JPQLayer::JPQLayer() = default;

JPQLayer::~JPQLayer() = default;

std::shared_ptr<JPQLayer> JPQLayer::create() { return createNode<JPQLayer>(); }

bool JPQLayer::init() {
    // Lets init run again without leaving a second strip behind.
    removeAllChildren();
    auto strip = Sprite::create("jipq2.png");
    table_layout::placeWithView(*strip, [](Node& node, const table_layout::View& v) {
        node.setPosition(table_layout::counterStrip(v));
        node.setScale(table_layout::counterStripScale(v));
    });
    addChild(strip, 0, table_nodes::kCounterStrip);
    return true;
}

// Column 0 stands for card value 3, so column 12 counts value 15, the two, and columns 13 and 14
// the jokers, 16 and 17.
int JPQLayer::getCount(int rankIndex, std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) {
    return static_cast<int>(
        std::count_if(first, last, [rankIndex](int code) { return AIUtil::getPokeValue(code) == rankIndex + 3; }));
}

void JPQLayer::show(std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) {
    Node* strip = getChildByTag(table_nodes::kCounterStrip);
    if (!strip) return;
    // The labels are the strip's children, so they move and scale with it, and the old ones must
    // go before new ones are laid over them.
    strip->removeAllChildren();
    const float y = strip->contentSize().height * 0.5f - 10 - 8;
    for (int i = 0; i < kRanks; ++i) {
        auto count = Label::create(std::to_string(getCount(i, first, last)), "fonts/DFPYuanW9-GB.TTF", 18);
        count->setPosition(static_cast<float>(table_layout::counterColumnX(i)), y);
        count->setColor(kCountColor);
        strip->addChild(count);
    }
}

}  // namespace tolvane::game
