// Fuzz target: the journal reader on any bytes (a --replay file, the review's file, and every kept round of
// the profile, which it reads from the player's own disk), and a replay of whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "JournalRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tolvane::game::JournalReading reading =
        tolvane::game::readJournal(std::string(reinterpret_cast<const char*>(data), size));
    if (!reading.fault.empty() && !reading.rounds.empty()) __builtin_trap();
    for (const tolvane::game::JournalRound& round : reading.rounds) {
        // Every deal it accepted is one the rules replay, and so is its renumbered copy.
        for (const tolvane::game::RoundRecord& deal : round.deals) {
            tolvane::game::Round replayed;
            if (!tolvane::game::replay(deal, replayed).empty()) __builtin_trap();
        }
        const tolvane::game::JournalReading again =
            tolvane::game::readJournal(tolvane::game::renumberedLines(round.lines, 1));
        if (!again.fault.empty() || again.rounds.size() != 1 || !(again.rounds.front().deals == round.deals))
            __builtin_trap();
    }
    return 0;
}
