// Every text of every layout in both languages, at 1x on the built content: a
// button's title inside the button, a label inside the nearest sized node
// around it (its row, its panel), no two texts shown together over each other,
// and no name missing from a language's string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ContentManifest.h"
#include "GameHarness.h"
#include "Language.h"
#include "LayoutCatalogue.h"
#include "LogCapture.h"
#include "dialogs/GameSettings1.h"
#include "profile/ProfileKeys.h"
#include "resources/FileUtils.h"
#include "resources/PropertyList.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "start/GameWellcome1.h"
#include "ui/LayerBase.h"
#include "ui/RowPanel.h"
#include "ui/ShownScreens.h"
#include "ui/TableNodes.h"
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

// A text and where it must stay: its box, the room it must stay in, whether it shows with the rest, and
// the part of the screen it belongs to (texts of different parts, such as the table under a panel, may
// lie over each other).
struct PlacedText {
    std::string what;
    Box box;
    Box room;
    bool shown = true;
    const Node* part = nullptr;
    const Node* button = nullptr;  // the button whose title it is
};

// A button a text must stay off, unless it is the text's own.
struct PlacedButton {
    const Node* node;
    Box box;
    const Node* part;
};

bool hasArea(const Node& node) { return node.contentSize().width > 0 && node.contentSize().height > 0; }

bool isPicture(const Node& node) {
    return !dynamic_cast<const Label*>(&node) && node.children().empty() && hasArea(node);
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

// A title keeps this far inside its button's edges, so no word runs into the rim.
constexpr float kTitlePadding = 3;

Box inset(Box box, float by) { return {box.left + by, box.bottom + by, box.right - by, box.top - by}; }

struct Collected {
    std::vector<PlacedText> texts;
    std::vector<PlacedButton> buttons;
};

void collect(const Node& node, const std::string& where, const Node* part, bool shown, Collected& out) {
    shown = shown && node.isVisible();
    if (const auto* button = dynamic_cast<const Button*>(&node); button && shown) {
        out.buttons.push_back({button, boxOf(*button), part});
    }
    const auto* label = dynamic_cast<const Label*>(&node);
    if (label && !label->string().empty()) {
        const Node* face = label->parent();
        const auto* button = face ? dynamic_cast<const Button*>(face->parent()) : nullptr;
        const bool isTitle = button && button->titleLabel() == label;
        const Node* room = isTitle ? button : roomOf(node);
        const std::string name = isTitle ? button->name() + "'s title" : node.name();
        if (room) {
            out.texts.push_back({where + " " + name + " \"" + label->string() + "\"", boxOf(node),
                                 isTitle ? inset(boxOf(*room), kTitlePadding) : boxOf(*room), shown, part,
                                 isTitle ? button : nullptr});
        }
    }
    // Each child of the scene or of a screen (the table, a panel's layer) is a part of its own: the table's
    // seats, its bottom bar, a panel over them.
    const bool parts = !part || dynamic_cast<const Scene*>(&node) || dynamic_cast<const LayerBase*>(&node);
    for (const auto& child : node.children()) collect(*child, where, parts ? child.get() : part, shown, out);
}

// Checks every text under root; a hidden one only for its room when checkHidden (a layout's alternatives,
// one shown at a time), not at all otherwise (a screen's stale labels out of sight).
void expectTextsFit(const Node& root, const std::string& where, bool checkHidden) {
    Collected found;
    collect(root, where, nullptr, true, found);
    for (std::size_t i = 0; i < found.texts.size(); ++i) {
        const PlacedText& text = found.texts[i];
        if (!text.shown && !checkHidden) continue;
        EXPECT_TRUE(isInside(text.box, text.room)) << text.what << " leaves its box";
        if (!text.shown) continue;
        for (std::size_t j = i + 1; j < found.texts.size(); ++j) {
            const PlacedText& other = found.texts[j];
            if (other.shown && other.part == text.part) {
                EXPECT_FALSE(overlap(text.box, other.box)) << text.what << " overlaps " << other.what;
            }
        }
        for (const PlacedButton& button : found.buttons) {
            // A text on a button (a tile's caption) is its own; one across a button's edge runs into it.
            if (button.node != text.button && button.part == text.part && !isInside(text.box, button.box)) {
                EXPECT_FALSE(overlap(text.box, button.box)) << text.what << " runs into " << button.node->name();
            }
        }
    }
}

void launchIn(GameHarness& shell, Language language) {
    shell.store.setInt(keys::language, language == Language::English ? keys::languageEnglish : keys::languageChinese);
    shell.store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));  // the table deals at once
    ASSERT_TRUE(shell.launch());
    ASSERT_EQ(currentLanguage(), language);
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
        launchIn(shell, language);
        LogCapture log;
        for (const LayoutSpec& spec : layoutCatalogue()) {
            const auto root = LayoutLoader::load(std::string(spec.file));
            ASSERT_NE(root, nullptr) << spec.file;
            // A panel of rows as the game lays it out (a layout without rows is left as it is).
            table_layout::arrangeRowPanel(*root, table_layout::currentView());
            expectTextsFit(*root, std::string(spec.file), true);
        }
        EXPECT_EQ(log.count("has no text"), 0) << log.text();
    }
}

// The screens and panels as the game builds them, with the texts the code sets: the start screen with
// its panels, the table mid-deal with its panels.
TEST(TextFit, EveryShownTextOfEveryScreenStaysInItsBoxAndOffTheOthersInBothLanguages) {
    using Open = std::function<void(GameHarness&)>;
    const auto tapStart = [](Button* (GameWellcome1::*button)() const) {
        return [button](GameHarness& shell) {
            auto* start = runningScreen<GameWellcome1>();
            ASSERT_NE(start, nullptr);
            ASSERT_TRUE(shell.tap((start->*button)()));
        };
    };
    const auto tapMenu = [](const char* name) {
        return [name](GameHarness& shell) {
            Node* bar = shell.table() ? shell.table()->getChildByName(table_nodes::kBottomBarLayout) : nullptr;
            ASSERT_TRUE(shell.tap(bar ? findByName<Button>(bar, name) : nullptr)) << name;
        };
    };
    struct Screen {
        const char* what;
        TolvaneAppDef::FirstScene first;
        Open open;
        std::optional<int> coins = std::nullopt;  // the balance the run starts with
        const char* page = nullptr;               // a page that covers the rest of its panel: only its texts are seen
    };
    const Screen screens[] = {
        {"the start screen", TolvaneAppDef::FirstScene::Start, [](GameHarness&) {}},
        {"the rules of play", TolvaneAppDef::FirstScene::Start, tapStart(&GameWellcome1::rulesButton)},
        {"the rules page", TolvaneAppDef::FirstScene::Start, tapStart(&GameWellcome1::howToPlayButton)},
        {"the records", TolvaneAppDef::FirstScene::Start,
         [](GameHarness& shell) {
             auto* start = runningScreen<GameWellcome1>();
             ASSERT_NE(start, nullptr);
             ASSERT_TRUE(shell.tap(findByName<Button>(start, GameWellcome1::kRecordsButton)));
         }},
        {"the table", TolvaneAppDef::FirstScene::Table, [](GameHarness&) {}},
        {"the settings", TolvaneAppDef::FirstScene::Table, tapMenu(table_nodes::kSettingsButton)},
        {"the about page", TolvaneAppDef::FirstScene::Table,
         [tapMenu](GameHarness& shell) {
             tapMenu(table_nodes::kSettingsButton)(shell);
             shell.runner.advance(1.2);
             auto* settings = shownScreen<GameSettings1>();
             ASSERT_NE(settings, nullptr);
             ASSERT_TRUE(shell.tap(findByName<Button>(settings, "Button_2_0")));
         },
         std::nullopt, "Panel_1"},
        {"the low-balance notice", TolvaneAppDef::FirstScene::Table, [](GameHarness&) {}, 100},
        {"the shop", TolvaneAppDef::FirstScene::Table, tapMenu(table_nodes::kShopButton)},
        {"the daily wheel", TolvaneAppDef::FirstScene::Table, tapMenu(table_nodes::kDailyButton)},
        {"the card counter's offer", TolvaneAppDef::FirstScene::Table, tapMenu(table_nodes::kCounterButton)},
        {"the leaderboard", TolvaneAppDef::FirstScene::Table, tapMenu(table_nodes::kLeaderboardButton)},
        {"a rewarded video", TolvaneAppDef::FirstScene::Table, [](GameHarness&) { OrvoTools::showVideo("FiveVideo"); }},
        {"a tip card", TolvaneAppDef::FirstScene::Table, [](GameHarness&) { OrvoTools::showInterstitial(); }},
        {"the review prompt", TolvaneAppDef::FirstScene::Table, [](GameHarness&) { OrvoTools::rateWithTip(); }},
    };
    for (const Language language : languages) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(languageCode(language)) + ": " + screen.what);
            GameDef def;
            def.firstScene = screen.first;
            def.startCoins = screen.coins;
            def.services.clipSec = 15;  // the videos and tip cards stay up to be looked at
            def.services.interstitialCloseSec = 3;
            GameHarness shell(def);
            launchIn(shell, language);
            shell.runner.advance(2.5);  // the cards dealt
            LogCapture log;
            screen.open(shell);
            shell.runner.advance(1.2);  // the panel popped in
            Scene* scene = Director::shared().runningScene();
            ASSERT_NE(scene, nullptr);
            Node* shown = screen.page ? findByName(scene, screen.page) : scene;
            ASSERT_NE(shown, nullptr);
            expectTextsFit(*shown, screen.what, false);
            EXPECT_EQ(log.count("has no text"), 0) << log.text();
        }
    }
}

}  // namespace
