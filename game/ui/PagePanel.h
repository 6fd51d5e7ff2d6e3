#pragma once
// A panel around one page of text that scrolls (the rules page), laid out for
// the window it is shown in. Its layout names its parts as a panel of rows
// does ("Background", "Top", "TopRight"), and two of its own:
//   "Page"         a node whose place and size in the file mark where the page
//                  shows, so the frame's margins around it are the file's own;
//                  its children (the scroll view) take the page's size;
//   "ScrollTrack"  the scroll bar, beside the page in the right margin.
// The panel keeps the file's width where the window has it and is as tall as
// the window less kWindowMargin above and below, so a taller window shows more
// of the page at once; placing it again for another window starts from what
// the last placement left, which keeps the file's margins.
#include "scene/Node.h"
#include "ui/TableLayout.h"

namespace tolvane::game {

namespace table_layout {

// Lays the page panel out for v (its size, frame, page and scroll bar, as above); a node without "Page"
// is left as it is.
void arrangePagePanel(tolvane::Node& panel, const View& v);

}  // namespace table_layout

}  // namespace tolvane::game
