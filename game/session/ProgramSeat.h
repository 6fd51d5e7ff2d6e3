#pragma once
// A computer seat played by an outside program over the seat protocol
// (ProtocolPlayer): asked when its turn begins, its answer taken at the seat's
// moment like any computer seat's move. After a fault the standard level plays
// the seat for the rest of the round; the session starts the program afresh
// for the next round while it may (see ProtocolPlayer) and journals who plays.
#include <functional>

#include "ProtocolPlayer.h"
#include "SeatPlayer.h"

namespace tolvane::game {

class ProgramSeat final : public SeatPlayer {
public:
    // onFault hears each fault of the program as the seat falls back to the standard level.
    using FaultListener = std::function<void(int seat, protocol::ProgramFault fault)>;
    ProgramSeat(protocol::ProgramDef def, LineChannelStarter start, FaultListener onFault);

    protocol::ProtocolPlayer& program() { return program_; }

    void turnBegins(const SeatTurn& turn) override;
    std::optional<ComputerMove> move(const SeatTurn& turn, bool wait) override;
    void turnAbandoned() override { program_.abandon(); }

private:
    protocol::ProtocolPlayer program_;
    FaultListener onFault_;
};

}  // namespace tolvane::game
