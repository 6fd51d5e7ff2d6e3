// The flights end on what they fly to, at the three window shapes the
// design size takes (1138 x 640, 1280 x 640, 1138 x 853.5): the crown on the
// landlord's avatar, each coin of a shower on the balance's coin icon, and
// the computer seats' gestures on the avatar sprites the crown lands on. And
// at the shapes of desktop monitors, from 1138 x 640 to 32:9, what a player
// needs lies uncovered: the felt fills the window, a full hand leaves the
// avatars and counts alone, and the top band's pieces lie apart.
#include <gtest/gtest.h>

#include <set>

#include "TableScenario.h"
#include "app/ShowAll.h"
#include "dialogs/CoinShower.h"
#include "dialogs/JPQLayer.h"
#include "plugins/AdNetworkByName.h"
#include "plugins/BannerStrip.h"
#include "widgets/Sprite.h"

using namespace tolvane::game;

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

namespace tolvane::testing {
namespace {

using namespace table_nodes;

bool covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

class Shapes : public ::testing::TestWithParam<Shape> {};

// At the shapes of desktop monitors from 4:3 to 32:9: the felt reaches the whole window, and with
// the human holding 20 cards as landlord, the bottom cards revealed and the counter on, nothing a
// player needs lies under something else.
TEST_P(Shapes, TheFeltFillsTheWindowAndNothingAPlayerNeedsIsCovered) {
    GameHarness game(tableGame(GetParam().width, GetParam().height));
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    seatRound(*table, RoundDef::lead({"3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q", "K K A", "A 2 2"}, 0));
    auto counter = JPQLayer::create();
    ASSERT_NE(counter, nullptr);
    const Node* strip = counter->getChildByTag(kCounterStrip);
    table->addChild(counter, 3, kCounterLayer);
    Node* bar = table->getChildByName(kBottomBarLayout);
    ASSERT_NE(bar, nullptr);
    const table_layout::View v = table_layout::currentView();
    const Rect window{static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.W - 2 * v.X),
                      static_cast<float>(v.H - 2 * v.Y)};
    EXPECT_TRUE(covers(worldBox(*table->children().front()), window)) << "the felt covers the window";

    std::vector<Rect> hand;
    for (const auto& card : table->getChildByTag(kHand)->children()) hand.push_back(worldBox(*card));
    ASSERT_EQ(hand.size(), 20u);
    auto onHand = [&](const Rect& r) {
        return std::any_of(hand.begin(), hand.end(), [&](const Rect& c) { return overlaps(c, r); });
    };
    for (const int seat : {1, 2}) {
        const Node* avatar = table->avatarOf(seat);
        ASSERT_NE(avatar, nullptr);
        EXPECT_FALSE(onHand(worldBox(*avatar))) << "seat " << seat << "'s avatar beside a full hand";
        const Node* count =
            table->getChildByName(kSeatsLayout)->getChildByName(seat == 1 ? kSeat1CardCount : kSeat2CardCount);
        EXPECT_FALSE(onHand(worldBox(*count))) << "seat " << seat << "'s card count";
    }
    const Rect score = worldBox(*table->getChildByTag(kScoreLabel));
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(overlaps(worldBox(*table->getChildByTag(kBottomCard + k)), score)) << "bottom card " << k;
    }
    const Rect counterButton = worldBox(*bar->getChildByName(kCounterButton));
    EXPECT_FALSE(overlaps(worldBox(*strip), counterButton)) << "the counter leaves its own button";
    EXPECT_FALSE(onHand(counterButton));
}

// The top band at its most crowded: the bottom cards revealed, the counter on, the free-coin button at
// the top of its pulse, and the two computer seats each showing a long combination below the band.
// Each piece's drawn rectangle keeps clear of every other (the status board's time and battery lie on
// its plaque, as the score labels lie on the score board's).
TEST_P(Shapes, TheTopBandsPiecesLieApart) {
    GameHarness game(tableGame(GetParam().width, GetParam().height));
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    const auto codes = codesOf(
        {"3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q", "K", "A", "5 6 7 8 9 10 J Q K A", "3 4 5 6 7 8 9 10 J Q K A"});
    game::Round::State s = stateOf(*table);
    s.phase = game::Phase::Playing;
    s.landlordDecided = true;
    s.landlord = 0;
    for (int seat = 0; seat < 3; ++seat) s.hands[seat] = codes[seat];
    s.played = {std::vector<int>{}, codes[3], codes[4]};
    s.trickOwner = 2;
    s.turnCount = 2;
    s.seatToAct = 0;
    table->seatRound(game::Round::fromState(s));
    holdComputers(*table);
    auto counter = JPQLayer::create();
    ASSERT_NE(counter, nullptr);
    table->addChild(counter, 3, kCounterLayer);
    // The banner as the table asks for it (the services' facade loads it once per process, for the first test).
    adNetworkByName().load("home");
    adNetworkByName().show("home");
    game.runner.advance(1);

    const BannerStrip* tips = nullptr;
    for (const auto& child : Director::shared().runningScene()->children()) {
        if (auto* strip = dynamic_cast<const BannerStrip*>(child.get())) tips = strip;
    }
    ASSERT_NE(tips, nullptr) << "the table shows the banner";
    Node* status = table->getChildByName(kStatusLayout);
    ASSERT_NE(status, nullptr);
    const Rect scoreCorner = worldBox(*table->getChildByName(kScoreBoard));
    const Rect statusCorner = worldBox(*table->getChildByName(kStatusBoard));
    const auto plaqueOf = [](const Rect& corner) {
        const float plaque = static_cast<float>(table_layout::kCornerPlaqueHeight);
        return Rect{corner.x, corner.y + corner.height - plaque, corner.width, plaque};
    };
    const Rect freeCoin = worldBox(*status->getChildByName(kFreeCoinButton));
    const float grow = static_cast<float>(table_layout::kFreeCoinPulse - 1) / 2;
    const Rect freeCoinPulsing{freeCoin.x - freeCoin.width * grow, freeCoin.y - freeCoin.height * grow,
                               freeCoin.width * (1 + 2 * grow), freeCoin.height * (1 + 2 * grow)};

    struct Piece {
        std::string what;
        Rect box;
    };
    std::vector<Piece> band = {{"the tips bar", tips->boundingBox()},
                               {"the score board", plaqueOf(scoreCorner)},
                               {"the status board", plaqueOf(statusCorner)},
                               {"the free-coin button", freeCoinPulsing},
                               {"the counter strip", worldBox(*counter->getChildByTag(kCounterStrip))}};
    for (int k = 0; k < 3; ++k) {
        band.push_back({"bottom card " + std::to_string(k), worldBox(*table->getChildByTag(kBottomCard + k))});
    }
    for (std::size_t i = 0; i < band.size(); ++i) {
        for (std::size_t j = i + 1; j < band.size(); ++j) {
            // The fanned bottom cards lie over one another on purpose.
            if (band[i].what.rfind("bottom", 0) == 0 && band[j].what.rfind("bottom", 0) == 0) continue;
            EXPECT_FALSE(overlaps(band[i].box, band[j].box)) << band[i].what << " and " << band[j].what;
        }
        for (const int seat : {1, 2}) {
            for (const auto& card : table->getChildByTag(kPlayedCards + seat)->children()) {
                EXPECT_FALSE(overlaps(band[i].box, worldBox(*card)))
                    << band[i].what << " and seat " << seat << "'s cards";
            }
        }
    }
    for (const char* part : {kTimeText, kBatteryText, kBatteryBar}) {
        EXPECT_TRUE(covers(plaqueOf(statusCorner), worldBox(*status->getChildByName(part)))) << part;
    }
    for (const int tag : {kScoreLabel, kMultipleLabel}) {
        EXPECT_TRUE(covers(plaqueOf(scoreCorner), worldBox(*table->getChildByTag(tag)))) << "label " << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Monitors, Shapes,
                         ::testing::Values(Shape{1138, 640}, Shape{1024, 768}, Shape{2560, 1080}, Shape{3440, 1440},
                                           Shape{5120, 1440}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace tolvane::testing
