#pragma once
// One seat at the table: its neighbours, its hand and the combination it shows.
// The drawing and touch members of a seat live with the table screens; this
// record and its decisions are pure rules.
#include <string>
#include <vector>

#include "Card.h"

class Person {
public:
    Person* upPerson = nullptr;        // the seat acting just before this one
    Person* downPerson = nullptr;      // the seat acting just after this one
    std::vector<int>* pokers = nullptr;  // this seat's hand (the table's vector, descending)
    int position = 0;                  // seat 0..2
    int sex = 0;                       // 1 female voice, 0 male voice
    std::string name;
    Card playedCard;                   // what this seat shows in the current trick; owner == position

    // The computer decision for this seat: plays into playedCard and returns it, or null for a pass.
    // persons is the table's array of three seats, indexed by seat.
    Card* chupaiAI(const Card* lastCard, int dzPerson, const Person* persons);
    // True when target is another seat's combination and nothing in this hand beats it.
    bool noBigCard(const Card* target) const;
};
