#pragma once
// Panels of titled rows (the settings, the rules of play), laid out for the
// window they are shown in. A row panel's layout draws its frame around the
// rows it was drawn with and names its parts:
//   "Background"   a stretched picture (cap insets) that fills the panel;
//   "Top", "TopRight", "Middle", "Bottom"   groups that stay at the panel's top
//                  centre, top-right corner, centre and bottom centre (the title,
//                  the close button, a page's text, the footer);
//   "Rows"         a node whose place and size in the file mark where the rows go,
//                  so the panel's margins around them are the file's own; its shown
//                  children are the rows, all of one size, flowed in file order from
//                  the top down, then into the next column;
//   a page         any other child with a "Background" of its own (the about page):
//                  it covers the panel and its parts are placed the same way.
// The panel takes the fewest columns whose height fits the window, and is as
// large as they need: a row added to the file, or a lower window, makes it
// taller and then two columns wide, and no picture is drawn again for it.
//
// Rejected: a scrolling list (a page panel's, ui/PagePanel.h), which would
// hide settings below its edge, and pages of rows, which hide settings behind
// a control a player must find.
#include <cstddef>

#include "scene/Node.h"
#include "ui/TableLayout.h"

namespace tolvane::game {

namespace table_layout {

inline constexpr float kRowGap = 8;         // between two rows of a column
inline constexpr float kColumnGap = 36;     // between two columns
inline constexpr float kWindowMargin = 16;  // the least room between a panel and the window's edges

// The room a panel's frame takes around its rows.
struct RowMargins {
    float left = 0, right = 0, bottom = 0, top = 0;
};

// How the rows stand: columns of at most rowsPerColumn rows, and the panel that holds them.
struct RowGrid {
    int columns = 1;
    int rowsPerColumn = 0;
    tolvane::Size panel;
};

// The grid of rowCount rows of size row in margins: the fewest columns whose panel fits the window's
// height inside kWindowMargin, and never more than fit its width (one column at least).
RowGrid rowGrid(std::size_t rowCount, tolvane::Size row, const RowMargins& margins, const View& v);
// Lays the row panel out for v (its size, frame, rows and pages, as above); a node without "Rows" is left as it is.
// Placing it again for another window starts from what the last placement left, which keeps the file's margins.
void arrangeRowPanel(tolvane::Node& panel, const View& v);

}  // namespace table_layout

}  // namespace tolvane::game
