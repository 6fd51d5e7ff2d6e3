#pragma once
// The round in progress as the profile keeps it: one JSON text with a format
// version, written at every event of the round and cleared by its settlement,
// so a closed window, a crash or a kill resumes the round exactly where it
// stood. A text that is not a round of this version reads as none.
#include <optional>
#include <string>

#include "Round.h"

namespace tolvane::game {

constexpr int kSavedRoundVersion = 1;

// The round's state as saved text; extra is a JSON object of the table's own (its counter, say), kept beside it.
std::string saveRound(const Round& round, const std::string& extraJson = "{}");

struct SavedRound {
    Round round;
    std::string extraJson;  // what saveRound was given beside the round
};

// The round in text written by saveRound, or nothing when the text is empty, of another version,
// or not a consistent round in play or bidding (a hand of the wrong size, a card twice, a seat out of range).
std::optional<SavedRound> loadRound(const std::string& text);

}  // namespace tolvane::game
