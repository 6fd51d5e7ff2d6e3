#pragma once
// The journal's lines (docs/journal.md), formatted once for every writer: the
// game's RoundJournal writes them to its file as a round goes, the duel
// collects each game's lines on its own thread. Each function answers one
// whole line with its newline; card lists come out in descending order.
#include <array>
#include <string>
#include <vector>

#include "RoundEvents.h"
#include "RoundRules.h"

namespace tolvane::game {
class Round;
}

namespace tolvane::game::journal {

std::string coinsLine(int round, int balance, const char* source);
std::string tableLine(int round, const char* difficulty);  // difficulty null: the standard form, no field
std::string dealLine(int round, const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom);
// The same for a round by rules other than the table's own game ("rules"), dealt unshuffled ("shuffled"),
// or with a turn clock other than the usual one ("clock": its seconds, 0 for none).
std::string dealLine(int round, const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom,
                     const RoundRules& rules, bool shuffled, int turnSeconds);
// Calling and robbing the landlord, a deal thrown in, doubling, a shown hand (source null: no field).
std::string callLine(int round, int seat, bool call, const char* source);
std::string robLine(int round, int seat, bool rob, int multiple, const char* source);
std::string redealLine(int round);
std::string doubleLine(int round, int seat, bool doubled, const char* source);
std::string showLine(int round, int seat, const std::vector<int>& cards, int multiple, const char* source);
// source null: the usual form, with no field (a bid of hosting's names it).
std::string bidLine(int round, int seat, int bid, int score, const char* source = nullptr);
// Hosting took the human's seat (on) or gave it back, by the button or after the human's timeouts.
std::string hostingLine(int round, bool on, const char* cause);
// Who plays a computer seat: an outside program by the name its hello gave (seat lines follow the table line, and
// a deal's when the program is started afresh), or the standard level after the program's fault (cause "timeout",
// "malformed", "illegal" or "exited"). A seat line holds for its seat until the next one.
std::string programSeatLine(int round, int seat, const std::string& name);
std::string standardSeatLine(int round, int seat, const char* cause);
// The journal's name of who made a play or why a seat passed ("override" for every rule of a computer's).
const char* sourceName(PlaySource source);
const char* sourceName(PassSource source);
std::string landlordLine(int round, int seat, int score, const std::vector<int>& hand);
std::string playLine(int round, int seat, const std::vector<int>& cards, int type, int value, int multiple,
                     const char* source);
std::string passLine(int round, int seat, const char* source);
std::string overLine(int round, int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                     const std::array<int, 3>& points);
// The same with each seat's doubling factor (a round played with doubling).
std::string overLine(int round, int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                     const std::array<int, 3>& points, const std::array<int, 3>& factors);
// The table's own flags beside the round's, as the resume line names them.
struct ShownFlags {
    bool humanPlayed = false;  // the human's play is still the latest (the seats' surprise may follow)
    bool passAnim1 = false;    // seat 1's pass gesture is due
    bool passAnim2 = false;    // seat 2's pass gesture is due
    bool rapidMusic = false;   // the fast music for a nearly empty hand has started
};
// A round saved in the profile resumes where it stands: hands, bottom cards, bids, trick and flags.
std::string resumeLine(int round, const game::Round& state, const ShownFlags& shown);
// The duel's mark before each of its games: the deal's number and the side holding the landlord.
std::string duelLine(int round, int deal, const char* landlordSide);
// The match's mark before each of its games: the deal's number and side A's seat.
std::string matchLine(int round, int deal, int aSeat);

// The faces and voices a deal drew for the seats (the computer seats' avatar tags, every seat's voice):
// a kept round's line after each deal, which the journal itself leaves out.
std::string seatsLine(int round, const std::array<std::string, 3>& avatars, const std::array<int, 3>& sexes);

// The lines of the events one verb of a round answered, in order, state being the round right after the
// verb; byHosting: hosting made the human's seat's bid or decision, which then says so (its plays and
// passes name their own source). The same lines whoever made the verb: the table, a replay, a rebuilt
// round. A deal thrown in ends with its redeal line.
void appendEventLines(std::vector<std::string>& lines, int round, const game::Round& state, const RoundEvents& events,
                      bool byHosting);

}  // namespace tolvane::game::journal
