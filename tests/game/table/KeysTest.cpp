// The table's keys: Enter plays, Space passes or bids nothing (or, when
// there is nothing to pass, raises the card under the hand's cursor), the
// arrows move the cursor and raise or lower its card, H hints, R re-selects,
// 0-3 bid, each only while its button is shown and enabled and no overlay
// holds the table; Escape closes the topmost overlay that has a close
// button, and nothing beneath it; Tab and Enter reach an overlay's buttons;
// and a whole round played by keys alone.
#include <gtest/gtest.h>

#include "TableScenario.h"
#include "dialogs/GameLogin.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/LowBalanceNotice.h"
#include "ui/KeyboardFocus.h"
#include "ui/ShownScreens.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;

enum class Setup { Follow, FollowRaised, Lead, Bid, BidAfterOne, ComputersTurn };

struct KeyCase {
    const char* what;
    Setup setup;
    KeyCode key;
    int nowPerson;       // after the key
    const char* raised;  // the human's raised cards after the key
    int lastOwner;       // the owner of the combination to beat after the key; -1 none
    int score;           // the highest bid after the key
};

const KeyCase kKeyCases[] = {
    {"Enter plays the raised cards", Setup::FollowRaised, KeyCode::Enter, 1, "", 0, 1},
    {"Enter with nothing raised does nothing", Setup::Follow, KeyCode::Enter, 0, "", 2, 1},
    {"Space passes a follow", Setup::Follow, KeyCode::Space, 1, "", 2, 1},
    {"Space on a free lead raises the card under the cursor", Setup::Lead, KeyCode::Space, 0, "K", -1, 1},
    {"H raises the hint", Setup::Follow, KeyCode::H, 0, "9", 2, 1},
    {"R lowers the raised cards", Setup::FollowRaised, KeyCode::R, 0, "", 2, 1},
    {"a digit in play does nothing", Setup::Follow, KeyCode::Digit3, 0, "", 2, 1},
    {"keys in a computer's turn do nothing", Setup::ComputersTurn, KeyCode::H, 1, "", 0, 1},
    {"3 bids three and takes the landlord", Setup::Bid, KeyCode::Digit3, 0, "", -1, 3},
    {"2 bids two", Setup::Bid, KeyCode::Digit2, 1, "", -1, 2},
    {"1 after a bid of one does nothing", Setup::BidAfterOne, KeyCode::Digit1, 0, "", -1, 1},
    {"Space in bidding bids nothing", Setup::Bid, KeyCode::Space, 1, "", -1, 0},
    {"0 bids nothing", Setup::BidAfterOne, KeyCode::Digit0, 1, "", -1, 1},
    {"Enter in bidding does nothing", Setup::Bid, KeyCode::Enter, 0, "", -1, 0},
    {"Up raises the card under the cursor, as a tap does", Setup::Follow, KeyCode::Up, 0, "K", 2, 1},
    {"Down lowers it", Setup::FollowRaised, KeyCode::Down, 0, "9", 2, 1},
    {"an arrow in bidding does nothing", Setup::Bid, KeyCode::Up, 0, "", -1, 0},
};

TEST(TableKeys, PressTheirButtonOnlyWhileItIsShownAndEnabled) {
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    const std::array<std::string, 3> hands{"9 J K", "3 3", "4 4"};
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        switch (c.setup) {
            case Setup::Follow:
            case Setup::FollowRaised:
                seatRound(*table, RoundDef::follow(hands, 2, 2, "8"));
                if (c.setup == Setup::FollowRaised) tapCard(game, 2);  // the 9
                break;
            case Setup::Lead: seatRound(*table, RoundDef::lead(hands, 0)); break;
            case Setup::ComputersTurn: seatRound(*table, RoundDef::follow(hands, 2, 0, "8", 1)); break;
            case Setup::Bid:
            case Setup::BidAfterOne:
                seatRound(*table, RoundDef::lead(hands, 0));
                seatBidding(*table, c.setup == Setup::BidAfterOne ? 1 : 0);
                break;
        }
        holdComputers(*table);
        game.runner.pressKey(c.key);
        holdComputers(*table);
        EXPECT_EQ(table->round().seatToAct(), c.nowPerson);
        EXPECT_EQ(raisedRanks(*table), c.raised);
        EXPECT_EQ(table->round().trick() ? table->round().trick()->owner : -1, c.lastOwner);
        EXPECT_EQ(table->round().score(), c.score);
    }
}

TEST(TableOverlayKeys, AnOverlayHoldsTheBarsKeysUntilEscapeClosesIt) {
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    seatRound(*table, RoundDef::follow({"9 J K", "3 3", "4 4"}, 2, 2, "8"));
    Node* bar = table->getChildByName(kBottomBarLayout);
    ASSERT_TRUE(game.tap(bar ? dynamic_cast<Button*>(bar->findDescendantByName(kSettingsButton)) : nullptr));
    ASSERT_NE(shownScreen<GameSettings1>(), nullptr);
    EXPECT_TRUE(table->isPaused());
    game.runner.pressKey(KeyCode::H);
    EXPECT_EQ(raisedRanks(*table), "") << "the settings hold the table's keys";
    game.runner.pressKey(KeyCode::Back);
    game.runner.step();
    EXPECT_EQ(shownScreen<GameSettings1>(), nullptr) << "Escape closed the settings";
    EXPECT_FALSE(table->isPaused());
    game.runner.pressKey(KeyCode::H);
    EXPECT_EQ(raisedRanks(*table), "9");
}

// A new day's first entry with too few coins: the daily wheel (z 10) opens over the low-balance notice (z 5).
TEST(TableOverlayKeys, EscapeClosesTheTopmostOverlayNeverOneBeneathIt) {
    GameHarness game(tableGame());
    game.store.setInt(keys::coinCount, 150);
    ASSERT_TRUE(game.launch());
    game.runner.step();
    GameMain* table = game.table();
    ASSERT_NE(table, nullptr);
    GameLogin* wheel = GameLogin::shown();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(low_balance::isShownOn(*table));

    // While the wheel turns its close is disabled: Escape waits, it does not reach the notice.
    ASSERT_TRUE(game.tap(wheel->spinButton()));
    game.runner.pressKey(KeyCode::Back);
    EXPECT_TRUE(low_balance::isShownOn(*table)) << "the notice under the turning wheel stays";
    game.runner.runWhile([&] { return wheel->state() != GameLogin::State::Spun; }, 10);
    ASSERT_TRUE(game.tap(wheel->collectButton()));
    game.runner.runWhile([&] { return wheel->state() != GameLogin::State::Collected; }, 5);

    game.runner.pressKey(KeyCode::Back);
    game.runner.step();
    EXPECT_EQ(GameLogin::shown(), nullptr) << "the first Escape closes the wheel on top";
}

// Tab until the focus ring is on button (at most a dozen presses); false when it never got there.
bool tabTo(GameHarness& game, const Node* button) {
    for (int press = 0; press < 12; ++press) {
        game.runner.pressKey(KeyCode::Tab);
        if (keyboard_focus::focused() == button) return true;
    }
    return false;
}

TEST(TableKeys, TheCursorMovesAlongTheHandAndStopsAtItsEnds) {
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    seatRound(*table, RoundDef::follow({"9 J K", "3 3", "4 4"}, 2, 2, "8"));
    holdComputers(*table);
    EXPECT_FALSE(table->handCursorShown) << "no cursor until a key wants it";
    const KeyCode keys[] = {KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Left};
    const int expected[] = {0, 1, 2, 2, 1};  // the first press shows it where it stands
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        game.runner.pressKey(keys[i]);
        EXPECT_TRUE(table->handCursorShown);
        EXPECT_EQ(table->handCursor, expected[i]) << "press " << i + 1;
        Node* hand = table->getChildByTag(kHand);
        Node* card = hand ? hand->getChildByTag(kHandCard + expected[i]) : nullptr;
        EXPECT_TRUE(card && card->getChildByName("HandCursor")) << "drawn over its card";
    }
    tapCard(game, 2);
    EXPECT_FALSE(table->handCursorShown) << "the mouse takes the hand back";
}

// Everything by keys alone, through the real key path: the daily wheel by Tab and Enter (spin, collect,
// close), bids by digits, leads by the cursor and Enter, follows passed by Space, and the result
// dialog's continue by Tab and Enter.
TEST(KeyboardOnly, ARoundFromTheWheelToTheNextDealIsPlayedByKeysAlone) {
    GameHarness game(tableGame());
    ASSERT_TRUE(game.launch());
    game.runner.step();
    GameMain* table = game.table();
    ASSERT_NE(table, nullptr);
    GameLogin* wheel = GameLogin::shown();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(tabTo(game, wheel->spinButton()));
    game.runner.pressKey(KeyCode::Enter);
    game.runner.runWhile([&] { return wheel->state() != GameLogin::State::Spun; }, 10);
    ASSERT_TRUE(tabTo(game, wheel->collectButton()));
    game.runner.pressKey(KeyCode::Enter);
    game.runner.runWhile([&] { return wheel->state() != GameLogin::State::Collected; }, 5);
    ASSERT_TRUE(tabTo(game, wheel->closeButton()));
    game.runner.pressKey(KeyCode::Enter);
    game.runner.step();
    ASSERT_EQ(GameLogin::shown(), nullptr);

    HumanTurns turns;
    int leads = 0, passes = 0;
    while (turns.waitForTurn(game)) {
        if (table->gameState() == GameMain::STATE_BIDDING) {
            for (const KeyCode bid : {KeyCode::Digit3, KeyCode::Digit2, KeyCode::Digit1, KeyCode::Digit0}) {
                if (table->round().seatToAct() == kHumanSeat) game.runner.pressKey(bid);
            }
            continue;
        }
        const std::size_t before = table->round().hand(kHumanSeat).size();
        if (table->round().turnCount() != 0) {
            game.runner.pressKey(KeyCode::Space);
            EXPECT_NE(table->round().seatToAct(), kHumanSeat) << "Space passed";
            ++passes;
            continue;
        }
        game.runner.pressKey(KeyCode::Right);  // shows the cursor on the highest card
        game.runner.pressKey(KeyCode::Up);
        game.runner.pressKey(KeyCode::Enter);
        EXPECT_EQ(table->round().hand(kHumanSeat).size(), before - 1) << "the raised single was played";
        ++leads;
    }
    DialogSucceed* dialog = shownScreen<DialogSucceed>();
    ASSERT_NE(dialog, nullptr) << "the round reached its result";
    EXPECT_GT(leads + passes, 0);
    game.runner.runWhile([&] { return !dialog->isSettled(); }, 10);
    Node* next = findByName(dialog, "Button_1_0");
    ASSERT_TRUE(tabTo(game, next));
    game.runner.pressKey(KeyCode::Enter);
    game.runner.runWhile([&] { return shownScreen<DialogSucceed>() != nullptr; }, 5);
    EXPECT_EQ(shownScreen<DialogSucceed>(), nullptr);
    EXPECT_EQ(table->round().hand(kHumanSeat).size() + table->round().hand(1).size(), 34u) << "the next deal";
}

}  // namespace
}  // namespace tolvane::testing
