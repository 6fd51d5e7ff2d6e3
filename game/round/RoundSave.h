#pragma once
// The round in progress as the profile keeps it: one JSON text with a format
// version, written after every verb of the round and cleared by its
// settlement, so a closed window, a crash or a kill resumes the round where
// it stood. It holds the round's record (what the deal drew and every move,
// see RoundRecord), the run's seed and the round's number (so a resumed
// expert seat searches exactly as it would have), and the table's own
// extras; a resume replays the record through the round's verbs.
//
// Version 1 held the round's fields instead of its moves; such a text cannot
// be replayed and is refused like any other that does not replay.
#include <cstdint>
#include <optional>
#include <string>

#include "RoundRecord.h"

namespace tolvane::game {

constexpr int kSavedRoundVersion = 2;

struct SavedRound {
    RoundRecord record;
    uint64_t runSeed = 1;          // the seed of the run that dealt the round
    int roundNumber = 0;           // the round's number in that run
    std::string extraJson = "{}";  // a JSON object of the table's own, kept beside the round
};

// saved as text.
std::string saveRound(const SavedRound& saved);

// What the profile's text holds: nothing (empty text), a round that replays, or the reason it was
// refused (it is not a saved round of this version, or its record does not replay).
struct SavedRoundRead {
    std::optional<SavedRound> saved;
    std::string refusal;  // empty unless refused
};
SavedRoundRead readSavedRound(const std::string& text);

}  // namespace tolvane::game
