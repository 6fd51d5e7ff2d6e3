// Fuzz target: the saved round's loader on any bytes (the one parser that reads the player's own disk
// at every start), and a replay of whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RoundSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tolvane::game::SavedRoundRead read =
        tolvane::game::readSavedRound(std::string(reinterpret_cast<const char*>(data), size));
    if (read.saved) {
        // What it accepted replays, and saves as a text that reads back the same.
        tolvane::game::Round round;
        if (!tolvane::game::replay(read.saved->record, round).empty()) __builtin_trap();
        const tolvane::game::SavedRoundRead again =
            tolvane::game::readSavedRound(tolvane::game::saveRound(*read.saved));
        if (!again.saved || !(again.saved->record == read.saved->record)) __builtin_trap();
    }
    return 0;
}
