/*
 * Lays visible rows out in a grid and sizes the panel around it. The margins are measured from the
 * panel as it stands, rowGrid picks the column count from them, and the rows, the frame and the
 * pages are then placed to that one result. Sizes must be measured before they are set, since each
 * placement is the starting point of the next.
 */
#include "ui/RowPanel.h"

#include <algorithm>
#include <vector>

namespace tolvane::game {

namespace table_layout {

namespace {

constexpr const char* kRows = "Rows";
constexpr const char* kBackground = "Background";

// A part of a frame and where it stands, as fractions of the frame's size.
struct FramePart {
    const char* name;
    float fx, fy;
};
constexpr FramePart kFrameParts[] = {{"Top", 0.5f, 1}, {"TopRight", 1, 1}, {"Middle", 0.5f, 0.5f}, {"Bottom", 0.5f, 0}};

RowGrid gridOf(std::size_t rowCount, int columns, tolvane::Size row, const RowMargins& m) {
    // Division rounded up: 7 rows in 2 columns give 4 per column, the last column being shorter.
    const std::size_t perColumn =
        (rowCount + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    // There is one gap fewer than there are lines. The max keeps a grid without rows from
    // subtracting a gap, so its height is just the margins.
    const float lines = static_cast<float>(perColumn);
    const float across = static_cast<float>(columns);
    return {columns,
            static_cast<int>(perColumn),
            {m.left + m.right + across * row.width + (across - 1) * kColumnGap,
             m.bottom + m.top + lines * row.height + std::max(0.0f, lines - 1) * kRowGap}};
}

// Sizes frame and its background to size and puts its parts where they stand.
void fitFrame(tolvane::Node& frame, tolvane::Size size) {
    frame.setContentSize(size);
    if (tolvane::Node* background = frame.getChildByName(kBackground)) {
        background->setAnchorPoint({0, 0});
        background->setPosition({0, 0});
        background->setContentSize(size);
    }
    // The parts are optional. On a 400 by 300 frame, TopRight goes to (400, 300) and Bottom to
    // (200, 0).
    for (const FramePart& part : kFrameParts) {
        if (tolvane::Node* node = frame.getChildByName(part.name)) {
            node->setPosition({part.fx * size.width, part.fy * size.height});
        }
    }
}

}  // namespace

RowGrid rowGrid(std::size_t rowCount, tolvane::Size row, const RowMargins& margins, const View& v) {
    const double roomW = v.W - 2 * kWindowMargin, roomH = v.H - 2 * kWindowMargin;
    RowGrid grid = gridOf(rowCount, 1, row, margins);
    // Columns are added only while the panel is too high. Seven rows of height 60 with margins of
    // 100 need 568; if the room is 468, two columns need 364 and the search stops. When the next
    // column would be too wide, the last grid is kept even if it is still too high.
    for (int columns = 2; grid.panel.height > roomH && static_cast<std::size_t>(columns) <= rowCount; ++columns) {
        const RowGrid wider = gridOf(rowCount, columns, row, margins);
        if (wider.panel.width > roomW) break;
        grid = wider;
    }
    return grid;
}

void arrangeRowPanel(tolvane::Node& panel, const View& v) {
    tolvane::Node* rows = panel.getChildByName(kRows);
    if (!rows) return;
    const tolvane::Size was = panel.contentSize(), area = rows->contentSize();
    const Vec2 at = rows->position();
    const RowMargins margins{at.x, was.width - at.x - area.width, at.y, was.height - at.y - area.height};

    // Hidden rows take no cell and keep their old position, so showing or hiding one calls for a
    // new arrangement.
    std::vector<tolvane::Node*> shown;
    for (const auto& row : rows->children()) {
        if (row->isVisible()) shown.push_back(row.get());
    }
    // The first shown row sets the cell size for all of them; a larger row would run into its
    // neighbours.
    const tolvane::Size row = shown.empty() ? tolvane::Size{} : shown.front()->contentSize();
    const RowGrid grid = rowGrid(shown.size(), row, margins, v);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // rowsPerColumn is zero only when no row is shown, and then this loop does not run.
        const std::size_t columnIndex = i / static_cast<std::size_t>(grid.rowsPerColumn);
        const auto column = static_cast<float>(columnIndex);
        const auto fromTop = static_cast<float>(i % static_cast<std::size_t>(grid.rowsPerColumn));
        shown[i]->setAnchorPoint({0, 0});
        // y grows upwards, so the first row gets the highest place: with 4 rows of height 60 per
        // column, row 0 stands at y 204 and row 3 at 0.
        shown[i]->setPosition({column * (row.width + kColumnGap),
                               (static_cast<float>(grid.rowsPerColumn) - 1 - fromTop) * (row.height + kRowGap)});
    }
    rows->setAnchorPoint({0, 0});
    // Rows keeps its position and takes exactly the grid's area, so the next call measures the
    // same four margins.
    rows->setContentSize(
        {grid.panel.width - margins.left - margins.right, grid.panel.height - margins.bottom - margins.top});
    fitFrame(panel, grid.panel);
    // Pages are fitted whether visible or not, so one shown later already matches the panel.
    for (const auto& child : panel.children()) {
        if (child.get() != rows && child->name() != kBackground && child->getChildByName(kBackground)) {
            fitFrame(*child, grid.panel);
        }
    }
}

}  // namespace table_layout

}  // namespace tolvane::game
