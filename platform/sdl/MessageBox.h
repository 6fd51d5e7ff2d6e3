#pragma once
// A message for a player who started the game from a desktop menu and would
// never see a line on standard error. Without a display there is no one to
// show it to, so it is skipped rather than left to block or fail.
#include <string>

namespace tolvane {

// Shows text in a modal error box until the player closes it; false when there is no display or SDL refuses.
bool showMessageBox(const std::string& title, const std::string& text);

// True when SDL_VIDEODRIVER names a driver (an empty value names none, as if it were unset).
bool videoDriverIsNamed();

}  // namespace tolvane
