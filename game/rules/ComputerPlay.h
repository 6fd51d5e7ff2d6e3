#pragma once
// The computer's lead and follow (AIUtil::outCardByItsself with seats and
// AIUtil::findTheRightCard) over a hand in descending order, answering in a
// SmallCards: Person::chupaiAI calls these directly, so a decision neither
// copies a sorted hand nor allocates. Internal to the rules.
#include "Card.h"
#include "Person.h"
#include "SmallCards.h"

namespace tolvane::rules {

// The lead from the sorted hand; empty only for an empty hand.
SmallCards computerLead(const SortedHand& hand, const Person* up, const Person* down, int dzPerson);
// The follow against lastCard (never null) from the sorted hand; empty for a pass. Sets AIUtil::m_an.
SmallCards computerFollow(const Card* lastCard, const SortedHand& hand, const Person* up, const Person* down,
                          int dzPerson, const Person* persons);

}  // namespace tolvane::rules
