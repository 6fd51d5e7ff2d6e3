#pragma once
// Card codes, type codes and the combination record shared by every rule.
//
// A card is an int 0..53: codes 0..51 carry the rank step in code / 4 and the
// suit in code % 4; 52 is the small joker, 53 the big joker. Hands and plays
// are vectors of codes in descending order. The type code of a set of cards
// and its ranking value are never stored: a Card computes them from its cards
// on every call, so replacing the cards can never leave it inconsistent.
#include <vector>

namespace tolvane::game {

// Combination kinds returned by AIUtil::getPokeType. 12 is unassigned.
constexpr int TYPE_INVALID = 0;     // not a combination, or no cards at all
constexpr int TYPE_SINGLE = 1;      // one card
constexpr int TYPE_DOUBLE = 2;      // two of one rank (never the two jokers)
constexpr int TYPE_THREE = 3;       // three of one rank
constexpr int TYPE_THREE_1 = 4;     // three of one rank and one other card
constexpr int TYPE_SHUNZI = 5;      // straight of five to twelve ranks
constexpr int TYPE_DOUBLELINE = 6;  // three or more consecutive pairs
constexpr int TYPE_THREELINE = 7;   // two or more consecutive triples, nothing attached
constexpr int TYPE_PLANE = 8;       // consecutive triples with as many single cards
constexpr int TYPE_FOUR_2 = 9;      // four of one rank and two cards of two other ranks
constexpr int TYPE_BOMB = 10;       // four of one rank
constexpr int TYPE_ROCKET = 11;     // both jokers
constexpr int TYPE_THREE_2 = 13;    // three of one rank and a pair
constexpr int TYPE_PLANE_2 = 14;    // consecutive triples with as many pairs

constexpr int SMALL_JOKER = 52;
constexpr int BIG_JOKER = 53;

// Rank values (AIUtil::getPokeValue) the rules name: no straight or run goes above the ace.
constexpr int RANK_THREE = 3;
constexpr int RANK_JACK = 11;
constexpr int RANK_QUEEN = 12;
constexpr int RANK_ACE = 14;
constexpr int RANK_TWO = 15;
constexpr int RANK_SMALL_JOKER = 16;
constexpr int RANK_BIG_JOKER = 17;

// A big play for the computer driver: ranked by a two or a joker, or a bomb (the rocket, valued 0, is not).
constexpr bool isBigPlay(int type, int value) { return value >= RANK_TWO || type == TYPE_BOMB; }

// One combination on the table: the seat that played it and its cards.
// Empty cards mean a pass.
class Card {
public:
    int owner = 0;           // seat 0..2
    std::vector<int> pokes;  // card codes, descending

    // The type code of the cards (TYPE_INVALID when empty).
    int getPokeType() const;
    // The ranking value for that type (0 for an empty or invalid set, and for the rocket).
    int getValue() const;
};

}  // namespace tolvane::game
