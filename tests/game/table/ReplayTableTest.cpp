// The replay at the table: a round played at the live table and replayed
// from what the profile kept shows, after every move, what the live table
// showed after it (hands, combinations, labels, bottom cards, score and
// multiple, crown and card counts, compared node by node, the replay's open
// opponents aside); the result dialog's 回放本局 opens it over the table,
// which waits beneath, and leaving returns to the dialog with nothing paid or
// kept; the controls and keys play, pause, step, seek and change the speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "Review.h"
#include "TableScenario.h"
#include "dialogs/RecordsPage.h"
#include "plugins/LeaderboardOverlay.h"
#include "profile/KeptRounds.h"
#include "start/GameWellcome1.h"
#include "table/GameMain.h"
#include "widgets/LayoutLoader.h"
#include "widgets/Slider.h"
#include "widgets/Sprite.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;

// What a node of the table shows, for the comparison: its frame or text, and where it stands.
std::string shown(const Node& node) {
    std::string text;
    if (const auto* label = dynamic_cast<const Label*>(&node)) text = "text " + label->string();
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        const SpriteFrame frame = sprite->spriteFrame();
        text = frame.isValid() ? "frame " + std::to_string(static_cast<int>(frame.rect.x)) + "," +
                                     std::to_string(static_cast<int>(frame.rect.y)) + " of " +
                                     std::to_string(frame.texture->width())
                               : "no frame";
    }
    const Vec2 at = node.convertToWorldSpace({0, 0});
    return text + " at " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
}

void describe(const Node& node, const std::string& path, std::vector<std::string>& out) {
    if (!node.isVisible()) return;
    out.push_back(path + ": " + shown(node));
    for (const auto& child : node.children()) describe(*child, path + "/", out);
}

// The table's own nodes that tell the round: the human's hand, every seat's combination and label, the
// bottom cards, score and multiple, the crown and the computer seats' card counts. The computer seats' hand
// nodes are left out: a replay shows them face up.
std::vector<std::string> whatTheTableShows(const GameMain& table) {
    std::vector<std::string> out;
    for (const int tag : {kHand, kPlayedCards, kPlayedCards + 1, kPlayedCards + 2, kPassLabel, kPassLabel + 1,
                          kPassLabel + 2, kBottomCard, kBottomCard + 1, kBottomCard + 2, kScoreLabel, kMultipleLabel}) {
        if (const Node* node = table.getChildByTag(tag)) describe(*node, "#" + std::to_string(tag), out);
    }
    if (const Node* crown = table.getChildByName(kCrown)) out.push_back("crown " + shown(*crown));
    if (const Node* seats = table.getChildByName(kSeatsLayout)) {
        for (const char* count : {kSeat1CardCount, kSeat2CardCount}) {
            if (const Node* badge = seats->getChildByName(count)) describe(*badge, count, out);
        }
    }
    return out;
}

constexpr double kSettleSec = 1.5;  // after a move: its flights are over, its labels up, the next move not yet made

// What table shows kSettleSec after each of its moves, until the round is over.
std::vector<std::vector<std::string>> shownAfterEachMove(GameHarness& game, GameMain& table) {
    std::vector<std::vector<std::string>> shown;
    std::size_t moves = 0;
    while (!table.round().isOver()) {
        game.runner.runWhile([&] { return table.session().record().moves().size() == moves; }, 60);
        moves = table.session().record().moves().size();
        game.runner.advance(kSettleSec);
        shown.push_back(whatTheTableShows(table));
    }
    return shown;
}

GameMain* replayOver(Scene& scene) {
    for (const auto& child : scene.children()) {
        if (auto* table = dynamic_cast<GameMain*>(child.get()); table && table->isReplay()) return table;
    }
    return nullptr;
}

TEST(ReplayTable, AfterEveryMoveTheReplayShowsWhatTheLiveTableShowed) {
    GameDef def = tableGame();
    def.skipIdleFrames = false;
    GameHarness game(def);
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    // The human's clock plays its seat: every move comes at least 3 s after the one before, as in a replay.
    const std::vector<std::vector<std::string>> live = shownAfterEachMove(game, *table);
    ASSERT_GT(live.size(), 20u);
    RecordProperty("moves compared", static_cast<int>(live.size()));
    const std::vector<kept_rounds::KeptRound> kept = kept_rounds::read(game.store);
    ASSERT_EQ(kept.size(), 1u);

    ASSERT_TRUE(GameMain::openReplay(*table, kept.front().round));
    game.runner.step();
    GameMain* replay = replayOver(*Director::shared().runningScene());
    ASSERT_NE(replay, nullptr);
    const std::vector<std::vector<std::string>> replayed = shownAfterEachMove(game, *replay);
    ASSERT_EQ(replayed.size(), live.size());
    for (std::size_t move = 0; move < live.size(); ++move)
        EXPECT_EQ(replayed[move], live[move]) << "after move " << move + 1;
}

TEST(ReplayTable, TheResultDialogsReplayOpensOverTheTableAndLeavingReturnsToIt) {
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    game.runner.runWhile([&] { return !table->resultDialog(); }, 600);
    ASSERT_NE(table->resultDialog(), nullptr);
    game.runner.advance(6);  // a win's coins have landed and their shield is gone
    dismissPresentations();  // the first result's review prompt
    const int balance = UserData1::shared()->coin();
    const std::size_t keptBefore = kept_rounds::read(game.store).size();

    Node* replayButton = table->resultDialog()->findDescendantByName(DialogSucceed::kReplayButton);
    ASSERT_TRUE(game.tap(dynamic_cast<Button*>(replayButton)));

    game.runner.step();
    GameMain* replay = replayOver(*Director::shared().runningScene());
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(table->isPaused()) << "the table waits beneath";
    EXPECT_TRUE(replay->isReplayPlaying());

    // The keys: Space pauses, the arrows step, End and Home go to the ends; the speed button cycles.
    game.runner.pressKey(KeyCode::Space);
    EXPECT_FALSE(replay->isReplayPlaying());
    const int paused = replay->session().replayPosition();
    game.runner.advance(10);
    EXPECT_EQ(replay->session().replayPosition(), paused) << "nothing moves while paused";
    game.runner.pressKey(KeyCode::Right);
    game.runner.pressKey(KeyCode::Right);
    EXPECT_EQ(replay->session().replayPosition(), paused + 2);
    game.runner.pressKey(KeyCode::Left);
    EXPECT_EQ(replay->session().replayPosition(), paused + 1);
    game.runner.pressKey(KeyCode::End);
    EXPECT_TRUE(replay->round().isOver());
    EXPECT_TRUE(replay->isReplayFinished());
    game.runner.pressKey(KeyCode::Home);
    EXPECT_EQ(replay->session().replayPosition(), 0);
    replay->setReplaySpeed(4);
    game.runner.pressKey(KeyCode::Space);
    EXPECT_TRUE(replay->isReplayPlaying());
    game.runner.advance(3);
    EXPECT_EQ(replay->session().replayPosition(), 4) << "four moves in 3 s at four times the speed";
    const auto* seek = dynamic_cast<const Slider*>(replay->findDescendantByName("ReplaySeek"));
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(seek->percent(), 4 * 100 / replay->session().replayLength());

    // Escape leaves, once, and the table runs on under its dialog, the round paid once and kept once.
    game.runner.pressKey(KeyCode::Back);
    game.runner.step();
    EXPECT_EQ(replayOver(*Director::shared().runningScene()), nullptr);
    EXPECT_FALSE(table->isPaused());
    EXPECT_NE(table->resultDialog(), nullptr);
    EXPECT_EQ(UserData1::shared()->coin(), balance);
    EXPECT_EQ(kept_rounds::read(game.store).size(), keptBefore);
}

// The records' 回放: off at the table while a round is in progress (the 排行 button's tab), and from the start
// screen's 战绩 button a replay over the start screen, which leaving returns to.
TEST(ReplayTable, TheRecordsReplayIsOffDuringARoundAndOpensOverTheStartScreen) {
    GameHarness game(tableGame());
    game.store.setInt(keys::coinCount, 5000);  // the next round deals whatever the first one cost
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    auto recordsTab = [&](Button* opener, int expectedTab) -> RecordsPage* {
        if (!game.tap(opener)) return nullptr;
        game.runner.step();
        Scene* scene = Director::shared().runningScene();
        auto* board = dynamic_cast<LeaderboardOverlay*>(scene->children().back().get());
        if (!board || board->openedPage() != expectedTab) return nullptr;
        board->openPage(1);
        return dynamic_cast<RecordsPage*>(board->getChildByName(RecordsPage::kName));
    };
    Node* bar = table->getChildByName(kBottomBarLayout);
    Button* rank = findByName<Button>(bar, kLeaderboardButton);

    // A round under way: no replay, though the first round is kept by now.
    game.runner.runWhile([&] { return !table->resultDialog(); }, 600);
    game.runner.advance(6);
    dismissPresentations();
    ASSERT_TRUE(game.tap(dynamic_cast<Button*>(table->resultDialog()->findDescendantByName("Button_1_0"))));
    game.runner.advance(5);
    ASSERT_TRUE(table->isRoundInProgress());
    RecordsPage* page = recordsTab(rank, 0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->roundRows().size(), 1u);
    EXPECT_FALSE(page->replayButton(0)->isEnabled()) << "not while a round is in progress";
    closeTopmostPresentation();
    game.runner.step();

    // Between rounds the result dialog holds the table (its 回放本局 replays the round just played).
    game.runner.runWhile([&] { return !table->resultDialog(); }, 600);
    game.runner.advance(6);
    dismissPresentations();

    // The start screen's 战绩 opens the panel on its tab; its replay returns to the start screen.
    ASSERT_TRUE(game.tap(dynamic_cast<Button*>(table->resultDialog()->findDescendantByName("Button_1"))));
    game.runner.advance(2);
    auto* start = runningScreen<GameWellcome1>();
    ASSERT_NE(start, nullptr);
    page = recordsTab(findByName<Button>(start, GameWellcome1::kRecordsButton), 1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->roundRows().size(), 2u);
    ASSERT_TRUE(game.tap(page->replayButton(1)));
    game.runner.step();
    EXPECT_EQ(currentPresentation().kind, Presentation::Kind::None) << "the panel closes for the replay";
    GameMain* replay = replayOver(*Director::shared().runningScene());
    ASSERT_NE(replay, nullptr);
    game.runner.pressKey(KeyCode::Back);
    game.runner.step();
    EXPECT_EQ(replayOver(*Director::shared().runningScene()), nullptr);
    EXPECT_EQ(runningScreen<GameWellcome1>(), start);
    EXPECT_FALSE(start->isPaused());
}

// The review fills in on its worker while the replay plays on, and comes to what the expert says of each
// of the human's plays and passes, its mistakes in the panel.
TEST(ReplayTable, TheReviewFillsInWhileTheReplayPlaysAndIsTheExperts) {
    GameHarness game(tableGame());
    GameMain* table = enterTable(game);
    ASSERT_NE(table, nullptr);
    game.runner.runWhile([&] { return !table->resultDialog(); }, 600);
    const JournalRound kept = kept_rounds::read(game.store).back().round;
    ASSERT_TRUE(GameMain::openReplay(*table, kept));
    game.runner.step();
    GameMain* replay = replayOver(*Director::shared().runningScene());
    ASSERT_NE(replay, nullptr);
    replay->setReviewing(true);
    EXPECT_TRUE(replay->isReviewing());
    for (int wait = 0; wait < 2000 && replay->session().replayPosition() < 3; ++wait) game.runner.advance(0.25);
    EXPECT_GE(replay->session().replayPosition(), 3) << "the replay goes on, ready or not";

    std::vector<std::string> expected;
    for (const std::size_t index : expert::reviewedIndexes(kept.deals.back(), kHumanSeat)) {
        const expert::ReviewedMove move = expert::reviewMove(kept.deals.back(), index, kept.number);
        if (move.isMistake()) expected.push_back(std::to_string(move.move));
    }
    // The worker runs in real time; the test's time is virtual.
    for (int wait = 0; wait < 600 && replay->reviewPanelLines().size() < expected.size(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game.runner.advance(0.25);
    }
    const std::vector<std::string> lines = replay->reviewPanelLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("第 " + expected[i] + " 手：出了 ", 0), 0u);
    replay->leaveReplay();
}

}  // namespace
}  // namespace tolvane::testing
