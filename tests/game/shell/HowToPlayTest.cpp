// The rules page (玩法说明) and the card decks on the headless backend with
// the built content: the page opens from the start screen (its button and F1),
// the settings and the table (F1, not over another dialog), pausing what it
// covers and giving it back on Escape; it scrolls to its end by keys, wheel and
// drag; at every window shape it lies inside the window and every line of it
// inside its page; it tells the rules of play now chosen and works its example
// through the game's settlement; and the deck chosen in the profile is the one
// the table and the page draw their cards from.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CardDecks.h"
#include "GameHarness.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/HowToPlayContent.h"
#include "dialogs/HowToPlayPage.h"
#include "dialogs/RulesOfPlayPanel.h"
#include "profile/ProfileKeys.h"
#include "resources/ShownText.h"
#include "resources/TextureCache.h"
#include "start/GameWellcome1.h"
#include "ui/StringUtil.h"
#include "ui/TableNodes.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/ScrollView.h"
#include "widgets/Sprite.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// Every label of the page's content, with its box in the content's space.
struct Line {
    // Points into the page's own nodes, so a Line is good only while that page is open.
    const Label* label;
    float left, right;
};

// Walks the whole tree with a stack instead of recursion, so labels nested in blocks are found
// too. The last child is taken first, so the result is not in reading order and callers must not
// rely on its order.
std::vector<Line> linesOf(const HowToPlayPage& page) {
    std::vector<Line> lines;
    std::vector<const Node*> open = {&page.scrollView()->content()};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        for (const auto& child : node->children()) open.push_back(child.get());
        if (const auto* label = dynamic_cast<const Label*>(node)) {
            const Node& content = page.scrollView()->content();
            // Going through world space takes in the position and scale of each node between the
            // label and the content, which the label's own position would miss.
            const Vec2 a = content.convertToNodeSpace(label->convertToWorldSpace({0, 0}));
            const Vec2 b = content.convertToNodeSpace(
                label->convertToWorldSpace({label->contentSize().width, label->contentSize().height}));
            // The smaller x counts as left, so the box stays right even if a node on the way is
            // mirrored.
            lines.push_back({label, std::min(a.x, b.x), std::max(a.x, b.x)});
        }
    }
    return lines;
}

// True when one of the page's lines is the text of name, its numbers filled in.
bool pageSays(const HowToPlayPage& page, const char* name) {
    // The text is filled from the same values the page's numbers come from and must equal a whole
    // label, so part of a longer line does not count.
    const std::string text = filledText(StringUtil::getString(name), how_to_play::placeholderValues());
    for (const Line& line : linesOf(page)) {
        if (line.label->string() == text) return true;
    }
    return false;
}

// Two opposite corners are enough for a node that is not rotated; the minimum and the absolute
// differences keep width and height from going negative under a mirrored scale.
Rect worldBox(const Node& node) {
    const Vec2 a = node.convertToWorldSpace({0, 0});
    const Vec2 b = node.convertToWorldSpace({node.contentSize().width, node.contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Edges that touch count as inside. The slack of 0.01 absorbs float rounding from the conversions,
// so a right edge at 100.005 still fits a box that ends at 100.
bool isInside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.01f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// A definition that starts at the table instead of the start screen; the rest keeps its defaults.
GameDef tableDef() {
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    return def;
}

// Launches onto a table past today's wheel, dealt.
GameMain* launchTable(GameHarness& shell) {
    // Must be stored before the launch. With this stamp the daily wheel is not due that morning,
    // so it does not come up over the table.
    shell.store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
    // A failed launch gives null, which the callers assert on before they use the table.
    if (!shell.launch()) return nullptr;
    shell.runner.advance(1.5);
    return shell.table();
}

// Each way in runs in a shell of its own and then goes through the same checks: the covered node
// is paused, the banner is gone, a second F1 changes nothing, and closing brings both back.
TEST(HowToPlay, OpensFromTheStartScreenTheSettingsAndTheTablePausingWhatItCoversUntilEscape) {
    struct Case {
        const char* what;
        bool onTable;
        // Opens the page the way a player would; answers the node it covers.
        std::function<Node*(GameHarness&)> open;
    };
    // The lambda returns the node that should be paused, which is not the same in each case: from
    // the table's settings it is the settings panel, not the table below it.
    const Case cases[] = {
        {"the start screen's button", false,
         [](GameHarness& shell) -> Node* {
             auto* start = runningScreen<GameWellcome1>();
             EXPECT_TRUE(shell.tap(start->howToPlayButton()));
             return start;
         }},
        {"F1 on the start screen", false,
         [](GameHarness& shell) -> Node* {
             shell.runner.pressKey(KeyCode::F1);
             return runningScreen<GameWellcome1>();
         }},
        {"the table's settings", true,
         [](GameHarness& shell) -> Node* {
             Node* bar = shell.table()->getChildByName(table_nodes::kBottomBarLayout);
             EXPECT_TRUE(shell.tap(findByName<Button>(bar, table_nodes::kSettingsButton)));
             // Time for the settings to come up before their button is looked for and tapped.
             shell.runner.advance(1.2);
             GameSettings1* settings = shownScreen<GameSettings1>();
             EXPECT_TRUE(shell.tap(findByName<Button>(settings, "Button_HowToPlay")));
             return settings;
         }},
        {"F1 at the table", true,
         [](GameHarness& shell) -> Node* {
             shell.runner.pressKey(KeyCode::F1);
             return shell.table();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness shell(c.onTable ? tableDef() : GameDef{});
        if (c.onTable) {
            ASSERT_NE(launchTable(shell), nullptr);
        } else {
            ASSERT_TRUE(shell.launch());
        }
        // Read before the page opens and compared after it closes, so the test holds whether or
        // not the screen below had a banner of its own.
        const bool bannerBefore = isBannerShown();
        Node* covered = c.open(shell);
        ASSERT_NE(covered, nullptr);
        HowToPlayPage* page = shownScreen<HowToPlayPage>();
        ASSERT_NE(page, nullptr);
        // Checked before the clock is advanced: the pause must come with the opening and not wait
        // for the page to settle.
        EXPECT_TRUE(covered->isPaused());
        shell.runner.advance(1.2);
        EXPECT_FALSE(isBannerShown()) << "nothing of an ad over the page";
        // The same pointer, not just some page, must still be showing.
        shell.runner.pressKey(KeyCode::F1);
        EXPECT_EQ(shownScreen<HowToPlayPage>(), page) << "F1 opens no second page over the first";

        shell.runner.pressKey(KeyCode::Back);
        // A single step after the key is enough for the page to be gone and the covered node to
        // run again.
        shell.runner.step();
        EXPECT_EQ(shownScreen<HowToPlayPage>(), nullptr);
        EXPECT_FALSE(covered->isPaused());
        EXPECT_EQ(isBannerShown(), bannerBefore) << "the banner as it was";
    }
}

TEST(HowToPlay, F1OpensNothingOverAnotherPanel) {
    {
        // The inner block ends this shell before the one for the table is built.
        GameHarness shell;
        ASSERT_TRUE(shell.launch());
        ASSERT_NE(RulesOfPlayPanel::openOver(*runningScreen<GameWellcome1>()), nullptr);
        shell.runner.pressKey(KeyCode::F1);
        EXPECT_EQ(shownScreen<HowToPlayPage>(), nullptr) << "over the rules of play";
    }
    GameHarness shell(tableDef());
    GameMain* table = launchTable(shell);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(shell.tap(
        findByName<Button>(table->getChildByName(table_nodes::kBottomBarLayout), table_nodes::kSettingsButton)));
    // Pressed straight after the tap, without the wait the opening test makes, so the settings
    // must hold F1 off from the moment they are there.
    shell.runner.pressKey(KeyCode::F1);
    EXPECT_EQ(shownScreen<HowToPlayPage>(), nullptr) << "over the table's settings";
}

// Works from the top down to the end and back, with exact offsets for the small moves and only the
// end state for the page-sized ones.
TEST(HowToPlay, ScrollsToItsEndByKeysWheelAndDragAndBackToItsTop) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    HowToPlayPage* page = HowToPlayPage::openOver(*runningScreen<GameWellcome1>());
    ASSERT_NE(page, nullptr);
    shell.runner.advance(1.2);
    ScrollView& view = *page->scrollView();
    // With this much room the small moves below are not cut short at the end, so their offsets can
    // be compared exactly.
    ASSERT_GT(view.maxOffset(), 1000) << "the page is several windows long";

    shell.runner.pressKey(KeyCode::Down);
    EXPECT_FLOAT_EQ(view.offset(), ScrollView::kLineStep);
    shell.runner.pressKey(KeyCode::Up);
    EXPECT_FLOAT_EQ(view.offset(), 0);
    // The count also bounds the loop: if PageDown stopped moving the view, it would end after 100
    // presses and the next check would fail instead of the test hanging.
    int pages = 0;
    while (!view.isAtEnd() && pages < 100) shell.runner.pressKey(KeyCode::PageDown), ++pages;
    EXPECT_TRUE(view.isAtEnd()) << "PageDown reaches the end";
    EXPECT_GT(pages, 1);
    // At the end the last key of the guide shows inside the page.
    const std::vector<Line> lines = linesOf(*page);
    // World y grows upwards, so the lowest label is the one with the smallest y. All lines are
    // compared because linesOf gives them in no reading order.
    const Label* lowest = lines.front().label;
    for (const Line& line : lines) {
        if (worldBox(*line.label).y < worldBox(*lowest).y) lowest = line.label;
    }
    // The page closes with the key guide, so its last entry's action must be the lowest text.
    EXPECT_EQ(lowest->string(), StringUtil::getString(std::string(keyGuide().back().action).c_str()));
    EXPECT_TRUE(isInside(worldBox(*lowest), worldBox(view))) << "the last line is in view";

    shell.runner.pressKey(KeyCode::Home);
    EXPECT_FLOAT_EQ(view.offset(), 0);
    const Rect box = worldBox(view);
    // The wheel and the touches are aimed at the middle of the view so that they land on it.
    const Vec2 middle{box.x + box.width / 2, box.y + box.height / 2};
    // Three notches of -1 move the view down by three line steps from the offset of 0 that Home
    // has just set.
    shell.runner.turnWheel(middle.x, middle.y, -3);
    EXPECT_FLOAT_EQ(view.offset(), 3 * ScrollView::kLineStep) << "the wheel turned towards the player reads on";
    shell.runner.touchDown(middle.x, middle.y);
    // The finger goes up by 100, the content goes with it, and so the offset grows by 100 on top
    // of the three line steps.
    shell.runner.touchMove(middle.x, middle.y + 100);
    shell.runner.touchUp(middle.x, middle.y + 100);
    EXPECT_FLOAT_EQ(view.offset(), 3 * ScrollView::kLineStep + 100) << "the page follows the finger";
    shell.runner.pressKey(KeyCode::End);
    EXPECT_TRUE(view.isAtEnd());
    // PageUp from the very end must leave it, which shows that the view is not stuck there.
    shell.runner.pressKey(KeyCode::PageUp);
    EXPECT_FALSE(view.isAtEnd());
}

// Opens the page afresh in windows from wide to taller than broad, and compares boxes in world
// space for the panel and in the content's space for the lines.
TEST(HowToPlay, LiesInsideTheWindowAndEveryLineInsideItsPageAtEveryShape) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1138, 640}, Shape{1024, 768}, Shape{1920, 1080}, Shape{800, 1000}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        GameDef def;
        def.frameWidth = shape.width;
        def.frameHeight = shape.height;
        GameHarness shell(def);
        ASSERT_TRUE(shell.launch());
        HowToPlayPage* page = HowToPlayPage::openOver(*runningScreen<GameWellcome1>());
        ASSERT_NE(page, nullptr);
        shell.runner.advance(1.2);
        // The boxes are in design units, so they are held against the design resolution and not
        // against the frame's width and height in pixels.
        const Size window = Director::shared().designResolution();
        Node* panel = findByName(page, "HowToPlay");
        const Rect frame = worldBox(*panel->getChildByName("Background"));
        EXPECT_TRUE(isInside(frame, {0, 0, window.width, window.height})) << "the panel in the window";
        // Being inside the window is not enough, as a tiny panel would pass: it must also come
        // within 40 units of the full height.
        EXPECT_GT(frame.height, window.height - 40) << "as tall as the window allows";
        const Rect view = worldBox(*page->scrollView());
        EXPECT_TRUE(isInside(view, frame)) << "the page in its frame";
        // The ribbon and the close button hang in different groups of the panel. The lower edge of
        // each must be no more than one unit below the top of the view, so scrolled text does not
        // run under them.
        for (const auto& [group, part] : {std::pair{"Top", "TitleRibbon"}, std::pair{"TopRight", "Button_Close"}}) {
            Node* node = panel->getChildByName(group)->getChildByName(part);
            ASSERT_NE(node, nullptr) << part;
            EXPECT_GE(worldBox(*node).y, view.y + view.height - 1) << part << " stands above the page";
        }
        const float width = page->scrollView()->contentSize().width;
        const std::vector<Line> lines = linesOf(*page);
        // Guards the loop below, which would pass without checking anything if no labels were
        // found.
        ASSERT_GT(lines.size(), 40u);
        for (const Line& line : lines) {
            EXPECT_GE(line.left, 0) << line.label->string();
            EXPECT_LE(line.right, width + 0.01f) << line.label->string() << " runs past the page";
            // filledText leaves a name it does not know standing in its braces, so a brace here
            // means a number that was never filled in.
            EXPECT_EQ(line.label->string().find('{'), std::string::npos) << line.label->string();
            EXPECT_FALSE(line.label->string().empty());
        }
        // linesOf gathers labels only, so the content's direct children are checked as well,
        // pictures included, by their position and width.
        for (const auto& block : page->scrollView()->content().children()) {
            EXPECT_LE(block->position().x + block->contentSize().width, width + 0.01f) << "a picture runs past";
        }
    }
}

// Looks both for lines that must be there and for lines that must not, since a page listing all
// the variants would pass the first check alone.
TEST(HowToPlay, TellsTheRulesOfPlayNowChosen) {
    struct Case {
        const char* what;
        // Flags are written as 0 or 1 so that they fit one list with the bid mode, which is a
        // number.
        std::vector<std::pair<const char*, int>> stored;
        std::vector<const char*> says, saysNot;
    };
    // The first row stores nothing, so it shows what the defaults give: bidding by score, with no
    // doubling, shown cards or unshuffled deals.
    const Case cases[] = {
        {"the table's own game",
         {},
         {"howto_bid_score"},
         {"howto_bid_rob", "howto_doubling", "howto_show_cards", "howto_no_shuffle", "howto_settle_doubling"}},
        {"calling and robbing, doubling",
         {{keys::bidMode, keys::bidModeRob}, {keys::doubling, 1}},
         {"howto_bid_rob", "howto_doubling", "howto_settle_doubling"},
         {"howto_bid_score", "howto_show_cards"}},
        {"show cards, no shuffle",
         {{keys::showCards, 1}, {keys::noShuffle, 1}},
         {"howto_bid_score", "howto_show_cards", "howto_no_shuffle"},
         {"howto_bid_rob", "howto_doubling"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness shell;
        for (const auto& [key, value] : c.stored) {
            // Compared as text, since comparing two char pointers would compare addresses. The bid
            // mode is stored as an int and the other keys as bools.
            if (std::string(key) == keys::bidMode) {
                shell.store.setInt(key, value);
            } else {
                shell.store.setBool(key, value != 0);
            }
        }
        // The choices are in the store before the launch, so they are there from the first read of
        // the profile.
        ASSERT_TRUE(shell.launch());
        HowToPlayPage* page = HowToPlayPage::openOver(*runningScreen<GameWellcome1>());
        ASSERT_NE(page, nullptr);
        for (const char* name : c.says) EXPECT_TRUE(pageSays(*page, name)) << name;
        for (const char* name : c.saysNot) EXPECT_FALSE(pageSays(*page, name)) << name;
    }
}

TEST(HowToPlay, TheWorkedExamplesComeOutOfTheSettlementAsTheRulesTellThem) {
    // docs/rules.md: landlord on 3, one bomb, spring: 24 points and 120 coins, each farmer 12 and 60;
    // with doubling (A doubled, B not, the landlord doubled and won): A 24, B 12, the landlord 36.
    const std::map<std::string, std::string> values = how_to_play::placeholderValues();
    // One bomb gives 2 and the spring doubles that to 4, so t = 3 × 4 = 12. The landlord takes 12
    // from each of two farmers, 24 points, and at 5 coins a point that is 120 coins against 60 for
    // each farmer. With doubling, farmer A's 24 and farmer B's 12 add up to the landlord's 36.
    const std::map<std::string, std::string> expected = {
        {"base", "3"},
        {"bombMultiple", "2"},
        {"springMultiple", "4"},
        {"t", "12"},
        {"points", "24"},
        {"coins", "120"},
        {"farmerPoints", "12"},
        {"farmerCoins", "60"},
        {"doubledFarmerPoints", "24"},
        {"plainFarmerPoints", "12"},
        {"doublingLandlordPoints", "36"},
        {"coinsPerPoint", "5"},
        {"minimumCoins", "200"},
        {"counterPrice", "200"},
    };
    // The whole maps are compared, so a placeholder added or dropped fails here as well as a wrong
    // number.
    EXPECT_EQ(values, expected);
    // A name may occur more than once and is filled each time, while an unknown one stays as
    // written.
    EXPECT_EQ(filledText("{t} = {base} × {springMultiple}, {t}; {unknown}", values), "12 = 3 × 4, 12; {unknown}");
}

// The card sprites under node, in the order they were added.
void collectCards(const Node& node, std::vector<const Sprite*>& out) {
    // A sprite is noted before its own children and siblings go in order, so the result can be
    // matched by index with the card codes. linesOf, with its stack, gives no such order.
    for (const auto& child : node.children()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(child.get())) out.push_back(sprite);
        collectCards(*child, out);
    }
}

// The atlas textures of deck: its own faces' and the classic ones beneath.
struct DeckTextures {
    // Plain pointers that own nothing and serve only to be compared with the texture a sprite's
    // frame holds.
    const Texture* own;
    const Texture* classic;
    // A deck need not redraw all its cards: a code it has no face of its own for is drawn from the
    // classic atlas.
    const Texture* of(const CardDeckSpec& deck, int code) const { return drawsOwnFrame(deck, code) ? own : classic; }
};

// Comparing by pointer works because the textures come through the shared cache that hands them to
// the sprites. For the classic deck both entries are loaded from the same path.
DeckTextures texturesOf(const CardDeckSpec& deck) {
    return {TextureCache::shared().load(std::string(deck.atlasTexture)).get(),
            TextureCache::shared().load(std::string(cardDeckSpec(CardDeck::Classic).atlasTexture)).get()};
}

// Every card picture of the page shows its card from the deck.
void expectPageDraws(const HowToPlayPage& page, const CardDeckSpec& deck) {
    // The codes are laid end to end in block order, the order in which the page is expected to
    // have added its pictures.
    std::vector<int> codes;
    for (const HowToPlayBlock& block : howToPlayBlocks())
        codes.insert(codes.end(), block.cards.begin(), block.cards.end());
    std::vector<const Sprite*> cards;
    collectCards(page.scrollView()->content(), cards);
    // An assertion and not an expectation, because the loop below uses one index for both lists.
    ASSERT_EQ(cards.size(), codes.size());
    const DeckTextures textures = texturesOf(deck);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->spriteFrame().texture.get(), textures.of(deck, codes[i])) << "card " << codes[i];
    }
}

// Each deck in turn, so each one's pictures are registered over the last one's.
TEST(CardDecks, TheChosenDeckIsTheOneTheTableAndThePageDrawTheirCardsFrom) {
    // For each deck the page is checked over the start screen, then the dealt hand, then the page
    // again over the table, so both ways to the page draw from the chosen deck.
    for (const CardDeckSpec& deck : cardDecks()) {
        SCOPED_TRACE(std::string(deck.atlasFile));
        {
            // Closed off in a block so that the start screen's shell is gone before the table's
            // shell is built.
            GameHarness shell;
            shell.store.setInt(keys::cardDeck, static_cast<int>(deck.deck));
            ASSERT_TRUE(shell.launch());
            ASSERT_TRUE(shell.tap(runningScreen<GameWellcome1>()->howToPlayButton()));
            HowToPlayPage* page = shownScreen<HowToPlayPage>();
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE("the page over the start screen");
            expectPageDraws(*page, deck);
        }
        GameHarness shell(tableDef());
        // Stored before launchTable, because the cards are already dealt and drawn when that
        // returns.
        shell.store.setInt(keys::cardDeck, static_cast<int>(deck.deck));
        GameMain* table = launchTable(shell);
        ASSERT_NE(table, nullptr);
        const DeckTextures textures = texturesOf(deck);
        // Without this a texture that failed to load would be null and could match a sprite that
        // has none.
        ASSERT_NE(textures.own, nullptr);
        // A reference into the round and not a copy. The card at index i has its sprite under the
        // tag kHandCard + i, so hand and sprites are matched by index.
        const std::vector<int>& hand = table->round().hand(0);
        Node* layer = table->getChildByTag(table_nodes::kHand);
        ASSERT_NE(layer, nullptr);
        int ownFaces = 0;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            const auto* card =
                dynamic_cast<Sprite*>(layer->getChildByTag(table_nodes::kHandCard + static_cast<int>(i)));
            ASSERT_NE(card, nullptr) << i;
            EXPECT_EQ(card->spriteFrame().texture.get(), textures.of(deck, hand[i])) << "card " << hand[i];
            // Adds 1 for a card that a deck other than the classic one draws itself, and 0
            // otherwise.
            ownFaces += deck.deck != CardDeck::Classic && drawsOwnFrame(deck, hand[i]);
        }
        // A hand made up only of cards taken from the classic atlas would pass the loop above
        // without showing anything of the chosen deck. The classic deck itself is left out, as it
        // has nothing to tell apart.
        if (deck.deck != CardDeck::Classic) {
            EXPECT_GT(ownFaces, 0) << "the deal holds cards the deck draws anew";
        }

        // The page now opens over a table that has already drawn from this deck, and must show the
        // same faces as it did over the start screen.
        shell.runner.pressKey(KeyCode::F1);
        HowToPlayPage* page = shownScreen<HowToPlayPage>();
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE("the page over the table");
        expectPageDraws(*page, deck);
    }
}

}  // namespace
