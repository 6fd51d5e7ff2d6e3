#pragma once
// Hands and plays by rank alone, for the exact endgame. No rule reads a suit,
// so a hand is its count of cards at each rank, packed four bits a rank into
// one integer, and a play is the counts it takes with its type, card count
// and value. Every combination the classifier accepts has one rank pattern
// here, with every choice of attachments (an endgame turns on which loose
// card goes with a triple), so the solver over these moves plays the game's
// own rules; a test holds them to the classifier over every subset of small
// hands.
#include <cstdint>
#include <vector>

namespace tolvane::game::master {

// Rank slots 0..14: the threes up to the aces (0..11), the twos (12), the small and the big joker.
constexpr int kRankSlots = 15;
constexpr int kTwoSlot = 12;
constexpr int kSmallJokerSlot = 13;
constexpr int kBigJokerSlot = 14;

// Four bits of card count per rank slot.
using RankCounts = uint64_t;

inline int countAt(RankCounts cards, int slot) { return static_cast<int>((cards >> (4 * slot)) & 0xF); }
inline RankCounts oneAt(int slot) { return RankCounts{1} << (4 * slot); }

// The counts of a list of card codes.
RankCounts rankCountsOf(const std::vector<int>& codes);
// How many cards the counts hold.
int cardCount(RankCounts cards);

struct RankMove {
    RankCounts cards = 0;
    int type = 0;    // the classifier's type code
    int length = 0;  // cards played
    int value = 0;   // the classifier's ranking value
};

// True when move may be played on target (the rules' comparison: a bomb on anything but a higher
// bomb or the rocket, the rocket on anything, otherwise the same type and length and a higher value).
bool beats(const RankMove& move, const RankMove& target);

// Appends to out every distinct play of hand, or only those beating target when it is not null.
void rankMoves(RankCounts hand, const RankMove* target, std::vector<RankMove>& out);

// The move as the classifier sees the cards (type 0 when they are no combination).
RankMove rankMoveOf(const std::vector<int>& codes);

// Codes of hand (descending) that make up the counts: the first codes of each rank in hand order.
std::vector<int> codesFor(const std::vector<int>& hand, RankCounts cards);

}  // namespace tolvane::game::master
