// The panels of titled rows (the settings, the rules of play) as drawn at the
// window shapes a player meets: each inside the window, every row inside its
// panel, nothing in a row outside the row or over another of its parts, and
// no row over another or over the panel's title, close button or footer. The
// grid they are laid out by, and a settings panel grown by three rows: two
// columns on a low window, one on a tall one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/RulesOfPlayPanel.h"
#include "scene/Director.h"
#include "ui/RowPanel.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// A drawn rectangle in the window, with what it is.
struct Box {
    std::string what;
    float left = 0, bottom = 0, right = 0, top = 0;
};

Box boxOf(const Node& node, std::string what) {
    const Size size = node.contentSize();
    const Vec2 a = node.convertToWorldSpace({0, 0}), b = node.convertToWorldSpace({size.width, size.height});
    return {std::move(what), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Within a hundredth of a unit: a row's band fills its row exactly.
bool isInside(const Box& inner, const Box& outer) {
    constexpr float e = 0.01f;
    return inner.left >= outer.left - e && inner.bottom >= outer.bottom - e && inner.right <= outer.right + e &&
           inner.top <= outer.top + e;
}

bool overlap(const Box& a, const Box& b) {
    constexpr float e = 0.01f;
    return a.left < b.right - e && b.left < a.right - e && a.bottom < b.top - e && b.bottom < a.top - e;
}

void expectApart(const std::vector<Box>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].what << " overlaps " << boxes[j].what;
        }
    }
}

// Checks the row panel laid out in the window; answers its rows' boxes.
std::vector<Box> expectRowsFit(Node& panel) {
    const Size window = Director::shared().designResolution();
    const Box frame = boxOf(*panel.getChildByName("Background"), panel.name());
    EXPECT_TRUE(isInside(frame, {"the window", 0, 0, window.width, window.height})) << panel.name();
    std::vector<Box> rows;
    for (const auto& row : panel.getChildByName("Rows")->children()) {
        rows.push_back(boxOf(*row, row->name()));
        EXPECT_TRUE(isInside(rows.back(), frame)) << row->name();
        std::vector<Box> parts;
        for (const auto& part : row->children()) {
            if (!part->isVisible() || part->name() == "Band") continue;
            parts.push_back(boxOf(*part, row->name() + "/" + part->name()));
            EXPECT_TRUE(isInside(parts.back(), rows.back())) << parts.back().what;
        }
        expectApart(parts);
    }
    std::vector<Box> all = rows;
    for (const char* group : {"Top", "TopRight", "Bottom"}) {
        for (const auto& part : panel.getChildByName(group)->children()) {
            all.push_back(boxOf(*part, std::string(group) + "/" + part->name()));
        }
    }
    all.erase(std::remove_if(all.begin(), all.end(), [](const Box& b) { return b.what == "Top/Title"; }), all.end());
    expectApart(all);  // the title lies on its ribbon by design
    return rows;
}

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1138, 640}, {1024, 768}, {1920, 1080}};

TEST(RowPanels, BothPanelsHoldEveryRowApartAndInsideThemAtEachShape) {
    for (const Shape& shape : kShapes) {
        for (const bool rules : {false, true}) {
            SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) +
                         (rules ? ": the rules of play" : ": the settings"));
            GameDef def;
            def.frameWidth = shape.width;
            def.frameHeight = shape.height;
            GameHarness shell(def);
            ASSERT_TRUE(shell.launch());
            auto* start = runningScreen<LayerBase>();
            ASSERT_NE(start, nullptr);
            if (rules) {
                ASSERT_NE(RulesOfPlayPanel::openOver(*start), nullptr);
            } else {
                start->addChild(GameSettings1::create(), 10);
            }
            shell.runner.advance(1.2);
            Node* panel = findByName(Director::shared().runningScene(), rules ? "RulesOfPlay" : "Game");
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(expectRowsFit(*panel).size(), rules ? 4u : 9u);
        }
    }
}

TEST(RowPanels, TheGridTakesTheFewestColumnsThatFitTheWindowsHeightButNoMoreThanItsWidth) {
    const table_layout::RowMargins margins{30, 30, 100, 84};
    const Size row{500, 60};
    struct Case {
        const char* what;
        std::size_t rows;
        double windowHeight;
        int columns, rowsPerColumn;
        Size panel;
    };
    const Case cases[] = {
        {"the settings' five rows", 5, 640, 1, 5, {560, 516}},
        {"eight rows are too many for one column 640 high", 8, 640, 2, 4, {1096, 448}},
        {"eight rows stand in one column 853.5 high", 8, 853.5, 1, 8, {560, 720}},
        {"a third column would not fit the width", 30, 640, 2, 15, {1096, 1196}},
        {"no rows: the frame around one empty column", 0, 640, 1, 0, {560, 184}},
    };
    for (const Case& c : cases) {
        const table_layout::RowGrid grid = table_layout::rowGrid(c.rows, row, margins, {1138, c.windowHeight});
        EXPECT_EQ(grid.columns, c.columns) << c.what;
        EXPECT_EQ(grid.rowsPerColumn, c.rowsPerColumn) << c.what;
        EXPECT_EQ(grid.panel, c.panel) << c.what;
    }
}

TEST(RowPanels, ASettingsPanelGrownToNineRowsStandsInTwoColumnsOnALowWindowAndInOneOnATallOne) {
    for (const Shape& shape : {Shape{1138, 640}, Shape{1024, 768}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        GameDef def;
        def.frameWidth = shape.width;
        def.frameHeight = shape.height;
        GameHarness shell(def);
        ASSERT_TRUE(shell.launch());
        auto* start = runningScreen<LayerBase>();
        ASSERT_NE(start, nullptr);
        start->addChild(GameSettings1::create(), 10);
        shell.runner.advance(1.2);
        Node* panel = findByName(Director::shared().runningScene(), "Game");
        ASSERT_NE(panel, nullptr);
        // Rows more, up to nine, as later settings will add them to the file, then laid out again.
        auto more = LayoutLoader::load("Game.csb");
        ASSERT_TRUE(more);
        Node* rows = panel->getChildByName("Rows");
        const std::size_t shown = rows->childCount();
        const char* const more3[] = {"MusicRow", "LevelRow", "HostingRow"};
        for (std::size_t k = 0; shown + k < 9; ++k) {
            const char* name = more3[k];
            Node* row = more->getChildByName("Rows")->getChildByName(name);
            auto owned = row->weak().lock();
            row->removeFromParent(false);
            owned->setName(std::string("Another") + name);
            rows->addChild(owned);
        }
        panel->applyWindowPlacement();

        const std::vector<Box> placed = expectRowsFit(*panel);
        ASSERT_EQ(placed.size(), 9u);
        const bool low = shape.height * 1138 / shape.width < 700;
        const std::size_t secondColumn = (placed.size() + 1) / 2;  // the first column takes the odd row
        for (std::size_t i = 1; i < placed.size(); ++i) {
            const bool newColumn = low && i == secondColumn;
            EXPECT_EQ(placed[i].left > placed[0].left + 1, low && i >= secondColumn) << placed[i].what;
            if (!newColumn) {
                EXPECT_LT(placed[i].top, placed[i - 1].top) << placed[i].what << " below the one before";
            }
        }
    }
}

}  // namespace
