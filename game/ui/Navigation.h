#pragma once
// Going from one screen to another: the two scene changes of the game, as
// callbacks the app installs at launch, so no screen names another screen's
// class (the start screen opens the table, the result dialog goes back to a
// new start screen). Each replaces the running scene with a cross-fade. The
// records' replays open over the screen shown instead and return to it.
#include <functional>

#include "JournalRead.h"

namespace tolvane::game {

struct Navigation {
    std::function<bool()> toTable;  // false when the table could not be built
    std::function<void()> toStart;
    // A kept round replayed over the screen shown, which it returns to; false when it could not open.
    std::function<bool(const JournalRound&)> openReplay;
};

// The navigation the app installed (empty callbacks until it does).
Navigation& navigation();

}  // namespace tolvane::game
