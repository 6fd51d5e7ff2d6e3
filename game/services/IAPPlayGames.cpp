/*
 * Passes sign-in, board and score requests to the shared leaderboard service, through one wrapper
 * that also owns the service's listener.
 */
#include "services/IAPPlayGames.h"

#include "base/Log.h"
#include "plugins/LeaderboardService.h"
#include "services/MyClass.h"

namespace tolvane::game {

using tolvane::leaderboardService;
using tolvane::logf;

IAPPlayGames* IAPPlayGames::shareIAP() {
    // The constructor is private, so std::make_unique could not call it.
    static std::unique_ptr<IAPPlayGames> shared(new IAPPlayGames());
    return shared.get();
}

// Both are defined here because deleting listener_ needs the full MyClass, which the header only
// declares.
IAPPlayGames::IAPPlayGames() = default;
IAPPlayGames::~IAPPlayGames() = default;

void IAPPlayGames::initIAPId() {
    leaderboardService().init();
    leaderboardService().signIn();
    listener_ = std::make_unique<MyClass>();
    // The service gets a plain pointer; listener_ keeps the object alive.
    leaderboardService().setListener(listener_.get());
}

void IAPPlayGames::showLeaderboard(const std::string& name) {
    logf("IAPPlayGames show %s", name.c_str());
    leaderboardService().show(name);
}

void IAPPlayGames::showLeaderboard(const std::string& name, std::vector<tolvane::BoardPage> pages, int firstPage) {
    // The page count is read before pages is moved from below.
    logf("IAPPlayGames show %s with %zu pages", name.c_str(), pages.size());
    leaderboardService().showWithPages(name, std::move(pages), firstPage);
}

void IAPPlayGames::submitScore(const std::string& name, int score) {
    logf("IAPPlayGames submit %s %d", name.c_str(), score);
    leaderboardService().submitScore(name, score);
}

}  // namespace tolvane::game
