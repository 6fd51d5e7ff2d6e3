#include "table/ExpertTurn.h"

#include <chrono>

ExpertTurn::ExpertTurn(tolvane::expert::SeatView view, const tolvane::expert::ExpertDef& def)
    : seat_(view.seat), move_(std::async(std::launch::async, [view = std::move(view), def] {
          return tolvane::expert::expertMove(view, def);
      })) {}

ExpertTurn::~ExpertTurn() {
    if (move_.valid()) move_.wait();
}

bool ExpertTurn::isReady() const {
    return move_.valid() && move_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

tolvane::game::ComputerMove ExpertTurn::take() { return move_.get(); }
