// The local leaderboard (ten best balances with their dates, one board for
// every name, kept in the profile store) and the review prompt's dialog.
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "plugins/LeaderboardOverlay.h"
#include "plugins/LocalLeaderboard.h"
#include "widgets/Label.h"

namespace tolvane::testing {
namespace {

using Kind = Presentation::Kind;
using Strings = std::vector<std::string>;

// Adds each child's text before those of its descendants, so the list follows the order of the
// tree. Texts are appended; whatever out already holds stays.
void collectTexts(const Node& node, Strings& out) {
    for (const auto& child : node.children()) {
        if (auto* label = dynamic_cast<const Label*>(child.get())) out.push_back(label->string());
        collectTexts(*child, out);
    }
}

Strings textsShown() {
    Strings out;
    collectTexts(*Director::shared().runningScene(), out);
    return out;
}

// A whole text has to be equal, so "1200" is not found inside a longer label.
bool contains(const Strings& texts, const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
}

class LeaderboardTest : public ServicesFixture {};

TEST_F(LeaderboardTest, KeepsTheTenBestSubmissionsEarlierFirstOnTies) {
    std::vector<LeaderboardEntry> board;
    // The scores run 0, 100, 200, 300, 400 twice, so each appears at i and again at i + 5. Sorted,
    // the board opens with the 400s of times 4 and 9 and ends with the 0s of times 0 and 5.
    for (int i = 0; i < 10; ++i) board = LocalLeaderboard::withSubmission(board, {i, 100 * (i % 5)});
    ASSERT_EQ(board.size(), 10u);
    EXPECT_EQ(board.front(), (LeaderboardEntry{4, 400})) << "of two 400s the earlier leads";
    EXPECT_EQ(board[1], (LeaderboardEntry{9, 400}));
    // 50 goes below the eight scores of 100 and more, to index 8. That makes eleven entries, and
    // the last, the 0 of time 5, is cut.
    board = LocalLeaderboard::withSubmission(board, {20, 50});
    EXPECT_EQ(board.size(), 10u) << "only ten are kept";
    EXPECT_EQ(board[8], (LeaderboardEntry{20, 50}));
    EXPECT_EQ(board[9], (LeaderboardEntry{0, 0})) << "the later of the two 0s dropped out";
    // Ranked behind the equal 0 of time 0, the new entry would be the eleventh, so it is dropped
    // itself.
    board = LocalLeaderboard::withSubmission(board, {21, 0});
    EXPECT_EQ(board[9], (LeaderboardEntry{0, 0})) << "an equal score does not push an earlier one out";
}

TEST_F(LeaderboardTest, SubmissionsUnderAnyNameReachTheOneBoardInTheStore) {
    install(settings(AdReadiness::Ready));
    leaderboardService().init();
    leaderboardService().signIn();
    leaderboardService().submitScore("lab1", 1200);
    clock.advanceSeconds(60);
    leaderboardService().submitScore("ldb1", 3400);
    advance(0.1);
    EXPECT_EQ(events.events(), (Strings{"connection 2", "submitted lab1 1200 ok", "submitted ldb1 3400 ok"}));
    // One line for each entry, time in seconds and then score, best first: 3400 leads although it
    // was submitted 60 s later.
    EXPECT_EQ(store.getString("local_leaderboard"), "1700000060 3400\n1700000000 1200\n");

    // Written past the service to put unreadable lines between good ones. The good line after them
    // must still be read, so a bad line is passed over and does not end the reading.
    store.setString("local_leaderboard", "1700000060 3400\ngarbage\n12 x\n1700000000 1200\n");
    EXPECT_EQ(LocalLeaderboard::entries(store), (std::vector<LeaderboardEntry>{{1700000060, 3400}, {1700000000, 1200}}))
        << "lines that do not read as two numbers are dropped";

    leaderboardService().show("ldb1");
    const Presentation board = currentPresentation();
    ASSERT_EQ(board.kind, Kind::Leaderboard);
    const Strings texts = textsShown();
    EXPECT_TRUE(contains(texts, "3400"));
    EXPECT_TRUE(contains(texts, "1200"));
    // 1700000060 is 22:14:20 UTC on 14 November, so eight hours on it is 06:14 of the next day.
    EXPECT_TRUE(contains(texts, "2023-11-15 06:14")) << "local time is UTC+8 in this fixture";
    tap(board.close);
    EXPECT_EQ(currentPresentation().kind, Kind::None);
}

// The board is a glance: the game under it runs on (its clock too), unlike under an ad.
TEST_F(LeaderboardTest, AnEmptyBoardSaysHowToGetOnItAndLeavesTheGameRunning) {
    install(settings(AdReadiness::Ready));
    leaderboardService().show("ldb1");
    EXPECT_TRUE(contains(textsShown(), "还没有成绩：赢下一局，金币余额就会上榜"));
    EXPECT_FALSE(Director::shared().runningScene()->isPaused());
}

// Pages of the game's beside the board: tabs, the board's first; a page is built the first time its tab
// opens and kept; the panel opens on the page asked for; a page's own way out closes the whole panel.
TEST_F(LeaderboardTest, PagesOfTheGamesStandBesideTheBoardAsTabs) {
    install(settings(AdReadiness::Ready));
    store.setString("local_leaderboard", "1700000000 1200\n");
    int built = 0;
    // Keeps the way out that the page is handed, so the test can use it later as a button on the
    // page would.
    std::function<void()> closeFromPage;
    BoardPage records{"战绩", [&](Size area, std::function<void()> close) {
                          ++built;
                          closeFromPage = std::move(close);
                          EXPECT_GT(area.width, 800);
                          return std::static_pointer_cast<Node>(Label::create("the records", "DejaVuSans", 20));
                      }};
    leaderboardService().showWithPages("ldb1", {records}, 0);
    ASSERT_EQ(currentPresentation().kind, Kind::Leaderboard);
    EXPECT_TRUE(contains(textsShown(), "1200"));
    EXPECT_EQ(built, 0) << "a page is built when it is first opened";
    // The overlay was added last, so it is the scene's last child. The cast gives null if
    // something else lies there, which the assertion below catches.
    auto* board = dynamic_cast<LeaderboardOverlay*>(Director::shared().runningScene()->children().back().get());
    ASSERT_NE(board, nullptr);
    // Tab 0 is the board, so the first page of the list is tab 1.
    ASSERT_NE(board->tab(1), nullptr);
    tap(board->tab(1));
    EXPECT_EQ(board->openedPage(), 1);
    EXPECT_TRUE(contains(textsShown(), "the records"));
    tap(board->tab(0));
    EXPECT_EQ(board->openedPage(), 0);
    // The second opening of the page: built is still 1, so the node made the first time is used
    // again.
    board->openPage(1);
    EXPECT_EQ(built, 1) << "and kept";
    closeFromPage();
    EXPECT_EQ(currentPresentation().kind, Kind::None);

    // Pages are kept by the panel, not between panels: this one is new, so its page is built
    // again, and at once because it is the page opened first.
    leaderboardService().showWithPages("ldb1", {records}, 1);
    EXPECT_EQ(built, 2) << "opened on the page asked for";
    closeTopmostPresentation();
    EXPECT_EQ(currentPresentation().kind, Kind::None);
}

TEST_F(LeaderboardTest, DatesAreLocalThroughTheClockSeam) {
    struct Case {
        int utcOffsetSec;
        int64_t seconds;
        const char* date;
    };
    // Both sides of midnight are tried around 1709164800, which is 2024-02-29 00:00 UTC: a minute
    // before it, UTC+13 already reads 12:59 on the 29th, and a minute after it, UTC-10 still reads
    // 14:01 on the 28th.
    const Case cases[] = {
        {0, 0, "1970-01-01 00:00"},
        {8 * 3600, 1700000000, "2023-11-15 06:13"},
        {-5 * 3600, 1700000000, "2023-11-14 17:13"},
        {13 * 3600, 1709164800 - 60, "2024-02-29 12:59"},  // UTC+13 is a day ahead; a leap day
        {12 * 3600, 1709164800 - 60, "2024-02-29 11:59"},
        {-10 * 3600, 1709164800 + 60, "2024-02-28 14:01"},
        {-8 * 3600, 951825600, "2000-02-29 04:00"},
    };
    for (const Case& c : cases) {
        // The zone is declared before the scope that uses it, so it is destroyed after it and the
        // clock in use never dangles.
        FixedClock zone(0, 0, c.utcOffsetSec);
        ScopedClock use(zone);
        EXPECT_EQ(LocalLeaderboard::formatDate(c.seconds), c.date) << c.utcOffsetSec;
    }
}

class ReviewPromptTest : public ServicesFixture {};

TEST_F(ReviewPromptTest, ShowsTheGamesTextsAndReportsEachAnswer) {
    install(settings(AdReadiness::Ready));
    reviewPromptService().setTitle("评价 Tolvane");
    reviewPromptService().setMessage("请评分");
    reviewPromptService().init();
    struct Case {
        // A pointer to member, so that one loop can tap a different button of each prompt through
        // prompt.*c.answer.
        Button* Presentation::*answer;
        const char* event;
    };
    const Case cases[] = {{&Presentation::rate, "review rated"},
                          {&Presentation::later, "review later"},
                          {&Presentation::decline, "review declined"}};
    for (const Case& c : cases) {
        events.lines.clear();
        // Forced, so that an answer given in an earlier case cannot keep the prompt back. Title
        // and message were set once and must serve all three shows.
        reviewPromptService().show(true);
        const Presentation prompt = currentPresentation();
        ASSERT_EQ(prompt.kind, Kind::ReviewPrompt);
        const Strings texts = textsShown();
        EXPECT_TRUE(contains(texts, "评价 Tolvane"));
        EXPECT_TRUE(contains(texts, "请评分"));
        tap(prompt.*c.answer);
        EXPECT_EQ(currentPresentation().kind, Kind::None);
        advance(0.1);
        EXPECT_EQ(events.events(), (Strings{"review displayed", c.event}));
    }
}

TEST_F(ReviewPromptTest, UnforcedItStaysBackOnceThePlayerHasDeclined) {
    install(settings(AdReadiness::Ready));
    reviewPromptService().show(false);
    // "Later" leaves no lasting mark, so the next unforced show comes up; "decline" does, and the
    // one after it shows nothing until the prompt is forced.
    tap(currentPresentation().later);
    reviewPromptService().show(false);
    ASSERT_EQ(currentPresentation().kind, Kind::ReviewPrompt) << "later asks again";
    tap(currentPresentation().decline);
    reviewPromptService().show(false);
    EXPECT_EQ(currentPresentation().kind, Kind::None);
    reviewPromptService().show(true);
    EXPECT_EQ(currentPresentation().kind, Kind::ReviewPrompt) << "forced, it always shows";
}

}  // namespace
}  // namespace tolvane::testing
