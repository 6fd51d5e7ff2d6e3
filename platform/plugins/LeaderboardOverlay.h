#pragma once
// The local leaderboard shown: the ten best balances, best first, each with
// the local date and time it was submitted, and a close button. With pages of
// the game's beside it, a row of tabs leads the panel (the board's first,
// then each page's title) and the panel is larger; a page is built the first
// time its tab is opened and kept while the panel is shown.
#include <functional>
#include <memory>
#include <vector>

#include "plugins/LeaderboardService.h"
#include "plugins/LocalLeaderboard.h"
#include "plugins/ServiceOverlay.h"

namespace tolvane {

class LeaderboardOverlay : public ServiceOverlay {
public:
    // An overlay listing entries (already best first; at most ten are shown); onClosed runs when it is closed.
    static std::shared_ptr<LeaderboardOverlay> create(const std::vector<LeaderboardEntry>& entries,
                                                      std::function<void()> onClosed);
    // The same with pages beside the board, page firstPage open (0 the board).
    static std::shared_ptr<LeaderboardOverlay> create(const std::vector<LeaderboardEntry>& entries,
                                                      std::vector<BoardPage> pages, int firstPage,
                                                      std::function<void()> onClosed);

    // Opens tab page (0 the board, 1.. the pages); out of range does nothing.
    void openPage(int page);
    int openedPage() const { return opened_; }
    // The tab of page (0 the board), or null.
    Button* tab(int page) const;

private:
    std::function<void()> onClosed_;
    std::vector<BoardPage> pages_;
    std::vector<Button*> tabs_;        // to open each page
    std::vector<Button*> chosenTabs_;  // shown in the open page's tab's place
    std::vector<Node*> contents_;      // the board's rows, then each page once built (null before)
    Size pageArea_;
    int opened_ = 0;
};

}  // namespace tolvane
