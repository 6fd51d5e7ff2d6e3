// The settings, the rules of play and the coin shop, opened over a paused
// screen: the sliders show the stored volumes (truncated to whole percents)
// and act on the player and the profile at once; every toggle stores its key
// and shows what is stored; the about page; the rules open from the start
// screen and from the settings; the shop's balance follows every coin change
// while it is open; closing resumes what was covered.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actions/Actions.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/GameShop.h"
#include "dialogs/RulesOfPlayPanel.h"
#include "profile/ProfileKeys.h"
#include "scene/Director.h"
#include "start/GameWellcome1.h"
#include "ui/ShownScreens.h"
#include "ui/TableNodes.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Slider.h"
#include "widgets/TextAtlas.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// The start screen's layer stands in for the screen an overlay pauses.
Node& screen() { return *Director::shared().runningScene()->children().front(); }

// Pauses the screen before the panel is attached, then hands the panel over to it at z-order 10.
// The reference is taken before the move because the local handle is given up there; it stays
// usable until the panel is removed from its parent.
template <typename Panel>
Panel& openOver(Node& beneath) {
    beneath.pause();
    auto panel = Panel::create();
    EXPECT_NE(panel, nullptr);
    Panel& raw = *panel;
    beneath.addChild(std::move(panel), 10);
    return raw;
}

// Finds a slider by its layout name. In the settings panel "Slider_1" is the music volume and
// "Slider_1_0" the effects volume.
Slider& slider(Node& panel, const char* name) {
    auto* found = findByName<Slider>(&panel, name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Where a touch puts the ball at percent p of slider.
Vec2 pointAt(const Slider& s, int p) {
    // The point is built in the slider's own coordinates, p percent along its width and at half
    // its height, and then converted to world coordinates for the runner's touch calls. On a
    // slider 400 wide, p = 37 gives a local x of 148.
    const Size size = s.contentSize();
    return s.convertToWorldSpace({size.width * static_cast<float>(p) / 100, size.height / 2});
}

// With no volume stored, both sliders must fall back to 100 rather than to 0.
TEST(Settings, AFreshProfileShowsFullVolumes) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    GameSettings1& panel = openOver<GameSettings1>(screen());
    EXPECT_EQ(slider(panel, "Slider_1").percent(), 100);
    EXPECT_EQ(slider(panel, "Slider_1_0").percent(), 100);
    EXPECT_EQ(shownScreen<GameSettings1>(), &panel);
}

TEST(Settings, StoredVolumesShowAsTruncatedPercentsAndEveryPercentComesBackAsItWasSet) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    // Written before the panel opens, since the panel has to pick them up on opening. 0.999 is
    // 99.9 percent and must show as 99, where rounding would give 100; 0.371 is 37.1 percent and
    // shows as 37.
    shell.store.setFloat(keys::musicVolume, 0.999f);
    shell.store.setFloat(keys::effectsVolume, 0.371f);
    {
        GameSettings1& panel = openOver<GameSettings1>(screen());
        EXPECT_EQ(slider(panel, "Slider_1").percent(), 99) << "truncated, not rounded";
        EXPECT_EQ(slider(panel, "Slider_1_0").percent(), 37);
        // Removing the panel directly skips its close button, so the screen stays paused here; the
        // first pass of the loop below pauses it again anyway.
        panel.removeFromParent();
    }
    // A slider stores percent / 100; reopening must show that percent again, for every one of them.
    for (int p = 0; p <= 100; ++p) {
        // Many hundredths have no exact float. 0.29f is slightly below 0.29, so a plain truncation
        // of its exact product with 100 would show 28. The panel has to show 29 here and still
        // show 99 for the 0.999 above.
        shell.store.setFloat(keys::musicVolume, static_cast<float>(p) / 100.0f);
        GameSettings1& panel = openOver<GameSettings1>(screen());
        EXPECT_EQ(slider(panel, "Slider_1").percent(), p);
        panel.removeFromParent();
        // openOver paused the screen and the panel went without its close button, so the screen is
        // resumed by hand before the next pass.
        screen().resume();
    }
}

TEST(Settings, DraggingASliderSetsThePlayerAndTheProfileAtOnce) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    GameSettings1& panel = openOver<GameSettings1>(screen());
    shell.runner.advance(1.2);  // the pop-in has ended
    Slider& music = slider(panel, "Slider_1");
    Slider& effects = slider(panel, "Slider_1_0");

    // Two different points, so that the value stored on touch down (0.80) can be told from the one
    // stored after the move (0.37).
    const Vec2 from = pointAt(music, 80), to = pointAt(music, 37);
    shell.runner.touchDown(from.x, from.y);
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::musicVolume), 0.80f) << "stored while the ball moves";
    shell.runner.touchMove(to.x, to.y);
    shell.runner.touchUp(to.x, to.y);
    EXPECT_EQ(music.percent(), 37);
    EXPECT_FLOAT_EQ(shell.runner.audio().musicVolume(), 0.37f);
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::musicVolume), 0.37f);
    // The effects key was never written, so the read returns its default. -1 is no possible volume
    // and therefore proves the key is absent.
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::effectsVolume, -1), -1) << "the other slider stored nothing";

    const Vec2 quiet = pointAt(effects, 5);
    // A plain tap without a drag must set the volume too: 5 percent gives 0.05 in both the player
    // and the profile.
    shell.runner.tap(quiet.x, quiet.y);
    EXPECT_FLOAT_EQ(shell.runner.audio().effectsVolume(), 0.05f);
    EXPECT_FLOAT_EQ(shell.store.getFloat(keys::effectsVolume), 0.05f);
}

// Reports a missing node as a test failure as well as returning false. Without that, a check that
// an icon is hidden would pass on a misspelled name.
bool shows(Node& panel, const char* name) {
    Node* node = findByName(&panel, name);
    EXPECT_NE(node, nullptr) << name;
    return node && node->isVisible();
}

TEST(Settings, ASliderAtZeroShowsItsMutedIconInPlaceOfItsOwn) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    shell.store.setFloat(keys::musicVolume, 0);
    GameSettings1& panel = openOver<GameSettings1>(screen());
    shell.runner.advance(1.2);
    EXPECT_TRUE(shows(panel, "MusicMutedIcon")) << "a stored 0 opens muted";
    EXPECT_FALSE(shows(panel, "MusicIcon"));
    // The effects volume was never stored and so is full; muting the music must leave the other
    // pair of icons alone.
    EXPECT_TRUE(shows(panel, "EffectsIcon"));
    EXPECT_FALSE(shows(panel, "EffectsMutedIcon"));

    Slider& effects = slider(panel, "Slider_1_0");
    const Vec2 loud = pointAt(effects, 50), silent = pointAt(effects, 0);
    // One unbroken gesture from 50 to 0 and back to 50. The icons are checked at 0 while the
    // finger is still down, so they have to switch during the drag and not on release.
    shell.runner.touchDown(loud.x, loud.y);
    shell.runner.touchMove(silent.x, silent.y);
    EXPECT_TRUE(shows(panel, "EffectsMutedIcon")) << "dragged to 0";
    EXPECT_FALSE(shows(panel, "EffectsIcon"));
    shell.runner.touchMove(loud.x, loud.y);
    shell.runner.touchUp(loud.x, loud.y);
    EXPECT_TRUE(shows(panel, "EffectsIcon")) << "back above 0";
    EXPECT_FALSE(shows(panel, "EffectsMutedIcon"));
}

// Opens the settings or the rules of play over the start screen, popped in; the panel.
Node& openChoicePanel(bool rules) {
    // The rules open through their own openOver, the settings through the helper above. Both
    // branches are cast to Node* so that the conditional has one type. No time passes here:
    // callers that go on to tap a toggle first advance the runner past the pop-in.
    Node* panel = rules ? static_cast<Node*>(RulesOfPlayPanel::openOver(screen()))
                        : &static_cast<Node&>(openOver<GameSettings1>(screen()));
    EXPECT_NE(panel, nullptr);
    return *panel;
}

// Closes the panel the way Escape does and lets one frame run, after which the screen must be
// running again. Each opening in the toggle test is paired with this call, so the next one starts
// from an unpaused screen.
void closeChoicePanel(GameHarness& shell) {
    EXPECT_TRUE(LayerBase::pressTopmostCloseButton());
    shell.runner.step();
    EXPECT_FALSE(screen().isPaused());
}

// One two-option setting. The index into values is the option number, which is also the suffix of
// the button's name; type decides whether the key is read as a bool or an int.
struct ChoiceCase {
    const char* what;
    bool inRules;         // the rules of play's panel, or the settings
    const char* toggles;  // the buttons' names before "_0", "_1"
    const char* key;
    keys::KeyType type;
    int values[2];  // what each option stores
    bool hasNotes;
};

// Option 0 has to be what a fresh profile shows, because the test expects it chosen first and then
// taps option 1. For bool keys the values 0 and 1 stand for false and true.
const ChoiceCase kChoices[] = {
    {"the computer level",
     false,
     "Button_Level",
     keys::aiLevel,
     keys::KeyType::Int,
     {keys::aiLevelStandard, keys::aiLevelExpert},
     false},
    {"hosting after timeouts", false, "Button_Hosting", keys::hostOnTimeouts, keys::KeyType::Bool, {0, 1}, false},
    {"bidding",
     true,
     "Button_BidMode",
     keys::bidMode,
     keys::KeyType::Int,
     {keys::bidModeScore, keys::bidModeRob},
     true},
    {"doubling", true, "Button_Doubling", keys::doubling, keys::KeyType::Bool, {0, 1}, true},
    {"show cards", true, "Button_ShowCards", keys::showCards, keys::KeyType::Bool, {0, 1}, true},
    {"the shuffle", true, "Button_NoShuffle", keys::noShuffle, keys::KeyType::Bool, {0, 1}, true},
};

// Brings both key types to an int that compares with ChoiceCase::values. A missing bool reads as
// 0, the same as option 0, while a missing int reads as -1.
int storedValue(const KeyValueStore& store, const ChoiceCase& c) {
    return c.type == keys::KeyType::Bool ? static_cast<int>(store.getBool(c.key, false)) : store.getInt(c.key, -1);
}

// The option shown chosen: disabled in its green face with its tick, its note the row's only one shown.
void expectChosen(Node& panel, const ChoiceCase& c, int chosen) {
    for (int option = 0; option < 2; ++option) {
        // The name is the row's prefix plus the option, for example "Button_Level" and 1 give
        // "Button_Level_1". A failed ASSERT leaves this helper alone; the calling test goes on.
        auto* toggle = findByName<Button>(&panel, std::string(c.toggles) + "_" + std::to_string(option));
        ASSERT_NE(toggle, nullptr) << c.what << " " << option;
        EXPECT_EQ(toggle->isEnabled(), option != chosen) << c.what << ": option " << option;
        EXPECT_EQ(shows(*toggle, "Chosen"), option == chosen) << c.what << ": the tick of option " << option;
        if (c.hasNotes) {
            // The note is looked up among the toggle's siblings and not in the whole panel,
            // because several rows use the same names "Note_0" and "Note_1".
            Node* note = toggle->parent()->getChildByName("Note_" + std::to_string(option));
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->isVisible(), option == chosen) << c.what << ": the note of option " << option;
        }
    }
}

TEST(Settings, EachToggleStoresItsKeyShowsTheChosenOptionAndOpensOnWhatIsStored) {
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.what);
        // A new harness for each row, so that a choice stored by one row cannot change what the
        // next one opens on.
        GameHarness shell;
        ASSERT_TRUE(shell.launch());
        {
            Node& panel = openChoicePanel(c.inRules);
            shell.runner.advance(1.2);
            expectChosen(panel, c, 0);  // a fresh profile plays the table's own game
            ASSERT_TRUE(shell.tap(findByName<Button>(&panel, std::string(c.toggles) + "_1")));
            EXPECT_EQ(storedValue(shell.store, c), c.values[1]);
            // An equal value is not enough: the entry must also have the type its readers ask for,
            // so a toggle for a bool key has to leave a bool entry.
            const StoredType type = c.type == keys::KeyType::Bool ? StoredType::Bool : StoredType::Int;
            EXPECT_EQ(shell.store.inspect(c.key, type).state, StoredEntry::State::Typed) << "as its readers read it";
            expectChosen(panel, c, 1);
            // expectChosen has shown that this button is disabled, so the tap must report that
            // nothing took it.
            EXPECT_FALSE(shell.tap(findByName<Button>(&panel, std::string(c.toggles) + "_1")))
                << "the chosen option takes no touch";
            closeChoicePanel(shell);
        }
        {
            // A newly created panel, so the chosen option can only come from the store and not
            // from the state of the buttons tapped before.
            Node& panel = openChoicePanel(c.inRules);
            shell.runner.advance(1.2);
            expectChosen(panel, c, 1);  // read back from the profile
            ASSERT_TRUE(shell.tap(findByName<Button>(&panel, std::string(c.toggles) + "_0")));
            EXPECT_EQ(storedValue(shell.store, c), c.values[0]);
            expectChosen(panel, c, 0);
            closeChoicePanel(shell);
        }
        // Only int keys can hold a value outside the two options. The panel must then show option
        // 0 instead of leaving both options unchosen.
        if (c.type == keys::KeyType::Int) {
            shell.store.setInt(c.key, 7);  // a value no option stores
            Node& panel = openChoicePanel(c.inRules);
            expectChosen(panel, c, 0);
            closeChoicePanel(shell);
        }
    }
}

TEST(Settings, TheAboutPanelClosesFirstThenThePanelResumesTheScreen) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    Node& beneath = screen();
    GameSettings1& panel = openOver<GameSettings1>(beneath);
    shell.runner.advance(1.2);
    // "Panel_1" is the about panel: part of the settings layout from the start, hidden until
    // "Button_2_0" shows it.
    Node* about = findByName(&panel, "Panel_1");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible());
    ASSERT_TRUE(findByName<Button>(&panel, "Button_2_0")->activate());
    EXPECT_TRUE(about->isVisible());

    // The same call is made twice. While the about panel is visible it is the one that closes;
    // once it is hidden, the second call closes the settings.
    ASSERT_TRUE(LayerBase::pressTopmostCloseButton());  // Escape
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(panel.parent(), &beneath) << "the first Escape only shut the about panel";
    ASSERT_TRUE(LayerBase::pressTopmostCloseButton());
    shell.runner.step();
    EXPECT_EQ(shownScreen<GameSettings1>(), nullptr);
    EXPECT_FALSE(beneath.isPaused());
}

TEST(RulesOfPlay, OpenOverTheStartScreenWhichTheyPauseAndCloseByButtonOrEscape) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    auto* start = runningScreen<GameWellcome1>();
    ASSERT_NE(start, nullptr);
    // Both ways of closing run on the same start screen, so the second pass also shows that the
    // rules can be opened again after a close.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "closed by Escape" : "closed by its button");
        ASSERT_TRUE(shell.tap(start->rulesButton()));
        RulesOfPlayPanel* rules = shownScreen<RulesOfPlayPanel>();
        ASSERT_NE(rules, nullptr);
        EXPECT_TRUE(start->isPaused()) << "the stars stand still beneath";
        shell.runner.advance(1.2);
        // The tap's result is ignored on purpose. What counts is that the start button stays
        // enabled and the start screen is still there for the next steps.
        shell.tap(start->startButton());
        EXPECT_TRUE(start->startButton()->isEnabled()) << "the shield kept the tap from the start button";
        if (byEscape) {
            shell.runner.pressKey(KeyCode::Back);
        } else {
            ASSERT_TRUE(shell.tap(rules->closeButton()));
        }
        shell.runner.step();
        EXPECT_EQ(shownScreen<RulesOfPlayPanel>(), nullptr);
        EXPECT_FALSE(start->isPaused());
    }
    // With the rules gone the same tap must get through. Leaving for the table disables the rules
    // button, which is how the test sees that it did.
    ASSERT_TRUE(shell.tap(start->startButton()));
    EXPECT_FALSE(start->rulesButton()->isEnabled()) << "on the way to the table";
}

TEST(RulesOfPlay, OpenOverTheTablesSettingsAndEscapeClosesThemFirst) {
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    GameHarness shell(def);
    // Stored before launch because the day check runs at table entry. With no stamp the daily
    // login layer would open there, pausing the table and covering the settings button.
    shell.store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));  // today's wheel is taken
    ASSERT_TRUE(shell.launch());
    shell.runner.advance(1.0);
    GameMain* table = shell.table();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(shell.tap(
        findByName<Button>(table->getChildByName(table_nodes::kBottomBarLayout), table_nodes::kSettingsButton)));
    shell.runner.advance(1.2);
    GameSettings1* settings = shownScreen<GameSettings1>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(shell.tap(findByName<Button>(settings, "Button_Rules")));
    RulesOfPlayPanel* rules = shownScreen<RulesOfPlayPanel>();
    ASSERT_NE(rules, nullptr);
    // Three levels are now stacked: the table, the settings over it and the rules on top, with the
    // lower two paused. The two Escapes below undo this one level at a time.
    EXPECT_TRUE(settings->isPaused());
    EXPECT_TRUE(table->isPaused());
    shell.runner.advance(1.2);
    EXPECT_FLOAT_EQ(rules->scale(), 1) << "popped in at its own scale";

    shell.runner.pressKey(KeyCode::Back);
    shell.runner.step();
    EXPECT_EQ(shownScreen<RulesOfPlayPanel>(), nullptr);
    EXPECT_EQ(shownScreen<GameSettings1>(), settings) << "the first Escape closed the rules alone";
    EXPECT_FALSE(settings->isPaused());
    EXPECT_TRUE(table->isPaused()) << "the settings still hold the table";
    shell.runner.pressKey(KeyCode::Back);
    shell.runner.step();
    EXPECT_EQ(shownScreen<GameSettings1>(), nullptr);
    EXPECT_FALSE(table->isPaused());
}

TEST(Shop, TheBalanceFollowsCoinChangesWhileTheShopIsOpen) {
    GameHarness shell;
    // The coins are in the profile before launch, so the shop opens on a known balance.
    shell.store.setInt(keys::coinCount, 1234);
    ASSERT_TRUE(shell.launch());
    GameShop& shop = openOver<GameShop>(screen());
    ASSERT_EQ(shownScreen<GameShop>(), &shop);
    auto* balance = findByName<TextAtlas>(shop.getChildByName("GameShop_0"), "AtlasLabel_1");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->string(), "1234");
    // 1234 + 766 = 2000. No frame is run before the check, so the label has to change within the
    // call itself.
    UserData1::shared()->addCoin(766);
    EXPECT_EQ(balance->string(), "2000");
    // Taking 5000 from 2000 stops at 0; the balance never shows a negative number.
    UserData1::shared()->cloCoin(5000);
    EXPECT_EQ(balance->string(), "0");
}

TEST(Shop, ClosingResumesThePausedScreenWhereItStopped) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    Node& beneath = screen();
    auto marker = Node::create();
    beneath.addChild(marker);
    // The marker moves 100 units in 10 seconds, 10 per second, and serves as a clock for the
    // screen. It is a child of the screen, so pausing the screen has to stop it.
    marker->runAction(MoveBy::create(10, {100, 0}));
    shell.runner.advance(1.0);
    const float before = marker->position().x;
    GameShop& shop = openOver<GameShop>(beneath);
    shell.runner.advance(2.0);
    EXPECT_FLOAT_EQ(marker->position().x, before) << "paused beneath the shop";
    ASSERT_TRUE(findByName<Button>(&shop, "Button_3")->activate());
    shell.runner.step();
    EXPECT_EQ(shownScreen<GameShop>(), nullptr);
    EXPECT_FALSE(beneath.isPaused());
    shell.runner.advance(1.0);
    // One second after closing it is 10 units further on. Had the 2 paused seconds been caught up,
    // it would be about 30 further; the tolerance of 0.5 leaves room for a frame more or less.
    EXPECT_NEAR(marker->position().x, before + 10, 0.5) << "it goes on from where it stopped";
}

}  // namespace
