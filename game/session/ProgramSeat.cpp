/*
 * Puts an outside program behind the seat interface: asked as the turn begins, read at the move,
 * with the standard level standing in when it is not running or faults.
 */
#include "ProgramSeat.h"

namespace tolvane::game {

ProgramSeat::ProgramSeat(protocol::ProgramDef def, LineChannelStarter start, FaultListener onFault)
    : program_(std::move(def), std::move(start)), onFault_(std::move(onFault)) {}

void ProgramSeat::turnBegins(const SeatTurn& turn) {
    if (program_.isRunning()) program_.ask(static_cast<int>(turn.roundNumber), turn.round, turn.record);
}

std::optional<ComputerMove> ProgramSeat::move(const SeatTurn& turn, bool wait) {
    if (!program_.isRunning()) return standardMove(turn.round, turn.seat);
    const protocol::ProtocolPlayer::Reply reply = program_.reply(turn.round, wait);
    if (reply.move) return reply.move;
    // Neither move nor fault means no answer yet; the caller asks again.
    if (!reply.fault) return std::nullopt;
    if (onFault_) onFault_(turn.seat, *reply.fault);
    return standardMove(turn.round, turn.seat);
}

}  // namespace tolvane::game
