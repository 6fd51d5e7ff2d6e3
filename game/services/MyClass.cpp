/*
 * Writes the leaderboard service's connection and score events to the log and changes no game
 * state.
 */
#include "services/MyClass.h"

#include "base/Log.h"

namespace tolvane::game {

void MyClass::onConnectionStatusChanged(tolvane::ConnectionStatus status) {
    // The cast gives %d the int it expects.
    tolvane::logf("MyClass connection status %d", static_cast<int>(status));
}

void MyClass::onScoreSubmitted(const std::string& board, int score, bool accepted) {
    tolvane::logf("MyClass score %d on %s %s", score, board.c_str(), accepted ? "submitted" : "refused");
}

}  // namespace tolvane::game
