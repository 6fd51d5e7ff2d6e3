#pragma once
// The local leaderboard shown: the ten best balances, best first, each with
// the local date and time it was submitted, and a close button.
#include <functional>
#include <memory>
#include <vector>

#include "plugins/LocalLeaderboard.h"
#include "plugins/ServiceOverlay.h"

namespace tolvane {

class LeaderboardOverlay : public ServiceOverlay {
public:
    // An overlay listing entries (already best first; at most ten are shown); onClosed runs when it is closed.
    static std::shared_ptr<LeaderboardOverlay> create(const std::vector<LeaderboardEntry>& entries,
                                                      std::function<void()> onClosed);

private:
    std::function<void()> onClosed_;
};

}  // namespace tolvane
