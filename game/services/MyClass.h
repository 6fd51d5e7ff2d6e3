#pragma once
// The leaderboard service's listener. The game draws nothing from these
// events; each writes a log line.
#include <string>

#include "plugins/LeaderboardService.h"

namespace tolvane::game {

class MyClass : public tolvane::LeaderboardListener {
public:
    void onConnectionStatusChanged(tolvane::ConnectionStatus status) override;
    void onScoreSubmitted(const std::string& board, int score, bool accepted) override;
};

}  // namespace tolvane::game
