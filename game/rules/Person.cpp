#include "Person.h"

#include "AIUtil.h"

Card* Person::chupaiAI(const Card* /*lastCard*/, int /*dzPerson*/, const Person* /*persons*/) {
    return nullptr;  // filled in by the lead-and-follow work
}

bool Person::noBigCard(const Card* target) const {
    // Nothing to beat, or the seat's own combination on the table: the seat leads, it is never stuck.
    if (target == nullptr || target->owner == position || pokers == nullptr) return false;
    return AIUtil::noBigCard(target, pokers->begin(), pokers->end());
}
