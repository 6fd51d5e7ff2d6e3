// Every text of every layout in both languages, at 1x on the built content: a
// button's title inside the button, a label inside the nearest sized node
// around it (its row, its panel), no two texts shown together over each other,
// and no name missing from a language's string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ContentManifest.h"
#include "GameHarness.h"
#include "Language.h"
#include "LayoutCatalogue.h"
#include "LogCapture.h"
#include "profile/ProfileKeys.h"
#include "resources/FileUtils.h"
#include "resources/PropertyList.h"
#include "ui/RowPanel.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Sprite.h"

using namespace tolvane;
using namespace tolvane::game;
using namespace tolvane::testing;

namespace {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
};

Box boxOf(const Node& node) {
    const Size size = node.contentSize();
    const Vec2 a = node.convertToWorldSpace({0, 0}), b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Half a unit of slack: a glyph's antialiased edge may touch its box.
constexpr float kSlack = 0.5f;

bool isInside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left - kSlack && inner.bottom >= outer.bottom - kSlack &&
           inner.right <= outer.right + kSlack && inner.top <= outer.top + kSlack;
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.bottom < b.top - kSlack &&
           b.bottom < a.top - kSlack;
}

// A text of a layout: what it says, where it is, the box it must stay in, and whether it shows with the rest.
struct PlacedText {
    std::string what;
    Box box;
    Box room;
    bool shown = true;
};

bool hasArea(const Node& node) { return node.contentSize().width > 0 && node.contentSize().height > 0; }

bool isPicture(const Node& node) {
    return !dynamic_cast<const Label*>(&node) && !node.children().size() && hasArea(node);
}

// Where a label must stay: the smallest picture beside it under its middle (a title's ribbon, a tile),
// else the nearest node around it with a size of its own that is not a picture (a row, a panel, the
// layout itself: a text hung under a picture, as the tagline under the logo, may leave the picture).
const Node* roomOf(const Node& label) {
    const Box box = boxOf(label);
    const float midX = (box.left + box.right) / 2, midY = (box.bottom + box.top) / 2;
    const Node* room = nullptr;
    float roomArea = 0;
    for (const auto& sibling : label.parent()->children()) {
        if (sibling.get() == &label || !sibling->isVisible() || !isPicture(*sibling)) continue;
        const Box b = boxOf(*sibling);
        const float area = (b.right - b.left) * (b.top - b.bottom);
        if (midX > b.left && midX < b.right && midY > b.bottom && midY < b.top && (!room || area < roomArea)) {
            room = sibling.get();
            roomArea = area;
        }
    }
    if (room) return room;
    for (const Node* up = label.parent(); up; up = up->parent()) {
        if (hasArea(*up) && !dynamic_cast<const Sprite*>(up)) return up;
    }
    return nullptr;
}

void collectTexts(const Node& node, const std::string& file, bool shown, std::vector<PlacedText>& texts) {
    shown = shown && node.isVisible();
    const auto* label = dynamic_cast<const Label*>(&node);
    if (label && !label->string().empty()) {
        const Node* button = label->parent() ? label->parent()->parent() : nullptr;
        const bool isTitle =
            button && dynamic_cast<const Button*>(button) && static_cast<const Button*>(button)->titleLabel() == label;
        const Node* room = isTitle ? button : roomOf(node);
        const std::string name = isTitle ? button->name() + "'s title" : node.name();
        if (room)
            texts.push_back({file + " " + name + " \"" + label->string() + "\"", boxOf(node), boxOf(*room), shown});
    }
    for (const auto& child : node.children()) collectTexts(*child, file, shown, texts);
}

Language languages[] = {Language::Chinese, Language::English};

TEST(StringTables, BothLanguagesHoldTheSameNamesEachWithAText) {
    FileUtils files;
    files.setRoot(TOLVANE_BUILT_ASSETS);
    files.addSearchPath("res");
    std::set<std::string> names[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string file(stringTableFile(languages[i]));
        const auto table = loadPropertyList(files, file);
        ASSERT_TRUE(table && table->isDict()) << file;
        for (const auto& [name, text] : table->entries()) {
            names[i].insert(name);
            EXPECT_TRUE(text.kind() == PlistValue::Kind::String && !text.asString().empty())
                << file << " \"" << name << "\"";
        }
    }
    std::vector<std::string> onlyOne;
    std::set_symmetric_difference(names[0].begin(), names[0].end(), names[1].begin(), names[1].end(),
                                  std::back_inserter(onlyOne));
    EXPECT_TRUE(onlyOne.empty()) << "in one table only: " << ::testing::PrintToString(onlyOne);
}

TEST(TextFit, EveryTextOfEveryLayoutStaysInItsBoxAndOffTheOthersInBothLanguages) {
    for (const Language language : languages) {
        SCOPED_TRACE(std::string(languageCode(language)));
        GameHarness shell;
        shell.store.setInt(keys::language,
                           language == Language::English ? keys::languageEnglish : keys::languageChinese);
        ASSERT_TRUE(shell.launch());
        ASSERT_EQ(currentLanguage(), language);
        LogCapture log;
        for (const LayoutSpec& spec : layoutCatalogue()) {
            const auto root = LayoutLoader::load(std::string(spec.file));
            ASSERT_NE(root, nullptr) << spec.file;
            // A panel of rows as the game lays it out (a layout without rows is left as it is).
            table_layout::arrangeRowPanel(*root, table_layout::currentView());
            std::vector<PlacedText> texts;
            collectTexts(*root, std::string(spec.file), true, texts);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_TRUE(isInside(texts[i].box, texts[i].room)) << texts[i].what << " leaves its box";
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    if (!texts[i].shown || !texts[j].shown) continue;
                    EXPECT_FALSE(overlap(texts[i].box, texts[j].box)) << texts[i].what << " overlaps " << texts[j].what;
                }
            }
        }
        EXPECT_EQ(log.count("has no text"), 0) << log.text();
    }
}

}  // namespace
