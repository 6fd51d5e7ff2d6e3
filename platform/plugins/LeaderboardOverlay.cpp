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
    board->addPinned(overlay::card({600, 420}), {});
    board->addPinned(overlay::ribbon("排行榜 · 最高金币"), {{0.5f, 0.5f}, {0, 210}});

    if (entries.empty()) {
        board->addPinned(overlay::text("还没有成绩：赢下一局，金币余额就会上榜", 24, overlay::kInk, 480), {});
    }
    const std::size_t shown = std::min<std::size_t>(entries.size(), LocalLeaderboard::kKept);
    constexpr float kRowHeight = 30;
    constexpr float kTop = 150;  // above the middle
    for (std::size_t i = 0; i < shown; ++i) {
        const float y = kTop - kRowHeight * static_cast<float>(i);
        const Color3B ink = i < 3 ? Color3B{170, 90, 10} : overlay::kInk;
        board->addPinned(overlay::text(std::to_string(i + 1), 24, ink, 0, overlay::kDigitFont),
                         {{0.5f, 0.5f}, {-220, y}});
        auto score = overlay::text(std::to_string(entries[i].score), 24, ink, 0, overlay::kDigitFont);
        score->setAnchorPoint({1, 0.5f});
        board->addPinned(std::move(score), {{0.5f, 0.5f}, {10, y}});
        auto date = overlay::text(LocalLeaderboard::formatDate(entries[i].seconds), 20, ink, 0, "DejaVuSans");
        date->setAnchorPoint({0, 0.5f});
        board->addPinned(std::move(date), {{0.5f, 0.5f}, {50, y}});
    }

    LeaderboardOverlay* self = board.get();
    board->addCloseButton({{0.5f, 0.5f}, {300 - 10, 210 - 10}}, [self] {
        if (self->onClosed_) self->onClosed_();
    });
    return board;
}

}  // namespace tolvane
