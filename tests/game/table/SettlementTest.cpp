// The end of a round: the multiplier after a bomb and a rocket, spring and
// anti-spring, the result dialog's texts, the won coins landing with the
// fifth coin, and a balance that neither wraps nor loses won coins however
// fast the player moves on and whatever else lands meanwhile.
#include <gtest/gtest.h>
#include <functional>

#include <algorithm>
#include <functional>
#include <limits>

#include "AIUtil.h"
#include "TableScenario.h"
#include "plugins/LocalLeaderboard.h"
#include "scene/Director.h"
#include "start/GameWellcome1.h"
#include "ui/ShownScreens.h"
#include "ui/StringUtil.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;
constexpr int kMaxCoins = std::numeric_limits<int>::max();

class SettlementTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = enterTable(game);
        ASSERT_NE(table, nullptr);
        holdComputers(*table);
    }
    // Plays the human's cards of these ranks with the mouse.
    void play(const std::string& ranks) {
        std::vector<int> codes;
        std::vector<int> hand = table->round().hand(0);
        for (const int wanted : rulestest::cards(ranks)) {
            // The first card in the hand of that rank.
            const auto it = std::find_if(hand.begin(), hand.end(), [&](int code) {
                return AIUtil::getPokeValue(code) == AIUtil::getPokeValue(wanted);
            });
            ASSERT_NE(it, hand.end()) << ranks;
            codes.push_back(*it);
            hand.erase(it);
        }
        selectByTaps(game, codes);
        ASSERT_TRUE(game.tap(barButton(*table, kPlayButton))) << ranks;
    }
    std::string multipleLabel() const {
        auto* label = dynamic_cast<Label*>(table->getChildByTag(kMultipleLabel));
        return label ? label->string() : "<none>";
    }
    // Settles a round whose human's points are `change` (the human the landlord when landlordWon and
    // change agree): the coins are stored and the result dialog opens, as at the end of a round.
    DialogSucceed* openResult(bool landlordWon, int baseScore, int multiple, int change) {
        game::Settlement settlement;
        settlement.landlordWon = landlordWon;
        settlement.landlord = (change > 0) == landlordWon ? 0 : 1;
        settlement.winner = landlordWon ? settlement.landlord : 2;
        settlement.score = baseScore;
        settlement.multiple = multiple;
        settlement.points = {change, -change / 2, -change / 2};
        endRound(*table, settlement);
        return shownScreen<DialogSucceed>();
    }
    Node* resultLayout() const {
        DialogSucceed* dialog = shownScreen<DialogSucceed>();
        if (!dialog) return nullptr;
        Node* won = dialog->getChildByName("GameSuccess");
        return won ? won : dialog->getChildByName("GameOver");
    }
    // The balance as stored, and as the table's bottom bar shows it.
    int coins() const { return UserData1::shared()->coin(); }
    int shown() const { return std::stoi(textOf(table->getChildByName(kBottomBarLayout), kBalanceLabel)); }

    GameHarness game{tableGame()};
    GameMain* table = nullptr;
};

TEST_F(SettlementTest, ABombAndARocketDoubleTwiceAndASpringOnceMore) {
    // The farmers hold 17 cards each and nothing that beats a bomb or the rocket.
    RoundDef round = RoundDef::lead(
        {"5 5 5 5 SJ BJ 9", "3 3 3 4 4 4 6 6 6 7 7 7 8 8 8 10 10", "3 4 6 7 8 10 10 J J J Q Q Q K K K A"}, 0);
    round.score = 3;
    seatRound(*table, round);
    const std::string times = StringUtil::getString("main_multiple");

    play("5 5 5 5");
    EXPECT_EQ(table->round().multiple(), 2);
    EXPECT_EQ(multipleLabel(), times + "2");
    game.runner.runWhile([&] { return table->round().seatToAct() != 0; }, 10);
    ASSERT_EQ(table->round().trick(), nullptr) << "both farmers passed on the bomb";

    play("SJ BJ");
    EXPECT_EQ(table->round().multiple(), 4);
    EXPECT_EQ(multipleLabel(), times + "4");
    game.runner.runWhile([&] { return table->round().seatToAct() != 0; }, 10);

    JournalCapture journal;
    game.runner.audio().clearCalls();
    play("9");
    EXPECT_EQ(table->gameState(), GameMain::STATE_OVER);
    EXPECT_EQ(table->round().multiple(), 8) << "the farmers never played: spring";
    // Announced at once, over the dialog's opening: the winner's voice, the banner and the doubled multiple.
    const auto effects = game.runner.audio().namesOf(AudioCall::Kind::PlayEffect);
    EXPECT_TRUE(std::count(effects.begin(), effects.end(), "sound/card/card_spring_M.mp3") == 1)
        << "the human landlord's male voice";
    EXPECT_EQ(multipleLabel(), times + "8");
    EXPECT_TRUE(std::any_of(table->children().begin(), table->children().end(), [](const auto& child) {
        return child->localZOrder() > kDialogZ && child->numberOfRunningActions() > 0;
    })) << "the banner plays above the dialog";
    EXPECT_EQ(textOf(resultLayout(), "Text_5"), "底分: 3");
    EXPECT_EQ(textOf(resultLayout(), "Text_5_0"), "倍数: x8");
    EXPECT_EQ(textOf(resultLayout(), "Text_5_1_0"), "+240") << "t = 3 x 8 = 24, the landlord wins 2t = 48 points";
    EXPECT_EQ(textOf(resultLayout(), "PointsToCoins"), "48 分 × 5 = 240 金币");
    for (const auto& line : journal.lines()) {
        if (line["event"] != "over") continue;
        EXPECT_EQ(line["points"], nlohmann::json::array({48, -24, -24}));
        EXPECT_EQ(line["spring"], true);
    }
}

struct EndCase {
    const char* what;
    int landlord;
    const char* farmerHand;  // the other farmer than the human (or seat 1 when the human is landlord)
    int landlordPlays;
    int multiple;  // after the round's end
    int humanPoints;
};

const EndCase kEnds[] = {
    {"the landlord goes out with both farmers untouched: spring", 0, "3 3 3 4 4 4 6 6 6 7 7 7 8 8 8 10 10", 3, 2, 8},
    {"a farmer who played one card prevents the spring", 0, "3 3 3 4 4 4 6 6 6 7 7 7 8 8 8 10", 3, 1, 4},
    {"the landlord led once and never again: anti-spring", 1, "A A", 1, 2, 4},
    {"the landlord played twice: no anti-spring", 1, "A A", 2, 1, 2},
};

TEST_F(SettlementTest, SpringAndAntiSpringDoubleTheMultiplierOnce) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.what);
        // The human goes out with a lone 9 at a 2-point round with the multiplier at 1.
        std::array<std::string, 3> hands{"9", "3 3 3 4 4 4 6 6 6 7 7 7 8 8 8 10 10",
                                         "3 4 6 7 8 10 10 J J J Q Q Q K K K A"};
        hands[c.landlord == 0 ? 1 : 3 - c.landlord] = c.farmerHand;
        RoundDef round = RoundDef::lead(hands, c.landlord);
        round.score = 2;
        round.landlordPlays = c.landlordPlays;
        seatRound(*table, round);
        play("9");
        ASSERT_EQ(table->gameState(), GameMain::STATE_OVER);
        EXPECT_EQ(table->round().multiple(), c.multiple);
        const std::string coinsText = (c.humanPoints > 0 ? "+" : "") + std::to_string(5 * c.humanPoints);
        EXPECT_EQ(textOf(resultLayout(), "Text_5_1_0"), coinsText);
        shownScreen<DialogSucceed>()->removeFromParent();
    }
}

struct ResultCase {
    const char* what;
    bool landlordWon;
    int change;
    const char* layout;
    const char* role;
    const char* coinsText;
    const char* pointsToCoins;  // how the points became the coins
    const char* sound;
};

const ResultCase kResults[] = {
    {"the landlord wins", true, 12, "GameSuccess", "地主: x2", "+60", "12 分 × 5 = 60 金币", "successound"},
    {"a farmer wins", false, 6, "GameSuccess", "农民: x1", "+30", "6 分 × 5 = 30 金币", "successound"},
    {"the landlord loses", false, -12, "GameOver", "地主：x2", "-60", "-12 分 × 5 = -60 金币", "failsound"},
    {"a farmer loses", true, -6, "GameOver", "农民：x1", "-30", "-6 分 × 5 = -30 金币", "failsound"},
    {"no change is shown as a loss", true, 0, "GameOver", "农民：x1", "0", "0 分 × 5 = 0 金币", "failsound"},
};

TEST_F(SettlementTest, TheResultDialogTellsTheOutcomeTheRoleAndTheCoins) {
    for (const ResultCase& c : kResults) {
        SCOPED_TRACE(c.what);
        game.runner.audio().clearCalls();
        ASSERT_NE(openResult(c.landlordWon, 3, 2, c.change), nullptr);
        const bool won = std::string(c.layout) == "GameSuccess";
        Node* layout = resultLayout();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->name(), c.layout);
        EXPECT_EQ(textOf(layout, won ? "Text_5" : "Text_1"), "底分: 3");
        EXPECT_EQ(textOf(layout, won ? "Text_5_0" : "Text_1_0"), "倍数: x2");
        EXPECT_EQ(textOf(layout, won ? "Text_5_1" : "Text_1_1"), c.role);
        EXPECT_EQ(textOf(layout, won ? "Text_5_1_0" : "Text_1_1_0"), c.coinsText);
        EXPECT_EQ(textOf(layout, "PointsToCoins"), c.pointsToCoins);
        const auto effects = game.runner.audio().namesOf(AudioCall::Kind::PlayEffect);
        EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), [&](const std::string& f) {
            return f.find(c.sound) != f.npos;
        })) << c.sound;
        shownScreen<DialogSucceed>()->removeFromParent();
    }
}

// What the rules variants did stands beside the table's own lines; a round by the table's own rules shows nothing.
TEST_F(SettlementTest, TheResultDialogNamesTheDoublingsAndTheShownHand) {
    struct Case {
        const char* what;
        bool doubling, shown;
        std::array<int, 3> factors;
        const char* line;
    };
    const Case rows[] = {
        {"the table's own rules", false, false, {1, 1, 1}, ""},
        {"the human doubled, the landlord did not", true, false, {2, 1, 1}, "加倍: 自己 x2 · 地主 x1"},
        {"doubling and a shown hand", true, true, {1, 2, 1}, "加倍: 自己 x1 · 地主 x2 · 明牌 x2"},
        {"a shown hand alone", false, true, {1, 1, 1}, "明牌 x2"},
    };
    for (const Case& c : rows) {
        game::Settlement settlement;
        settlement.landlord = 1;
        settlement.winner = 1;
        settlement.landlordWon = true;
        settlement.score = 3;
        settlement.multiple = 2;
        settlement.doubling = c.doubling;
        settlement.shown = c.shown;
        settlement.factors = c.factors;
        settlement.points = {-6, 12, -6};
        endRound(*table, settlement);
        EXPECT_EQ(textOf(resultLayout(), "RulesFactors"), c.line) << c.what;
        shownScreen<DialogSucceed>()->removeFromParent();
    }
}

TEST_F(SettlementTest, AWinIsStoredAtOnceAndShownWithTheFifthCoinALossAtOnce) {
    ASSERT_NE(openResult(true, 3, 2, -6), nullptr);
    EXPECT_EQ(coins(), 170) << "a loss is paid as the dialog opens";
    EXPECT_EQ(shown(), 170);
    shownScreen<DialogSucceed>()->removeFromParent();

    game.runner.audio().clearCalls();
    ASSERT_NE(openResult(true, 3, 2, 12), nullptr);
    EXPECT_EQ(coins(), 230) << "a win is stored as the round ends";
    EXPECT_EQ(game.store.getInt(keys::coinCount), 230);
    game.runner.advance(3.75);
    EXPECT_EQ(shown(), 170) << "the won coins are still in the air";
    game.runner.advance(0.1);
    EXPECT_EQ(shown(), 230) << "the fifth coin has landed, about 3.8 s after the dialog opened";
    const auto effects = game.runner.audio().namesOf(AudioCall::Kind::PlayEffect);
    EXPECT_EQ(std::count_if(effects.begin(), effects.end(),
                            [](const std::string& f) { return f.find("goldDown") != f.npos; }),
              1);
    ASSERT_FALSE(LocalLeaderboard::entries(game.store).empty());
    EXPECT_EQ(LocalLeaderboard::entries(game.store).front().score, 230) << "the new balance went to the leaderboard";
}

TEST_F(SettlementTest, TheFirstInterstitialOfAResultClosesWithOneTap) {
    // The day's third result and the first one counted: the pacing asks for the due card and for
    // the first-ever one at once, and the player still sees a single card.
    game.store.setBool(keys::resultToday, true);
    game.store.setDouble(keys::resultStamp, static_cast<double>(kSomeMorning));
    game.store.setInt(keys::resultsToday, 2);
    ASSERT_NE(openResult(true, 3, 2, -6), nullptr);
    game.runner.advance(2.1);
    ASSERT_EQ(game.store.getInt(keys::adCount), 1);
    const Presentation card = currentPresentation();
    ASSERT_EQ(card.kind, Presentation::Kind::Interstitial);
    ASSERT_TRUE(game.tap(card.close));
    EXPECT_EQ(currentPresentation().kind, Presentation::Kind::None);
}

// However fast the player moves on, and whatever else lands meanwhile, the coins are stored once, at
// once, and the label ends the same. (While a shower flies its shield takes the taps, so continue is
// pressed around the showers.)
struct PaceCase {
    const char* what;
    double rewardAtSec;  // a 100-coin reward on the table from this second after the dialog opens; < 0 none
    double leaveAtSec;   // continue pressed at this second
};

const PaceCase kPaces[] = {
    {"continue at once", -1, 0.1},
    {"continue just before the coins fly", -1, 2.4},
    {"continue after they landed", -1, 4.5},
    {"a reward lands before the won coins", 0.5, 4.5},
    {"a reward lands after the won coins", 3.0, 5.0},
    {"a reward on the next round", 3.0, 2.4},
};

TEST_F(SettlementTest, WonCoinsAreNeverLost) {
    for (const PaceCase& c : kPaces) {
        SCOPED_TRACE(c.what);
        // The round is over: nothing runs on the table but the dialog and the showers.
        holdComputers(*table);
        table->unschedule("updateClock");
        seatOver(*table);
        UserData1::shared()->setCoin(200);
        ASSERT_NE(openResult(true, 3, 2, 12), nullptr);
        // What the ads step shows 2 s after the dialog opens (an interstitial holds the game) is closed at once.
        double at = 0;
        auto runTo = [&](double sec) {
            constexpr double kAdsStepSec = 2.05;
            if (at < kAdsStepSec && sec > kAdsStepSec) {
                game.runner.advance(kAdsStepSec - at);
                dismissPresentations();
                at = kAdsStepSec;
            }
            game.runner.advance(sec - at);
            at = sec;
        };
        const bool rewardFirst = c.rewardAtSec >= 0 && c.rewardAtSec < c.leaveAtSec;
        if (rewardFirst) {
            runTo(c.rewardAtSec);
            UserData1::shared()->addCoin(100, CoinSource::Reward);
        }
        runTo(c.leaveAtSec);
        dismissPresentations();
        EXPECT_EQ(coins(), 260 + (rewardFirst ? 100 : 0)) << "stored as they were won";
        const bool landed = c.leaveAtSec > 3.8;
        EXPECT_EQ(shown(), 200 + (landed ? 60 : 0) + (rewardFirst && c.rewardAtSec + 1.3 < c.leaveAtSec ? 100 : 0));
        ASSERT_TRUE(game.tap(dynamic_cast<Button*>(resultLayout()->findDescendantByName("Button_1_0"))));
        EXPECT_EQ(shownScreen<DialogSucceed>(), nullptr) << "continue dealt the next round";
        EXPECT_GE(shown(), 260) << "continue shows the won coins at once";
        if (c.rewardAtSec > c.leaveAtSec) {
            runTo(c.rewardAtSec);
            UserData1::shared()->addCoin(100, CoinSource::Reward);
        }
        runTo(at + 5);
        EXPECT_EQ(coins(), 200 + 60 + (c.rewardAtSec >= 0 ? 100 : 0));
        EXPECT_EQ(shown(), coins());
    }
}

TEST_F(SettlementTest, CoinsInTheAirAreKeptWhenTheTableGoes) {
    ASSERT_NE(openResult(true, 3, 2, 12), nullptr);
    game.runner.advance(1.0);
    ASSERT_TRUE(game.tap(dynamic_cast<Button*>(resultLayout()->findDescendantByName("Button_1"))));  // back
    UserData1::shared()->addCoin(100, CoinSource::Reward);  // a video reward arriving as the player leaves
    EXPECT_EQ(game.store.getInt(keys::coinCount), 360) << "stored before any coin flies";
    game.runner.runWhile([] { return shownScreen<GameMain>() != nullptr; }, 1.2);
    ASSERT_EQ(shownScreen<GameMain>(), nullptr) << "the start screen replaced the table before the coins landed";
    EXPECT_EQ(coins(), 200 + 60 + 100);
    game.runner.advance(3);
    EXPECT_EQ(coins(), 360) << "and only once";
    EXPECT_EQ(UserData1::shared()->shownCoin(), 360) << "nothing is held back once the showers are gone";
}

struct SumCase {
    const char* what;
    int balance;
    bool landlordWon;
    int change;  // the human's points
    int after;   // the balance once everything landed
};

const SumCase kSums[] = {
    {"a win near the largest balance stops there", kMaxCoins - 10, true, 12, kMaxCoins},
    {"a win of the most points", 1000, true, kMaxCoins, kMaxCoins},
    {"a loss larger than the balance ends at 0", 100, true, -96, 0},
    {"a loss of the most points ends at 0", 100, true, std::numeric_limits<int>::min() + 1, 0},
};

TEST_F(SettlementTest, CoinSumsSaturateInsteadOfWrapping) {
    for (const SumCase& c : kSums) {
        SCOPED_TRACE(c.what);
        UserData1::shared()->setCoin(c.balance);
        ASSERT_NE(openResult(c.landlordWon, 3, 2, c.change), nullptr);
        game.runner.advance(5);
        EXPECT_EQ(coins(), c.after);
        EXPECT_EQ(textOf(table->getChildByName(kBottomBarLayout), kBalanceLabel), std::to_string(c.after));
        if (c.change > 0) {
            const auto board = LocalLeaderboard::entries(game.store);
            EXPECT_TRUE(std::any_of(board.begin(), board.end(), [&](const LeaderboardEntry& e) {
                return e.score == c.after;
            })) << "the leaderboard got the saturated balance";
        }
        dismissPresentations();
        shownScreen<DialogSucceed>()->removeFromParent();
    }
}

TEST(CoinOperations, KeepTheBalanceBetweenZeroAndTheLargestInt) {
    GameHarness game(tableGame());
    ASSERT_NE(enterTable(game), nullptr);
    const auto add = [](UserData1& coins, int amount) { coins.addCoin(amount, CoinSource::Round); };
    const auto take = [](UserData1& coins, int amount) { coins.cloCoin(amount, CoinSource::Round); };
    const auto set = [](UserData1& coins, int amount) { coins.setCoin(amount, CoinSource::Round); };
    struct Row {
        int start;
        std::function<void(UserData1&, int)> op;
        int amount;
        int after;
    };
    for (const Row& row : {Row{kMaxCoins - 50, add, 100, kMaxCoins}, Row{kMaxCoins, add, kMaxCoins, kMaxCoins},
                           Row{200, add, -500, 0}, Row{200, take, 500, 0}, Row{200, set, -5, 0}}) {
        UserData1::shared()->setCoin(row.start);
        // (A reward would arrive as a coin shower; the label is checked on a plain change.)
        row.op(*UserData1::shared(), row.amount);
        EXPECT_EQ(UserData1::shared()->coin(), row.after) << row.start << " and " << row.amount;
        EXPECT_EQ(game.store.getInt(keys::coinCount), row.after);
        EXPECT_EQ(textOf(game.table()->getChildByName(kBottomBarLayout), kBalanceLabel), std::to_string(row.after));
    }
}

}  // namespace
}  // namespace tolvane::testing
