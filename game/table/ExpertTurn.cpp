/*
 * Runs the search as an async task that owns copies of its inputs and delivers through a future.
 */
#include "table/ExpertTurn.h"

#include <chrono>

namespace tolvane::game {

// seat_ is declared before move_, so the seat is read before view is moved into the task.
ExpertTurn::ExpertTurn(expert::SeatView view, const expert::ExpertDef& def)
    : seat_(view.seat),
      move_(std::async(std::launch::async, [view = std::move(view), def] { return expert::expertMove(view, def); })) {}

ExpertTurn::~ExpertTurn() {
    // After take the future is no longer valid, and waiting on it would be undefined.
    if (move_.valid()) move_.wait();
}

bool ExpertTurn::isReady() const {
    return move_.valid() && move_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

ComputerMove ExpertTurn::take() { return move_.get(); }

}  // namespace tolvane::game
