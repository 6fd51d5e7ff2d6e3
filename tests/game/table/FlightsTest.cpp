// The flights end on what they fly to, at the three window shapes the
// design size takes (1138 x 640, 1280 x 640, 1138 x 853.5): the crown on the
// landlord's avatar, each coin of a shower on the balance's coin icon, and
// the computer seats' gestures on the avatar sprites the crown lands on.
#include <gtest/gtest.h>

#include <set>

#include "TableScenario.h"
#include "app/ShowAll.h"
#include "dialogs/CoinShower.h"
#include "widgets/Sprite.h"

namespace tolvane::testing {
namespace {

using namespace table_nodes;

struct Shape {
    int width, height;
};

class Flights : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        table = enterTable(game);
        ASSERT_NE(table, nullptr);
        holdComputers(*table);
    }
    // The world rectangle a node covers.
    static Rect worldBox(const Node& node) {
        const Size size = node.contentSize();
        const Vec2 a = node.convertToWorldSpace({0, 0}), b = node.convertToWorldSpace({size.width, size.height});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The sprite the seat's avatar is drawn in.
    Node* avatar(int seat) const {
        if (seat != 0) return table->avatarOf(seat);
        Node* seats = table->getChildByName(kSeatsLayout);
        return seats ? seats->getChildByName("Seat_0_Avatar") : nullptr;
    }
    GameHarness game{tableGame(GetParam().width, GetParam().height)};
    GameMain* table = nullptr;
};

TEST_P(Flights, TheCrownLandsOnTheLandlordsAvatarAndTheCoinsOnTheBalance) {
    const Size design = designResolutionFor(GetParam().width, GetParam().height);
    ASSERT_EQ(table_layout::currentView().W, design.width);
    ASSERT_EQ(table_layout::currentView().H, design.height);
    for (int seat = 0; seat < 3; ++seat) {
        table->removeChildByName(kCrown);
        table->startRound();
        holdComputers(*table);
        table->setDZ(seat);
        holdComputers(*table);
        Node* crown = table->getChildByName(kCrown);
        ASSERT_NE(crown, nullptr);
        game.runner.advance(2.0);
        Node* face = avatar(seat);
        ASSERT_NE(face, nullptr) << "seat " << seat;
        const Vec2 landed = table->convertToWorldSpace(crown->position());
        EXPECT_TRUE(worldBox(*face).contains(landed))
            << "seat " << seat << ": the crown at (" << landed.x << ", " << landed.y << ")";
        if (seat != 0) {
            // The seat's gestures play on that same sprite.
            table->playAvatar(seat, "JY");
            EXPECT_EQ(face->numberOfRunningActions(), 1u) << "seat " << seat;
        }
    }

    // Every coin of a shower.
    Node* bar = table->getChildByName(kBottomBarLayout);
    Node* icon = bar ? bar->getChildByName(kBalanceCoin) : nullptr;
    ASSERT_NE(icon, nullptr);
    std::set<Node*> before;
    for (const auto& child : table->children()) before.insert(child.get());
    UserData1::shared()->addCoin(100, CoinSource::Reward);  // a reward: the table shows its coins flying
    // Held here, each coin keeps the place where it was taken off the shower on landing (the shower
    // sits at the table's origin, so its space is the table's).
    std::vector<std::shared_ptr<Node>> coins;
    for (const auto& child : table->children()) {
        if (before.count(child.get()) || !dynamic_cast<CoinShower*>(child.get())) continue;
        for (const auto& coin : child->children()) {
            if (dynamic_cast<Sprite*>(coin.get())) coins.push_back(coin);
        }
    }
    ASSERT_EQ(coins.size(), 5u);
    game.runner.advance(2);
    const Rect box = worldBox(*icon);
    for (const auto& coin : coins) {
        EXPECT_EQ(coin->parent(), nullptr) << "landed and gone";
        const Vec2 landed = table->convertToWorldSpace(coin->position());
        EXPECT_TRUE(box.contains(landed)) << "a coin landed at (" << landed.x << ", " << landed.y << ")";
    }
    EXPECT_EQ(UserData1::shared()->coin(), 300);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Flights, ::testing::Values(Shape{1138, 640}, Shape{1280, 640}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace tolvane::testing
