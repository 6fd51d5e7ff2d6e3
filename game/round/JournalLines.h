#pragma once
// The journal's lines (docs/journal.md), formatted once for every writer: the
// game's RoundJournal writes them to its file as a round goes, the duel
// collects each game's lines on its own thread. Each function answers one
// whole line with its newline; card lists come out in descending order.
#include <array>
#include <string>
#include <vector>

namespace tolvane::game {
class Round;
}

namespace tolvane::game::journal {

std::string coinsLine(int round, int balance, const char* source);
std::string tableLine(int round, const char* difficulty);  // difficulty null: the standard form, no field
std::string dealLine(int round, const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom);
std::string bidLine(int round, int seat, int bid, int score);
std::string landlordLine(int round, int seat, int score, const std::vector<int>& hand);
std::string playLine(int round, int seat, const std::vector<int>& cards, int type, int value, int multiple,
                     const char* source);
std::string passLine(int round, int seat, const char* source);
std::string overLine(int round, int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                     const std::array<int, 3>& points);
// A round saved in the profile resumes where it stands: hands, bottom cards, bids, trick and flags.
std::string resumeLine(int round, const game::Round& state);
// The duel's mark before each of its games: the deal's number and the side holding the landlord.
std::string duelLine(int round, int deal, const char* landlordSide);
// The match's mark before each of its games: the deal's number and side A's seat.
std::string matchLine(int round, int deal, int aSeat);

}  // namespace tolvane::game::journal
