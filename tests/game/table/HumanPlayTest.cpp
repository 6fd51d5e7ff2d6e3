// The human's side of a round, played with the mouse: a seeded round from
// the deal to the result by taps on the bid bar, the hint, re-select, the
// cards and the play button; what a tap and a drag raise, the drag band, and
// cards drawn where their flags say however fast the player acts; the
// hint's stepping, and its pass when nothing beats; the pass button on a
// free lead; the bid bar's disabled bids.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TableScenario.h"
#include "profile/ProfileKeys.h"
#include "ui/CToast.h"
#include "ui/ShownScreens.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;

TEST(HumanPlay, ASeededRoundIsPlayedToItsResultByTapsOnTheBarsAndTheCards) {
    JournalCapture journal;
    {
        GameHarness game(tableGame());
        HumanTurns turns;
        GameMain* table = enterTable(game);
        ASSERT_NE(table, nullptr);
        int humanPlays = 0;
        while (turns.waitForTurn(game)) {
            if (table->gameState() == GameMain::STATE_BIDDING) {
                // The highest bid the bar still offers.
                Button* bid = nullptr;
                for (int b = 3; b >= 0 && !bid; --b) {
                    if (isEnabled(*table, kNoBidButton + b)) bid = barButton(*table, kNoBidButton + b);
                }
                ASSERT_TRUE(game.tap(bid));
                continue;
            }
            ASSERT_EQ(table->gameState(), GameMain::STATE_PLAYING);
            // What the hint raises is played, but raised again by hand: re-select, then taps on the cards.
            const std::size_t before = table->round().hand(0).size();
            ASSERT_TRUE(game.tap(barButton(*table, kHintButton)));
            if (table->round().seatToAct() != 0) continue;  // nothing beat the table: the hint passed
            std::vector<int> chosen;
            for (std::size_t i = 0; i < before; ++i) {
                if (table->selected[i]) chosen.push_back(table->round().hand(0)[i]);
            }
            ASSERT_FALSE(chosen.empty());
            ASSERT_TRUE(game.tap(barButton(*table, kReselectButton)));
            EXPECT_EQ(raisedRanks(*table), "");
            EXPECT_FALSE(isEnabled(*table, kPlayButton)) << "nothing raised, nothing to play";
            selectByTaps(game, chosen);
            ASSERT_EQ(raisedRanks(*table), rulestest::ranks(chosen));
            ASSERT_TRUE(game.tap(barButton(*table, kPlayButton))) << "the hint's cards are a legal play";
            EXPECT_EQ(table->round().hand(0).size(), before - chosen.size());
            EXPECT_EQ(table->round().person(0).playedCard.pokes, chosen);
            ++humanPlays;
        }
        DialogSucceed* dialog = shownScreen<DialogSucceed>();
        ASSERT_NE(dialog, nullptr) << "the round reached its result";
        EXPECT_EQ(table->gameState(), GameMain::STATE_OVER);
        EXPECT_GT(humanPlays, 0);
        game.runner.advance(5);
    }

    int cardsPlayed = 0, humanButtonPlays = 0;
    bool over = false;
    for (const auto& line : journal.lines()) {
        const std::string event = line["event"];
        if (event == "play") {
            cardsPlayed += static_cast<int>(line["cards"].size());
            if (line["seat"] == 0) {
                EXPECT_EQ(line["source"], "button");
                ++humanButtonPlays;
            }
        }
        if (event == "pass" && line["seat"] == 0) {
            EXPECT_EQ(line["source"], "hint");
        }
        if (event == "over") {
            over = true;
            EXPECT_EQ(line["points"][0].get<int>() + line["points"][1].get<int>() + line["points"][2].get<int>(), 0);
        }
    }
    EXPECT_TRUE(over);
    EXPECT_GT(humanButtonPlays, 0);
    EXPECT_GE(cardsPlayed, 17) << "one hand was emptied";
}

class HumanPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = enterTable(game);
        ASSERT_NE(table, nullptr);
    }
    GameHarness game{tableGame()};
    GameMain* table = nullptr;
};

Color3B tintOf(const GameMain& table, int index) {
    Node* hand = table.getChildByTag(kHand);
    Node* card = hand ? hand->getChildByTag(kHandCard + index) : nullptr;
    return card ? card->color() : Color3B{0, 0, 0};
}

TEST_F(HumanPlayTest, TheDragBandRunsFromTheFirstCardToTheOneUnderTheMouse) {
    seatRound(*table, RoundDef::lead({"3 4 5 6 7 8 9 J Q", "3", "4"}, 0));
    const int n = 9;
    const Vec2 start = handPoint(5, n);
    game.runner.touchDown(start.x, start.y);
    for (const int to : {6, 4, 3, 2}) {
        const Vec2 at = handPoint(to, n);
        game.runner.touchMove(at.x, at.y);
    }
    EXPECT_EQ(table->dragIndices, (std::vector<int>{2, 3, 4, 5})) << "from card 5 back to card 2";
    for (int i = 0; i < n; ++i) {
        const bool inBand = i >= 2 && i <= 5;
        EXPECT_EQ(tintOf(*table, i).r, inBand ? 100 : 255) << "card " << i;
    }
    const Vec2 end = handPoint(2, n);
    game.runner.touchUp(end.x, end.y);
    EXPECT_TRUE(table->dragIndices.empty());
    for (int i = 0; i < n; ++i) EXPECT_EQ(tintOf(*table, i).r, 255) << "card " << i << " is white again";
}

struct DragCase {
    const char* what;
    const char* hand;
    const char* toBeat;  // by seat 1; empty for a free lead
    int from, to;        // hand indices (the hand is in descending order)
    const char* raised;
    bool playable;
};

const DragCase kDrags[] = {
    {"a straight dragged on a free lead", "3 4 5 6 7 8 K", "", 1, 6, "8 7 6 5 4 3", true},
    {"a 3 and a 7 on a free lead: one card would be no help, both rise and the bar stays", "3 7 K A", "", 2, 3, "7 3",
     false},
    {"the lowest pair above the pair to beat, among the dragged", "7 8 9 9 10 A", "5 5", 4, 1, "9 9", true},
    {"nothing among the dragged beats the pair: all rise", "3 4 5 9 9", "10 10", 2, 4, "5 4 3", false},
};

TEST_F(HumanPlayTest, ADragRaisesTheBestPlayAmongTheDraggedCards) {
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.what);
        const bool lead = std::string(c.toBeat).empty();
        seatRound(*table,
                  lead ? RoundDef::lead({c.hand, "3", "4"}, 0) : RoundDef::follow({c.hand, "3", "4"}, 0, 1, c.toBeat));
        dragCards(game, c.from, c.to);
        EXPECT_EQ(raisedRanks(*table), c.raised);
        EXPECT_EQ(isEnabled(*table, kPlayButton), c.playable);
    }
    // A drag over raised cards lowers them and raises the others it covers.
    seatRound(*table, RoundDef::lead({"3 4 5 6 7 8 K", "3", "4"}, 0));
    dragCards(game, 1, 6);
    ASSERT_EQ(raisedRanks(*table), "8 7 6 5 4 3");
    dragCards(game, 4, 0);
    EXPECT_EQ(raisedRanks(*table), "K 4 3");
}

struct TapCase {
    const char* what;
    const char* hand;
    const char* toBeat;     // by seat 1; empty for a free lead
    std::vector<int> taps;  // hand indices (the hand is in descending order)
    const char* raised;
};

const TapCase kTaps[] = {
    {"a five against a pair raises both fives", "5 5 8 K", "4 4", {2}, "5 5"},
    {"a five against a triple raises all three", "5 5 5 8 K", "4 4 4", {2}, "5 5 5"},
    {"a single against a single raises only itself", "5 5 8 K", "4", {2}, "5"},
    {"3 then 4 on a free lead raise the straight", "3 4 5 6 7 K", "", {5, 4}, "7 6 5 4 3"},
    {"3 then 5 against a straight raise nothing more", "3 4 5 6 7 K", "4 5 6 7 8", {5, 3}, "5 3"},
    {"a second tap lowers the card alone", "5 5 8 K", "4 4", {2, 2}, "5"},
};

TEST_F(HumanPlayTest, ATapRaisesTheNaturalGroupAroundTheCard) {
    for (const TapCase& c : kTaps) {
        SCOPED_TRACE(c.what);
        const bool lead = std::string(c.toBeat).empty();
        seatRound(*table,
                  lead ? RoundDef::lead({c.hand, "3", "4"}, 1) : RoundDef::follow({c.hand, "3", "4"}, 1, 1, c.toBeat));
        for (const int index : c.taps) tapCard(game, index);
        EXPECT_EQ(raisedRanks(*table), c.raised);
    }
}

// Where each of the human's cards is drawn against its flag: "" when every raised card is 12 above the
// base line and every other on it, else the first card that is off.
std::string misplacedCard(const GameMain& table) {
    const double base = table_layout::handBaseY(table_layout::currentView());
    Node* hand = table.getChildByTag(kHand);
    for (std::size_t i = 0; i < table.round().hand(0).size(); ++i) {
        Node* card = hand ? hand->getChildByTag(kHandCard + static_cast<int>(i)) : nullptr;
        if (!card) return "card " + std::to_string(i) + " is not drawn";
        const double offset = card->position().y - base;
        if (std::abs(offset - (table.selected[i] ? table_layout::kRaise : 0)) > 0.01) {
            return "card " + std::to_string(i) + (table.selected[i] ? " (raised)" : " (lowered)") + " drawn at " +
                   std::to_string(offset);
        }
    }
    return "";
}

// Two actions a frame apart, while the first one's cards are still moving (a raise takes 0.1 s).
TEST_F(HumanPlayTest, ACardIsDrawnRaisedExactlyWhileItIsRaisedHoweverQuicklyThePlayerActs) {
    const std::function<void()> tap = [&] { tapCard(game, 0); }, drag = [&] { dragCards(game, 0, 3); };
    const std::function<void()> hint = [&] { game.runner.pressKey(KeyCode::H); };
    const std::function<void()> reselect = [&] { game.runner.pressKey(KeyCode::R); };
    const struct {
        const char* what;
        std::function<void()> first, second;
    } quickly[] = {
        {"a tap, then the hint", tap, hint},
        {"a tap, then re-select", tap, reselect},
        {"the hint twice", hint, hint},
        {"the hint, then a tap", hint, tap},
        {"a drag, then re-select", drag, reselect},
        {"the hint, then a drag", hint, drag},
        {"a tap twice", tap, tap},
    };
    for (const auto& c : quickly) {
        SCOPED_TRACE(c.what);
        seatRound(*table, RoundDef::follow({"4 9 J K 5 5", "3 3", "4 4"}, 1, 1, "8"));
        c.first();
        game.runner.step();
        c.second();
        game.runner.advance(0.5);
        EXPECT_EQ(misplacedCard(*table), "");
    }
}

struct HintCase {
    const char* what;
    const char* hand;
    const char* toBeat;                // by seat 1; empty for a free lead
    std::vector<std::string> presses;  // raised after each press
};

const HintCase kHints[] = {
    {"singles above an 8 in turn, then the lowest again", "4 9 J K", "8", {"9", "J", "K", "9"}},
    {"a free lead of four and two cards takes all six", "5 5 5 5 8 K", "", {"K 8 5 5 5 5"}},
    {"a free lead of pairs and singles takes the lowest pair", "4 6 6 9 9 K", "", {"6 6"}},
};

TEST_F(HumanPlayTest, EachHintPressRaisesTheNextSuggestion) {
    for (const HintCase& c : kHints) {
        SCOPED_TRACE(c.what);
        const bool lead = std::string(c.toBeat).empty();
        seatRound(*table, lead ? RoundDef::lead({c.hand, "3 3", "4 4"}, 1)
                               : RoundDef::follow({c.hand, "3 3", "4 4"}, 1, 1, c.toBeat));
        for (std::size_t press = 0; press < c.presses.size(); ++press) {
            ASSERT_TRUE(game.tap(barButton(*table, kHintButton)));
            EXPECT_EQ(raisedRanks(*table), c.presses[press]) << "press " << press + 1;
            EXPECT_TRUE(isEnabled(*table, kPlayButton)) << "press " << press + 1;
            EXPECT_TRUE(isEnabled(*table, kReselectButton)) << "press " << press + 1;
        }
    }
}

// With 提示 大师 the first press raises the master's choice, found on a worker while the button says it
// thinks; the presses after it go through the hint's own suggestions.
TEST_F(HumanPlayTest, WithMasterHintsTheFirstPressRaisesTheMastersPlayAndTheNextOnesTheHints) {
    game.store.setInt(keys::hintLevel, keys::aiLevelMaster);
    seatRound(*table, RoundDef::follow({"4 9 J K 2", "3 3 5 5 6 6 7", "4 4 8 10 10 Q Q"}, 1, 2, "8"));
    const Round seated = table->round();
    ASSERT_TRUE(game.tap(barButton(*table, kHintButton)));
    EXPECT_FALSE(isEnabled(*table, kHintButton)) << "the button shows the master thinking";
    // The search runs in real time beside the virtual frames.
    for (int frame = 0; frame < 1000 && table->session().isHintThinking(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        game.runner.step();
    }
    ASSERT_FALSE(table->session().isHintThinking());
    EXPECT_TRUE(isEnabled(*table, kHintButton));

    const std::vector<int> raised = table->handView(kHumanSeat).raisedCards(table->selected);
    EXPECT_TRUE(raised.empty() || seated.isLegalPlay(kHumanSeat, raised)) << "a play that beats the 8, or a pass";
    EXPECT_EQ(table->round().seatToAct(), kHumanSeat) << "a hint never plays";

    ASSERT_TRUE(game.tap(barButton(*table, kHintButton)));
    EXPECT_EQ(raisedRanks(*table), "9") << "then the hint's own first suggestion";
}

TEST_F(HumanPlayTest, AHintWithNothingToBeatTheTablePassesForTheHuman) {
    seatRound(*table, RoundDef::follow({"3 4 5", "6 6", "7 7"}, 1, 1, "2"));
    bool cannotBeat = false;
    for (const auto& child : table->children()) cannotBeat = cannotBeat || dynamic_cast<CToast*>(child.get());
    EXPECT_TRUE(cannotBeat) << "the turn opened with the cannot-beat picture";
    ASSERT_TRUE(game.tap(barButton(*table, kHintButton)));
    EXPECT_EQ(table->round().seatToAct(), 1) << "the turn went on";
    EXPECT_TRUE(table->round().person(0).playedCard.pokes.empty());
    EXPECT_TRUE(table->getChildByTag(kPassLabel)->isVisible()) << "the human's pass label shows";
    EXPECT_EQ(barButton(*table, kPassButton), nullptr) << "the bar goes with the turn";
}

TEST_F(HumanPlayTest, ThePassButtonIsDisabledOnEveryFreeLead) {
    // The landlord's first lead.
    seatRound(*table, RoundDef::lead({"2 5 5", "3 4", "3 4"}, 0));
    ASSERT_NE(barButton(*table, kPassButton), nullptr);
    EXPECT_FALSE(isEnabled(*table, kPassButton));
    EXPECT_TRUE(isEnabled(*table, kHintButton));

    // The human's 2 is passed by both computers: the turn comes back as a free lead.
    selectByTaps(game, {table->round().hand(0)[0]});
    ASSERT_TRUE(game.tap(barButton(*table, kPlayButton)));
    game.runner.runWhile([&] { return table->round().seatToAct() != 0; }, 10);
    ASSERT_EQ(table->round().seatToAct(), 0);
    EXPECT_EQ(table->round().trick(), nullptr);
    EXPECT_EQ(table->round().turnCount(), 0);
    EXPECT_FALSE(isEnabled(*table, kPassButton)) << "after two passes the human leads and may not pass";
    EXPECT_TRUE(table->getChildByTag(kPassLabel + 1)->isVisible());
    EXPECT_TRUE(table->getChildByTag(kPassLabel + 2)->isVisible());
    game.runner.advance(1.05);
    EXPECT_FALSE(table->getChildByTag(kPassLabel + 1)->isVisible()) << "the pass labels go a second later";
    EXPECT_FALSE(table->getChildByTag(kPassLabel + 2)->isVisible());

    // Following a combination the pass button works.
    seatRound(*table, RoundDef::follow({"5 5", "3 4", "3 4"}, 0, 2, "6"));
    ASSERT_TRUE(game.tap(barButton(*table, kPassButton)));
    EXPECT_EQ(table->round().seatToAct(), 1);
}

TEST_F(HumanPlayTest, TheBidBarDisablesTheBidsNotAboveTheHighest) {
    struct Row {
        int score;
        std::array<bool, 4> enabled;  // no bid, 1, 2, 3
    };
    for (const Row& row :
         {Row{0, {true, true, true, true}}, Row{1, {true, false, true, true}}, Row{2, {true, false, false, true}}}) {
        seatBidding(*table, row.score);
        for (int bid = 0; bid <= 3; ++bid) {
            Button* button = barButton(*table, kNoBidButton + bid);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isEnabled(), row.enabled[bid]) << "bid " << bid << " with the highest at " << row.score;
            if (row.enabled[bid]) continue;
            // A click on a disabled bid does nothing.
            const Vec2 at =
                button->convertToWorldSpace({button->contentSize().width / 2, button->contentSize().height / 2});
            game.runner.tap(at.x, at.y);
            EXPECT_EQ(table->round().seatToAct(), 0);
            EXPECT_EQ(table->round().score(), row.score);
        }
    }
    ASSERT_TRUE(game.tap(barButton(*table, kNoBidButton + 3)));
    EXPECT_TRUE(table->round().isLandlordDecided()) << "a bid of 3 ends the bidding";
    EXPECT_EQ(table->round().landlord(), 0);
    EXPECT_EQ(table->round().hand(0).size(), 20u);
}

}  // namespace
}  // namespace tolvane::testing
