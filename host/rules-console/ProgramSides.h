#pragma once
// The sides of a duel or a match that outside programs play (`--a cmd:PROGRAM`,
// `--b cmd:PROGRAM`), over the seat protocol (ProtocolPlayer). A program
// speaks for one seat, and a side holds one seat in some games and two in
// others, so each seat of a side has programs of its own, kept in a pool:
// a game takes one for each seat its side holds and gives it back at its end,
// so the threads that play games at once each talk to their own programs, and
// a program plays many games in a row (each told by its round, which is the
// game's number). A program that faults plays the rest of its game by the
// standard level and is started afresh for its next game, until the side's
// third fault in the run; the game's journal says so with a seat line.
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ComputerDriver.h"
#include "ProtocolPlayer.h"
#include "Round.h"
#include "RoundRecord.h"
#include "base/LineChannel.h"

namespace tolvane::console {

// What the command line gives for the program sides.
struct ProgramSeats {
    std::vector<std::string> a, b;  // a side's argument list; empty: the side's level plays
    double decisionSec = 3;         // --bot-time
    game::RoundRules rules;         // the rules every game is played by, told in the hello
    LineChannelStarter start;
};

// The programs of a run, by side and seat.
class ProgramPools {
public:
    ProgramPools(const ProgramSeats& seats, long seed, int playouts);
    bool hasProgram(char side) const { return !arguments(side).empty(); }
    // The faults of both sides' programs so far.
    int faults();

    // One game's programs: the seats its program sides hold, taken from the pools.
    class Game {
    public:
        // sideOf(seat) is 'a' or 'b' for this game.
        template <typename SideOf>
        Game(ProgramPools& pools, SideOf sideOf) : pools_(pools) {
            for (int seat = 0; seat < game::kSeatCount; ++seat) {
                sides_[static_cast<std::size_t>(seat)] = sideOf(seat);
                if (pools.hasProgram(sideOf(seat))) take(seat);
            }
        }
        ~Game();
        Game(const Game&) = delete;
        Game& operator=(const Game&) = delete;

        // True when a program is to make seat's move now (not fallen back to the standard level).
        bool plays(int seat) const;
        // Tells every program the journal lines added to journal since the last call.
        void tell(const std::string& journal);
        // The program's move for seat; on a fault, the standard level's, with the seat line added to journal.
        game::ComputerMove move(int gameNumber, const game::Round& round, int seat, const game::RoundRecord& history,
                                std::string& journal);

    private:
        void take(int seat);

        ProgramPools& pools_;
        std::array<char, game::kSeatCount> sides_{};
        std::array<std::unique_ptr<game::protocol::ProtocolPlayer>, game::kSeatCount> players_;
        std::size_t told_ = 0;
    };

private:
    const std::vector<std::string>& arguments(char side) const { return side == 'a' ? seats_.a : seats_.b; }
    // A running program for seat of side, or one started afresh; null once the side has faulted three times.
    std::unique_ptr<game::protocol::ProtocolPlayer> take(char side, int seat);
    void giveBack(char side, int seat, std::unique_ptr<game::protocol::ProtocolPlayer> player);
    void countFault(char side);
    bool mayStart(char side);

    ProgramSeats seats_;
    long seed_;
    int playouts_;
    std::mutex mutex_;
    // Idle programs, by side ('a' first) and seat.
    std::array<std::array<std::vector<std::unique_ptr<game::protocol::ProtocolPlayer>>, game::kSeatCount>, 2> idle_;
    std::array<int, 2> faults_{};
};

}  // namespace tolvane::console
