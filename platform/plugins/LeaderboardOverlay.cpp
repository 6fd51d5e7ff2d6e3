/*
 * Lays out the leaderboard on a card, either alone under a title ribbon or with a row of tabs that
 * lead to further pages. create() places the score rows and, when there are pages, a pair of
 * buttons for each tab, then calls openPage(). openPage() builds a page on its first visit and
 * from then on only switches visibility. The vectors contents_, tabs_ and chosenTabs_ share one
 * index, 0 for the board and n for pages_[n - 1], so they must be filled in step.
 */
#include "plugins/LeaderboardOverlay.h"

#include <algorithm>
#include <string>

#include "plugins/OverlayParts.h"
#include "resources/ShownText.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tolvane {

namespace {

constexpr Size kBoardCard{600, 420};
// With pages: a card that holds the game's records, in the smallest design area (1138 x 640).
constexpr Size kPagedCard{960, 560};
constexpr float kTabWidth = 160;

// The board's rows, centred on the node's origin.
std::shared_ptr<Node> boardRows(const std::vector<LeaderboardEntry>& entries) {
    auto rows = Node::create();
    if (entries.empty())
        rows->addChild(overlay::text(shownText("leaderboard_empty", "还没有成绩：赢下一局，金币余额就会上榜"), 24,
                                     overlay::kInk, 480));
    // Zero for an empty list, so the loop is skipped and the message above stands alone; a longer
    // list is cut to its first kKept entries.
    const std::size_t shown = std::min<std::size_t>(entries.size(), LocalLeaderboard::kKept);
    constexpr float kRowHeight = 30;
    constexpr float kTop = 150;  // above the middle
    for (std::size_t i = 0; i < shown; ++i) {
        // Rows go down from the top: the first lies at y = 150 and the tenth at 150 - 9 * 30 =
        // -120.
        const float y = kTop - kRowHeight * static_cast<float>(i);
        const Color3B ink = i < 3 ? Color3B{170, 90, 10} : overlay::kInk;
        auto rank = overlay::text(std::to_string(i + 1), 24, ink, 0, overlay::kDigitFont);
        rank->setPosition(-220, y);
        rows->addChild(std::move(rank));
        auto score = overlay::text(std::to_string(entries[i].score), 24, ink, 0, overlay::kDigitFont);
        // Anchored at the right edge, so scores of different lengths line up on their last digit;
        // the dates are anchored left and start 40 further on.
        score->setAnchorPoint({1, 0.5f});
        score->setPosition(10, y);
        rows->addChild(std::move(score));
        auto date = overlay::text(LocalLeaderboard::formatDate(entries[i].seconds), 20, ink, 0, "DejaVuSans");
        date->setAnchorPoint({0, 0.5f});
        date->setPosition(50, y);
        rows->addChild(std::move(date));
    }
    return rows;
}

}  // namespace

std::shared_ptr<LeaderboardOverlay> LeaderboardOverlay::create(const std::vector<LeaderboardEntry>& entries,
                                                               std::function<void()> onClosed) {
    return create(entries, {}, 0, std::move(onClosed));
}

std::shared_ptr<LeaderboardOverlay> LeaderboardOverlay::create(const std::vector<LeaderboardEntry>& entries,
                                                               std::vector<BoardPage> pages, int firstPage,
                                                               std::function<void()> onClosed) {
    auto board = std::make_shared<LeaderboardOverlay>();
    board->initOverlay(Presentation::Kind::Leaderboard, 170);
    board->onClosed_ = std::move(onClosed);
    board->pages_ = std::move(pages);
    // Asked of the member, because the pages parameter has just been moved from.
    const bool paged = !board->pages_.empty();
    const Size card = paged ? kPagedCard : kBoardCard;
    const float top = card.height / 2;
    board->addPinned(overlay::card(card), {});
    board->contents_.push_back(&board->addPinned(boardRows(entries), {{0.5f, 0.5f}, {0, paged ? -20.0f : 0}}));
    if (!paged) {
        board->addPinned(overlay::ribbon(shownText("leaderboard_title", "排行榜 · 最高金币")),
                         {{0.5f, 0.5f}, {0, top}});
    } else {
        // The tabs along the card's top edge: the board's, then the pages'.
        board->pageArea_ = {card.width - 60, card.height - 110};
        const int count = static_cast<int>(board->pages_.size()) + 1;
        LeaderboardOverlay* self = board.get();
        for (int page = 0; page < count; ++page) {
            const std::string title = page == 0 ? shownText("leaderboard_tab", "排行") : board->pages_[page - 1].title;
            // Centres the row of tabs on the card: with two pages count is 3, and the tabs lie at
            // x = -176, 0 and 176, a tab's width plus a gap of 16 apart.
            const float x = (static_cast<float>(page) - static_cast<float>(count - 1) / 2) * (kTabWidth + 16);
            // Orange to open, green while open.
            auto tab = overlay::answerButton(title, false, kTabWidth);
            tab->addClickEventListener([self, page](Widget*) { self->openPage(page); });
            board->tabs_.push_back(tab.get());
            board->addPinned(std::move(tab), {{0.5f, 0.5f}, {x, top - 40}});
            // The green twin lies exactly over the orange tab and takes no touches; openPage()
            // shows one of the two.
            auto chosen = overlay::answerButton(title, true, kTabWidth);
            chosen->setTouchEnabled(false);
            board->chosenTabs_.push_back(chosen.get());
            board->addPinned(std::move(chosen), {{0.5f, 0.5f}, {x, top - 40}});
            // An empty slot for a page not built yet. The board's rows already fill slot 0, so
            // only the pages add one.
            if (page > 0) board->contents_.push_back(nullptr);
        }
    }
    LeaderboardOverlay* self = board.get();
    board->addCloseButton({{0.5f, 0.5f}, {card.width / 2 - 10, top - 10}}, [self] {
        if (self->onClosed_) self->onClosed_();
    });
    // With two pages, a firstPage of 5 opens page 2 and a negative one opens the board. Without
    // pages the board is the only choice.
    board->openPage(paged ? std::clamp(firstPage, 0, static_cast<int>(board->pages_.size())) : 0);
    return board;
}

void LeaderboardOverlay::openPage(int page) {
    if (page < 0 || page >= static_cast<int>(contents_.size())) return;
    if (!contents_[page]) {
        // The page may keep the close function for as long as it likes: a weak reference doesn't
        // hold the panel alive, and a call after the panel is gone does nothing.
        std::weak_ptr<Node> self = weak();
        auto close = [self] {
            if (auto live = self.lock()) static_cast<LeaderboardOverlay&>(*live).close();
        };
        auto content = pages_[page - 1].build ? pages_[page - 1].build(pageArea_, close) : nullptr;
        // Without content the page that was open stays open, and the slot stays null, so the next
        // tap on the tab tries to build it again.
        if (!content) return;
        contents_[page] = &addPinned(std::move(content), {{0.5f, 0.5f}, {0, -30}});
    }
    opened_ = page;
    for (std::size_t i = 0; i < contents_.size(); ++i) {
        if (contents_[i]) contents_[i]->setVisible(static_cast<int>(i) == page);
        // Without pages there are no tabs, though contents_ still holds the board's rows; this
        // check keeps the index in range.
        if (i < tabs_.size()) {
            tabs_[i]->setVisible(static_cast<int>(i) != page);
            chosenTabs_[i]->setVisible(static_cast<int>(i) == page);
        }
    }
}

// Gives the button that opens the page, not its green twin, which is the one visible while the
// page is open.
Button* LeaderboardOverlay::tab(int page) const {
    return page >= 0 && page < static_cast<int>(tabs_.size()) ? tabs_[page] : nullptr;
}

}  // namespace tolvane
