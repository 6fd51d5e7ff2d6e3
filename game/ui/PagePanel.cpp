/*
 * Refits a panel to the window by measuring the margins around its page, choosing the panel's new
 * size and giving the page what those margins leave.
 */
#include "ui/PagePanel.h"

#include <algorithm>

#include "ui/RowPanel.h"

namespace tolvane::game {

namespace table_layout {

namespace {

// The least height a page is given, on a window too low for the frame.
constexpr float kLeastPage = 48;

}  // namespace

void arrangePagePanel(tolvane::Node& panel, const View& v) {
    tolvane::Node* page = panel.getChildByName("Page");
    if (!page) return;
    const tolvane::Size was = panel.contentSize(), pageWas = page->contentSize();
    const Vec2 at = page->position();
    const float left = at.x, bottom = at.y;
    // A panel 600 wide with a 500 wide page at x 40 has a right margin of 60. The old sizes must
    // be read before anything is resized.
    const float right = was.width - at.x - pageWas.width, top = was.height - at.y - pageWas.height;
    const auto room = [](double side) { return static_cast<float>(side - 2 * kWindowMargin); };
    // With margins of 60 and 40 and a window 720 high, the panel becomes 688 and the page 588. On
    // a very low window kLeastPage wins and the panel may outgrow the window.
    const float w = std::min(was.width, room(v.W)), h = std::max(top + bottom + kLeastPage, room(v.H));
    panel.setContentSize({w, h});
    if (tolvane::Node* background = panel.getChildByName("Background")) background->setContentSize({w, h});
    if (tolvane::Node* topCentre = panel.getChildByName("Top")) topCentre->setPosition(w / 2, h);
    if (tolvane::Node* topRight = panel.getChildByName("TopRight")) topRight->setPosition(w, h);
    const tolvane::Size shown{w - left - right, h - top - bottom};
    page->setContentSize(shown);
    for (const auto& child : page->children()) child->setContentSize(shown);
    if (tolvane::Node* track = panel.getChildByName("ScrollTrack")) {
        const float trackWidth = track->contentSize().width;
        track->setPosition(w - right + (right - trackWidth) / 2, bottom);
        track->setContentSize({trackWidth, shown.height});
    }
}

}  // namespace table_layout

}  // namespace tolvane::game
