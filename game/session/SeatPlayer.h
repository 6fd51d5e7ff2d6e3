#pragma once
// Who plays a seat. The session tells a seat's player when the seat's turn
// begins and asks it for its move at the seat's moment (3 seconds into a
// computer's turn); a player that is still thinking answers nothing and is
// asked again on the next frame, or is waited for where time is virtual. The
// human answers by input instead, under the turn clock: the session asks it
// nothing. The players are the human, the standard computer (the table's own
// rules, which may read the round whole, as its follow rules always have),
// the expert (a search on a worker from the seat's view alone), an outside
// program over the seat protocol (ProgramSeat: asked when the turn begins,
// its answer taken at the moment) and hosting (the turn clock's choice for the
// human, made for the human's seat).
#include <cstdint>
#include <optional>

#include "ComputerDriver.h"
#include "Round.h"
#include "RoundRecord.h"

namespace tolvane::game {

// One turn of a seat: the round as it stands, what happened in it, and the keys a search is seeded
// with (the run's seed and the round's number: nothing a seat could not know).
struct SeatTurn {
    const Round& round;
    const RoundRecord& record;
    int seat = 0;
    uint64_t runSeed = 1;
    uint64_t roundNumber = 0;
};

class SeatPlayer {
public:
    virtual ~SeatPlayer() = default;
    // True for the human: the move comes from the table's input, under the turn clock.
    virtual bool answersByInput() const { return false; }
    // The seat's turn began (a bid or a play is wanted): starts any thinking.
    virtual void turnBegins(const SeatTurn& turn) { (void)turn; }
    // The move at the seat's moment, or nothing yet while still thinking (unless wait, which waits).
    virtual std::optional<ComputerMove> move(const SeatTurn& turn, bool wait) = 0;
    // The turn ends without its move (the table leaves, another player takes the seat): stop thinking.
    virtual void turnAbandoned() {}
};

}  // namespace tolvane::game
