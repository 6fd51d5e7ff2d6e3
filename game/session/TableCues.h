#pragma once
// What the table shows beside the rules: the computer seats' pass gestures,
// their surprise at the human's big play and the fast music for a nearly
// empty hand. None of it changes a decision, so the round does not keep it;
// the session works it out from the round's events, the same way live and
// when a saved round is replayed, so a resumed table shows what it showed.
#include <array>
#include <vector>

#include "JournalLines.h"
#include "RoundEvents.h"

namespace tolvane::game {

// One event of the round with what the table shows for it.
struct TableEvent {
    RoundEvent event;
    bool surprise = false;                        // Played: the computer seats look surprised at the human's big play
    bool startsRapidMusic = false;                // Played: the hand is nearly empty and the fast music starts
    std::array<bool, kSeatCount> passGestures{};  // Passed: the computer seats whose pass gesture is due
};

class TableCues {
public:
    // The events of one verb with their cues (the same live and in a replay).
    std::vector<TableEvent> annotate(const RoundEvents& events);
    // The flags as the resume line names them.
    journal::ShownFlags shown() const;

private:
    bool humanPlayed_ = false;  // the human's own play is the latest thing that happened
    bool rapidMusic_ = false;   // the fast music has started this round
};

}  // namespace tolvane::game
