#pragma once
// Going from one screen to another: the two scene changes of the game, as
// callbacks the app installs at launch, so no screen names another screen's
// class (the start screen opens the table, the result dialog goes back to a
// new start screen). Each replaces the running scene with a cross-fade.
#include <functional>

namespace tolvane::game {

struct Navigation {
    std::function<bool()> toTable;  // false when the table could not be built
    std::function<void()> toStart;
};

// The navigation the app installed (empty callbacks until it does).
Navigation& navigation();

}  // namespace tolvane::game
