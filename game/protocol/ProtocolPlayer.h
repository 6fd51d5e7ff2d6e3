#pragma once
// One outside program at one seat, over the seat protocol: started from its
// argument list through a LineChannel (the host's child process), greeted,
// told every public event as it happens, asked for the seat's decisions and
// held to the time limit. The game's program seat (ProgramSeat) and the duel's
// and the match's program sides play through this one class.
//
// Faults: an answer later than the decision's limit (real time, from the
// request), a line that is not the protocol's (not JSON, a wrong field, over
// 64 KiB), an illegal move (a bid not allowed, a play the rules refuse) and a
// program that exits all end the program at once, with one log line; the
// owner plays the seat by the standard level for the rest of the round and
// may start the program afresh for the next one, until three faults in the
// run. A line that answers no pending request (a stale id, a type the host
// does not know) is skipped and logged once.
//
// A request carries the seat's whole view (its SeatView: hand, bids, bottom
// cards once turned up, every move, the counts, the trick), not only what
// changed. Rejected: lean requests with the program keeping the table from the
// events; a program that missed or misread one event would decide from a table
// that never was, and a level on the other end (`tolvane-rules bot`) could not
// rebuild the exact view its searches are seeded from, so a duel against it
// would not give the level's own figures. The events still come, as they
// happen, for programs that follow the table as it goes.
//
// Time: a request is sent when the seat's turn begins and its answer taken at
// the seat's moment, so the program thinks while the table waits. Waiting for
// the answer blocks only when asked to (headless runs, the duel); the window
// polls on each frame.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComputerDriver.h"
#include "Round.h"
#include "RoundRecord.h"
#include "base/LineChannel.h"

namespace tolvane::game::protocol {

struct ProgramDef {
    std::vector<std::string> arguments;  // the program and its arguments
    int seat = 1;
    uint64_t seed = 1;                       // the run's seed, for the program's own searches
    std::optional<int> playouts;             // the duel's and the match's budget, told in the hello
    double decisionSec = 3;                  // the time limit of one decision, in real seconds
    double helloSec = 5;                     // the time limit of the greeting
    static constexpr int kFaultsPerRun = 3;  // after this many faults the program is not started again
};

enum class ProgramFault { Timeout, Malformed, Illegal, Exited };
// The journal's name of a fault ("timeout", "malformed", "illegal", "exited").
const char* faultName(ProgramFault fault);

class ProtocolPlayer {
public:
    ProtocolPlayer(ProgramDef def, LineChannelStarter start);

    // Starts the program and greets it under rules; the fault when it cannot (counted, logged).
    std::optional<ProgramFault> start(const RoundRules& rules);
    bool isRunning() const { return channel_ != nullptr; }
    // True while fewer than three faults were counted.
    bool mayStart() const { return faults_ < ProgramDef::kFaultsPerRun; }
    // The name the program gave in its hello.
    const std::string& name() const { return name_; }
    int seat() const { return def_.seat; }

    // Tells the program one journal line's event as its seat may see it (nothing for a line that is none).
    void tell(const std::string& journalLine);
    // Asks for the seat's decision due now in round number roundNumber, from the seat's view of state and record.
    void ask(int roundNumber, const Round& state, const RoundRecord& record);
    // The request is given up (the turn ended without the answer): a late answer is skipped as stale.
    void abandon() { pending_.reset(); }

    // The answer to the request, checked against state: the move, a fault (the program is then ended), or
    // neither while it may still come (wait: block until it comes or the limit passes).
    struct Reply {
        std::optional<ComputerMove> move;
        std::optional<ProgramFault> fault;
    };
    Reply reply(const Round& state, bool wait);

private:
    std::optional<ProgramFault> fail(ProgramFault fault, const std::string& why);
    bool sendOrFail(const std::string& line);
    // True when move is one the pending request allows in state: an allowed bid, a legal play, a pass on a trick.
    bool isAllowed(const Round& state, const ComputerMove& move) const;

    struct Pending {
        int64_t id = 0;
        Decision due = Decision::None;
        std::vector<int> bids;
        std::chrono::steady_clock::time_point sentAt;
    };

    ProgramDef def_;
    LineChannelStarter start_;
    std::unique_ptr<LineChannel> channel_;
    std::string name_;
    std::optional<Pending> pending_;
    int64_t nextId_ = 1;
    int faults_ = 0;
    bool gone_ = false;  // a line could not be sent: the program is not reading
    bool loggedIgnored_ = false;
    std::array<int, 3> bottom_{};
};

}  // namespace tolvane::game::protocol
