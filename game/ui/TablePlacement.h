#pragma once
// Placing the table's layouts on windows of other shapes than the one they
// were drawn for. The layouts centre on the window, so on a wider or taller
// window the seats would drift away from the points where the crown, the
// coins and the gestures land; these calls move the side groups so that they
// sit where TableLayout says, measured from the visible area's edges. The
// table and the layout preview both use them.
//
// The groups move from where the layout's file put them (LayoutHomes), never
// from where the last placement left them, so a layout placed again for a new
// window shape ends exactly where a first placement at that shape puts it.
#include <functional>
#include <utility>
#include <vector>

#include "scene/Node.h"
#include "ui/TableLayout.h"

namespace tolvane::game {

namespace table_layout {

// Where each direct child of a layout stood when it was loaded.
class LayoutHomes {
public:
    // Notes the positions of layout's children as they are now (call it before placing anything).
    explicit LayoutHomes(const tolvane::Node& layout);
    // Where child stood; its position now for a child that was not noted.
    Vec2 of(const tolvane::Node& child) const;

private:
    std::vector<std::pair<const tolvane::Node*, Vec2>> homes_;
};

// Moves the avatars, plates and card counts of the seats layout ("GameBegins") onto the seats' places.
void placeSeats(tolvane::Node& seatsLayout, const LayoutHomes& homes, const View& v);
// Moves the balance (coin, number, add button) of the bottom bar ("GameBegins_0") under the coins'
// landing point and keeps the menu buttons at their distance from the right edge.
void placeBottomBar(tolvane::Node& bottomBar, const LayoutHomes& homes, const View& v);

// Places node with place for the current view now, and again whenever the window takes a new shape
// (Node::setWindowPlacement): everything the game places from the visible area goes through here, so
// a window resized to a shape shows what a window opened at it shows.
void placeWithView(tolvane::Node& node, std::function<void(tolvane::Node& node, const View& v)> place);
// Moves the free-coin button of the status corner ("GameBegins_1"), with its countdown and its badge, onto
// its place in the top band's second row.
void placeStatusCorner(tolvane::Node& statusCorner, const LayoutHomes& homes, const View& v);

}  // namespace table_layout

}  // namespace tolvane::game
