#pragma once
// The wrapper of the leaderboard service. initIAPId starts it, signs the
// player in and installs a MyClass listener, whose events are only logged.
#include <memory>
#include <string>
#include <vector>

#include "plugins/LeaderboardService.h"

namespace tolvane::game {

class MyClass;

class IAPPlayGames {
public:
    // The one wrapper, made on the first call.
    static IAPPlayGames* shareIAP();
    ~IAPPlayGames();

    // Starts the service, signs in and installs a new MyClass.
    void initIAPId();
    // Shows the board name.
    void showLeaderboard(const std::string& name);
    // Shows the board name with pages of the game's beside it, page firstPage open.
    void showLeaderboard(const std::string& name, std::vector<tolvane::BoardPage> pages, int firstPage);
    // Submits score under the board name.
    void submitScore(const std::string& name, int score);

private:
    IAPPlayGames();
    std::unique_ptr<MyClass> listener_;
};

}  // namespace tolvane::game
