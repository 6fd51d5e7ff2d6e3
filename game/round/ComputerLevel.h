#pragma once
// The levels a computer seat plays at, by their number (the profile's
// "aiLevel") and their name (the command lines and the journal's table line).
#include <optional>
#include <string_view>

namespace tolvane::game {

enum class ComputerLevel { Standard = 0, Expert = 1, Master = 2 };

// "standard", "expert" or "master".
const char* levelName(ComputerLevel level);
// The level of a name, if it is one.
std::optional<ComputerLevel> levelNamed(std::string_view name);
// The level of a stored number, if it is one.
std::optional<ComputerLevel> levelNumbered(int number);
// The name a journal's table line gives the level of a number: null for the standard one (and for a number
// no level has), as the journal always had it.
const char* tableLevelName(int number);

}  // namespace tolvane::game
