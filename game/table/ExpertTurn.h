#pragma once
// An expert computer seat's move worked out on a worker thread while the
// seat waits out its turn's delay, so a frame never waits for the search.
// The search decides from a copy of the seat's view and its own seeds only,
// so the move is the one it would give if computed at once on the table's
// thread.
#include <future>

#include "ComputerDriver.h"
#include "Expert.h"
#include "SeatView.h"

namespace tolvane::game {

class ExpertTurn {
public:
    // Starts the search for view's seat.
    ExpertTurn(expert::SeatView view, const expert::ExpertDef& def);
    // Waits for a search still running (a table that leaves mid-turn).
    ~ExpertTurn();
    int seat() const { return seat_; }
    // True once the move is known.
    bool isReady() const;
    // The move; waits for it when it is not ready yet. Valid once.
    ComputerMove take();

private:
    int seat_;
    std::future<ComputerMove> move_;
};

}  // namespace tolvane::game
