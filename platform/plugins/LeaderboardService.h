#pragma once
// The leaderboard service: sign in, show a board by name, submit an int
// score under a board name. Its events (on the main thread, on a later
// frame) only inform: the connection status after signing in and the
// outcome of each submission.
//
// Reached through leaderboardService(); an absent service (until the host
// installs one) keeps nothing and shows nothing, and says so once.
#include <string>

namespace tolvane {

enum class ConnectionStatus { Disconnected = 0, Connecting = 1, Connected = 2 };

// Hears the leaderboard's events; every handler is optional.
class LeaderboardListener {
public:
    virtual ~LeaderboardListener() = default;
    virtual void onConnectionStatusChanged(ConnectionStatus /*status*/) {}
    virtual void onScoreSubmitted(const std::string& /*board*/, int /*score*/, bool /*accepted*/) {}
};

class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;
    // Starts the service.
    virtual void init() = 0;
    // Signs the player in; the status arrives as an event.
    virtual void signIn() = 0;
    // Sends the events to listener (not owned; null for none) from now on.
    virtual void setListener(LeaderboardListener* listener) = 0;
    // Shows the board name to the player.
    virtual void show(const std::string& board) = 0;
    // Submits score under the board name.
    virtual void submitScore(const std::string& board, int score) = 0;
};

// The installed service, or the absent one. Valid for the life of the process.
LeaderboardService& leaderboardService();
// Installs service (not owned; it must outlive its installation); null restores the absent one.
void installLeaderboardService(LeaderboardService* service);

}  // namespace tolvane
