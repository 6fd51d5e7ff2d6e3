/*
 * Builds the leaderboard window in one pass: a card with a ribbon, then either a hint or one row
 * per entry, then the close button. Entries are drawn in the order given, without sorting. The
 * close callback is kept in the overlay itself, and the button reaches it from there.
 */
#include "plugins/LeaderboardOverlay.h"

#include <algorithm>
#include <string>

#include "plugins/OverlayParts.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tolvane {

std::shared_ptr<LeaderboardOverlay> LeaderboardOverlay::create(const std::vector<LeaderboardEntry>& entries,
                                                               std::function<void()> onClosed) {
    auto board = std::make_shared<LeaderboardOverlay>();
    board->initOverlay(Presentation::Kind::Leaderboard, 170);
    board->onClosed_ = std::move(onClosed);
    const Vec2 c = board->centre();

    auto face = overlay::card({600, 420});
    face->setPosition(c);
    board->addChild(face);
    auto ribbon = overlay::ribbon("排行榜 · 最高金币");
    ribbon->setPosition(c.x, c.y + 210);
    board->addChild(ribbon);

    // With no entries the hint stands alone, since the row loop below then runs zero times.
    if (entries.empty()) {
        auto none = overlay::text("还没有成绩：赢下一局，金币余额就会上榜", 24, overlay::kInk, 480);
        none->setPosition(c);
        board->addChild(none);
    }
    const std::size_t shown = std::min<std::size_t>(entries.size(), LocalLeaderboard::kKept);
    constexpr float kRowHeight = 30;
    const float top = c.y + 150;
    for (std::size_t i = 0; i < shown; ++i) {
        // Rows go down from 150 above the centre: the tenth is at 150 - 9 * 30 = -120, still
        // inside the card, whose lower edge is at -210.
        const float y = top - kRowHeight * static_cast<float>(i);
        const Color3B ink = i < 3 ? Color3B{170, 90, 10} : overlay::kInk;
        auto rank = overlay::text(std::to_string(i + 1), 24, ink, 0, overlay::kDigitFont);
        rank->setPosition(c.x - 220, y);
        board->addChild(rank);
        auto score = overlay::text(std::to_string(entries[i].score), 24, ink, 0, overlay::kDigitFont);
        // Scores are anchored at their right edge so that numbers of different length line up on
        // the last digit; dates start 40 further right, anchored at their left edge.
        score->setAnchorPoint({1, 0.5f});
        score->setPosition(c.x + 10, y);
        board->addChild(score);
        auto date = overlay::text(LocalLeaderboard::formatDate(entries[i].seconds), 20, ink, 0, "DejaVuSans");
        date->setAnchorPoint({0, 0.5f});
        date->setPosition(c.x + 50, y);
        board->addChild(date);
    }

    // A plain pointer, because a shared one held by the board's own button would form a cycle and
    // keep the board alive.
    LeaderboardOverlay* self = board.get();
    board->addCloseButton({c.x + 300 - 10, c.y + 210 - 10}, [self] {
        // Calling an empty std::function throws, so a board created without a callback needs this
        // test.
        if (self->onClosed_) self->onClosed_();
    });
    return board;
}

}  // namespace tolvane
