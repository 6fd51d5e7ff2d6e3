/*
 * Translates computer levels between enum, name and number, with both lookups searching one list
 * of levels.
 */
#include "ComputerLevel.h"

#include <array>

namespace tolvane::game {

namespace {

// A level left out here would be found neither by name nor by number.
constexpr std::array<ComputerLevel, 3> kLevels = {ComputerLevel::Standard, ComputerLevel::Expert,
                                                  ComputerLevel::Master};

}  // namespace

const char* levelName(ComputerLevel level) {
    switch (level) {
        case ComputerLevel::Standard: return "standard";
        case ComputerLevel::Expert: return "expert";
        case ComputerLevel::Master: return "master";
    }
    return "standard";
}

std::optional<ComputerLevel> levelNamed(std::string_view name) {
    for (const ComputerLevel level : kLevels) {
        if (name == levelName(level)) return level;
    }
    return std::nullopt;
}

// Compares instead of casting, so a number such as 3 or -1 gives nothing rather than an invalid
// level.
std::optional<ComputerLevel> levelNumbered(int number) {
    for (const ComputerLevel level : kLevels) {
        if (number == static_cast<int>(level)) return level;
    }
    return std::nullopt;
}

const char* tableLevelName(int number) {
    // An unknown number falls back to Standard and so also gives null.
    const ComputerLevel level = levelNumbered(number).value_or(ComputerLevel::Standard);
    return level == ComputerLevel::Standard ? nullptr : levelName(level);
}

}  // namespace tolvane::game
