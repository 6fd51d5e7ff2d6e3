#pragma once
// The leaderboard service: sign in, show a board by name, submit an int
// score under a board name. Its events (on the main thread, on a later
// frame) only inform: the connection status after signing in and the
// outcome of each submission.
//
// Reached through leaderboardService(); an absent service (until the host
// installs one) keeps nothing and shows nothing, and says so once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/Geometry.h"

namespace tolvane {

class Node;

// A page of the game's own shown beside a board (the game's records): the desktop's board shows it as a
// tab after the board's own. build makes its content for an area of the given size, centred on the area's
// middle; close takes the whole panel away (a page's button that leads elsewhere calls it first).
struct BoardPage {
    std::string title;
    std::function<std::shared_ptr<Node>(Size area, std::function<void()> close)> build;
};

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
    // Shows the board with pages beside it, page firstPage open (0 the board, 1 the first of pages). A service
    // that has no room for pages of the game's shows the board alone.
    // By value: a service that shows the pages keeps them.
    virtual void showWithPages(const std::string& board,
                               std::vector<BoardPage> pages,  // NOLINT(performance-unnecessary-value-param)
                               int firstPage) {
        (void)pages;
        (void)firstPage;
        show(board);
    }
    // Submits score under the board name.
    virtual void submitScore(const std::string& board, int score) = 0;
};

// The installed service, or the absent one. Valid for the life of the process.
LeaderboardService& leaderboardService();
// Installs service (not owned; it must outlive its installation); null restores the absent one.
void installLeaderboardService(LeaderboardService* service);

}  // namespace tolvane
