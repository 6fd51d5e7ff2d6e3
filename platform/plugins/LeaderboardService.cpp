#include "plugins/LeaderboardService.h"

#include "plugins/AbsentService.h"

namespace tolvane {
namespace {

class AbsentLeaderboard final : public LeaderboardService {
public:
    void init() override { reportAbsentService("leaderboard"); }
    // Neither logs nor raises a status event; the other calls share one service name, so together
    // they log once.
    void signIn() override {}
    void setListener(LeaderboardListener*) override {}
    void show(const std::string&) override { reportAbsentService("leaderboard"); }
    void submitScore(const std::string&, int) override { reportAbsentService("leaderboard"); }
};

LeaderboardService* installed = nullptr;

}  // namespace

LeaderboardService& leaderboardService() {
    static AbsentLeaderboard absent;
    return installed ? *installed : absent;
}

void installLeaderboardService(LeaderboardService* service) { installed = service; }

}  // namespace tolvane
