#pragma once
// Placing the table's layouts on windows of other shapes than the one they
// were drawn for. The layouts centre on the window, so on a wider or taller
// window the seats would drift away from the points where the crown, the
// coins and the gestures land; these calls move the side groups so that they
// sit where TableLayout says, measured from the visible area's edges. The
// table and the layout preview both use them.
#include "scene/Node.h"
#include "ui/TableLayout.h"

namespace tolvane::game {

namespace table_layout {

// Moves the avatars, plates and card counts of the seats layout ("GameBegins") onto the seats' places.
void placeSeats(tolvane::Node& seatsLayout, const View& v);
// Moves the balance (coin, number, add button) of the bottom bar ("GameBegins_0") under the coins'
// landing point and keeps the menu buttons at their distance from the right edge.
void placeBottomBar(tolvane::Node& bottomBar, const View& v);
// Moves the free-coin button of the status corner ("GameBegins_1"), with its countdown and its badge, onto
// its place in the top band's second row.
void placeStatusCorner(tolvane::Node& statusCorner, const View& v);

}  // namespace table_layout

}  // namespace tolvane::game
