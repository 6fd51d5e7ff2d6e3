#include "Person.h"

#include <algorithm>

#include "AIUtil.h"

Card* Person::chupaiAI(const Card* lastCard, int dzPerson, const Person* persons) {
    std::vector<int>& hand = *pokers;
    std::vector<int> chosen;
    if (lastCard == nullptr) {
        AIUtil::m_an = 0;
        chosen = AIUtil::outCardByItsself(hand.begin(), hand.end(), upPerson, downPerson, dzPerson);
    } else {
        chosen = AIUtil::findTheRightCard(lastCard, hand.begin(), hand.end(), upPerson, downPerson, dzPerson,
                                          persons);
    }
    playedCard.owner = position;
    playedCard.pokes.clear();
    if (chosen.empty()) return nullptr;

    for (const int code : chosen) {
        const auto it = std::find(hand.begin(), hand.end(), code);
        if (it != hand.end()) hand.erase(it);
    }
    playedCard.pokes = chosen;
    return &playedCard;
}

bool Person::noBigCard(const Card* target) const {
    // Nothing to beat, or the seat's own combination on the table: the seat leads, it is never stuck.
    if (target == nullptr || target->owner == position || pokers == nullptr) return false;
    return AIUtil::noBigCard(target, pokers->begin(), pokers->end());
}
