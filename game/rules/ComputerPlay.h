#pragma once
// The computer's lead and follow (AIUtil::outCardByItsself with seats and
// AIUtil::findTheRightCard) over a hand in descending order, answering in a
// SmallCards: Person::chupaiAI and the round's computer seats call these directly, so a decision neither
// copies a sorted hand nor allocates. Internal to the rules.
#include "Card.h"
#include "Person.h"
#include "SmallCards.h"

namespace tolvane::game {

namespace rules {

// The lead from the sorted hand; empty only for an empty hand.
SmallCards computerLead(const SortedHand& hand, const Person* up, const Person* down, int dzPerson);
// What a computer decision found: the cards to play (empty for a pass) and the number of groups
// of the deciding hand's analysis for a follow (0 for a lead), which the turn driver's rules read.
struct ComputerChoice {
    SmallCards cards;
    int groups = 0;
};

// The follow against lastCard (never null) from the sorted hand; empty cards for a pass.
ComputerChoice computerFollow(const Card* lastCard, const SortedHand& hand, const Person* up, const Person* down,
                              int dzPerson, const Person* persons);

// The whole decision for `self` over its hand: a lead when lastCard is null, else a follow. The hand is not changed.
ComputerChoice computerChoice(const Person& self, const Card* lastCard, int dzPerson, const Person* persons);

}  // namespace rules

}  // namespace tolvane::game
