#pragma once
// One seat at the table: its neighbours, its hand and the combination it shows.
// A record and its decisions, pure rules; the table draws it (HandView).
#include <string>
#include <vector>

#include "Card.h"

namespace tolvane::game {

class Person;

// What a computer decision found: the play (the seat's playedCard) or null for a pass, and the
// number of groups in the deciding hand's analysis for a follow (0 for a lead).
struct ComputerDecision {
    Card* play = nullptr;
    int groups = 0;
};

class Person {
public:
    Person* upPerson = nullptr;          // the seat acting just before this one
    Person* downPerson = nullptr;        // the seat acting just after this one
    std::vector<int>* pokers = nullptr;  // this seat's hand (the table's vector, descending)
    int position = 0;                    // seat 0..2
    int sex = 0;                         // 1 female voice, 0 male voice
    std::string name;
    Card playedCard;  // what this seat shows in the current trick; owner == position

    // The computer decision for this seat: plays into playedCard (taking the cards from the hand) and
    // returns it with the follow's group count; a null play is a pass and leaves the hand alone.
    // persons is the table's array of three seats, indexed by seat.
    ComputerDecision chupaiAI(const Card* lastCard, int dzPerson, const Person* persons);
    // True when target is another seat's combination and nothing in this hand beats it.
    bool noBigCard(const Card* target) const;
};

}  // namespace tolvane::game
