// The card counter on a live table: the 15 counts it shows are the two
// computer hands' ranks after the deal and after every play, unchanged by a
// pass, and the bottom cards join them only at the first refresh after a
// computer seat became landlord, never when the human did. Its offer and the
// purchase's confirmation hold the table beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "AIUtil.h"
#include "TableScenario.h"
#include "dialogs/JPQLayer.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;
using Counts = std::vector<int>;

// The numbers the strip shows, from the lowest rank's column to the big joker's.
Counts shownCounts(const GameMain& table) {
    const Node* layer = table.getChildByTag(kCounterLayer);
    const Node* strip = layer ? layer->getChildByTag(kCounterStrip) : nullptr;
    if (!strip) return {};
    std::vector<std::pair<float, int>> columns;
    for (const auto& child : strip->children()) {
        if (auto* label = dynamic_cast<const Label*>(child.get())) {
            columns.emplace_back(label->position().x, std::stoi(label->string()));
        }
    }
    std::sort(columns.begin(), columns.end());
    Counts counts;
    for (const auto& column : columns) counts.push_back(column.second);
    return counts;
}

// What the strip should show for these hands.
Counts countsOf(const std::vector<int>& a, const std::vector<int>& b) {
    Counts counts(15, 0);
    for (const auto* hand : {&a, &b}) {
        for (const int code : *hand) ++counts[AIUtil::getPokeValue(code) - 3];
    }
    return counts;
}

int total(const Counts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Owned today: the counter button shows it at once, free of charge.
        game.store.setBool(keys::counterOwned, true);
        game.store.setDouble(keys::counterStamp, static_cast<double>(kSomeMorning - 3600));
        table = enterTable(game);
        ASSERT_NE(table, nullptr);
        holdComputers(*table);
        Node* bar = table->getChildByName(kBottomBarLayout);
        ASSERT_TRUE(game.tap(bar ? dynamic_cast<Button*>(bar->findDescendantByName(kCounterButton)) : nullptr));
        ASSERT_TRUE(table->jpqOn);
        EXPECT_EQ(UserData1::shared()->coin(), 200) << "an owned counter costs nothing";
    }
    // Deals a new round and makes seat the landlord at once.
    void dealWithLandlord(int seat) {
        table->startRound();
        holdComputers(*table);
        bottomless = countsOf(table->round().hand(1), table->round().hand(2));
        ASSERT_EQ(shownCounts(*table), bottomless) << "the deal refreshed the counter";
        seatBidding(*table, 0, seat);
        ComputerMove bid;
        bid.kind = ComputerMove::Kind::Bid;
        bid.bid = 3;
        table->session().makeMove(bid);
        holdComputers(*table);
    }
    Counts computerHands() const { return countsOf(table->round().hand(1), table->round().hand(2)); }

    GameHarness game{tableGame()};
    GameMain* table = nullptr;
    Counts bottomless;
};

TEST_F(CounterTest, AfterTheDealItCountsTheTwoComputerHandsOnly) {
    const Counts shown = shownCounts(*table);
    ASSERT_EQ(shown.size(), 15u) << "one number per rank, zeros included";
    EXPECT_EQ(shown, computerHands());
    EXPECT_EQ(total(shown), 34);
    for (int column = 0; column < 15; ++column) EXPECT_LE(shown[column], column < 13 ? 4 : 1) << "column " << column;
    Node* bar = table->getChildByName(kBottomBarLayout);
    ASSERT_TRUE(game.tap(dynamic_cast<Button*>(bar->findDescendantByName(kCounterButton))));
    EXPECT_EQ(table->getChildByTag(kCounterLayer)->getChildByTag(kCounterStrip)->childCount(), 15u)
        << "a second press changes nothing";
}

TEST_F(CounterTest, AComputerLandlordsBottomCardsAppearAtItsFirstPlay) {
    dealWithLandlord(1);
    EXPECT_EQ(table->round().hand(1).size(), 20u);
    EXPECT_EQ(shownCounts(*table), bottomless) << "not when they are dealt to the landlord";
    table->seatRound(table->round());
    game.runner.runWhile([&] { return table->round().seatToAct() == 1; }, 4);
    ASSERT_EQ(table->round().seatToAct(), 2);
    EXPECT_EQ(shownCounts(*table), computerHands()) << "the landlord's first play refreshes with its whole hand";
    EXPECT_EQ(total(shownCounts(*table)), 37 - static_cast<int>(table->round().person(1).playedCard.pokes.size()));

    // A pass leaves the counts; a play takes its cards off.
    holdComputers(*table);
    const Counts beforePass = shownCounts(*table);
    table->session().makeMove(ComputerMove{});
    holdComputers(*table);
    EXPECT_EQ(shownCounts(*table), beforePass);
}

TEST_F(CounterTest, TheHumansBottomCardsAreNeverCounted) {
    dealWithLandlord(0);
    EXPECT_EQ(shownCounts(*table), bottomless);
    // The human leads the lowest card; the counter refreshes with the computers' hands as they are.
    selectByTaps(game, {table->round().hand(0).back()});
    ASSERT_TRUE(game.tap(barButton(*table, kPlayButton)));
    EXPECT_EQ(shownCounts(*table), bottomless) << "the human's play changes no computer hand";
    game.runner.runWhile(
        [&] { return table->round().seatToAct() != 0 && table->gameState() == GameMain::STATE_PLAYING; }, 10);
    EXPECT_EQ(shownCounts(*table), computerHands()) << "after the computers' turns";
    EXPECT_LE(total(shownCounts(*table)), 34);
}

// The offer and the purchase's confirmation hold the paused table: taps beside them reach nothing beneath.
TEST(CounterOffer, HoldsTheTableUntilItIsClosedOrTheCounterBought) {
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    seatRound(*table, RoundDef::follow({"9 J K", "3 3", "4 4"}, 2, 2, "8"));
    Node* bar = table->getChildByName(kBottomBarLayout);
    Button* counter = bar ? dynamic_cast<Button*>(bar->findDescendantByName(kCounterButton)) : nullptr;
    auto tapsReachNothing = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(table->isPaused());
        const std::size_t children = table->childCount();
        tapCard(game, 2);
        ASSERT_TRUE(game.tap(barButton(*table, kHintButton)));
        ASSERT_TRUE(game.tap(counter));
        ASSERT_TRUE(game.tap(dynamic_cast<Button*>(bar->findDescendantByName(kShopButton))));
        EXPECT_EQ(raisedRanks(*table), "") << "neither the card nor the hint took the tap";
        EXPECT_EQ(table->childCount(), children) << "no second offer, no shop";
    };

    ASSERT_TRUE(game.tap(counter));
    game.runner.advance(1.2);
    ASSERT_NE(table->getChildByName(kCounterOffer), nullptr);
    tapsReachNothing("the offer");
    ASSERT_TRUE(
        game.tap(dynamic_cast<Button*>(table->getChildByName(kCounterOffer)->findDescendantByName("Button_1"))));
    EXPECT_FALSE(table->isPaused());
    EXPECT_EQ(table->getChildByName(kCounterOffer), nullptr);

    ASSERT_TRUE(game.tap(counter));
    game.runner.advance(1.2);
    ASSERT_TRUE(
        game.tap(dynamic_cast<Button*>(table->getChildByName(kCounterOffer)->findDescendantByName("Button_2"))));
    EXPECT_EQ(UserData1::shared()->coin(), 0) << "bought with exactly 200 coins";
    game.runner.advance(1.2);
    tapsReachNothing("the confirmation");
    game.runner.pressKey(KeyCode::Back);
    EXPECT_FALSE(table->isPaused());
    tapCard(game, 2);
    EXPECT_EQ(raisedRanks(*table), "9") << "the table takes taps again";
}

}  // namespace
}  // namespace tolvane::testing
