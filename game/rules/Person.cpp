#include "Person.h"

#include <algorithm>

#include "AIUtil.h"
#include "ComputerPlay.h"

// AIUtil::outCardByItsself and AIUtil::findTheRightCard without their vector
// copies: the choice is made over the hand itself (sorted, as at the table) and
// written into playedCard's own storage.
Card* Person::chupaiAI(const Card* lastCard, int dzPerson, const Person* persons) {
    std::vector<int>& hand = *pokers;
    const tolvane::rules::SmallCards chosen = [&] {
        const tolvane::rules::SortedHand sorted(hand.begin(), hand.end());
        if (lastCard != nullptr) {
            return tolvane::rules::computerFollow(lastCard, sorted, upPerson, downPerson, dzPerson, persons);
        }
        AIUtil::m_an = 0;
        return tolvane::rules::computerLead(sorted, upPerson, downPerson, dzPerson);
    }();
    playedCard.owner = position;
    playedCard.pokes.clear();
    if (chosen.empty()) return nullptr;

    for (const int code : chosen) {
        const auto it = std::find(hand.begin(), hand.end(), code);
        if (it != hand.end()) hand.erase(it);
    }
    playedCard.pokes.assign(chosen.begin(), chosen.end());
    return &playedCard;
}

bool Person::noBigCard(const Card* target) const {
    // Nothing to beat, or the seat's own combination on the table: the seat leads, it is never stuck.
    if (target == nullptr || target->owner == position || pokers == nullptr) return false;
    return AIUtil::noBigCard(target, pokers->begin(), pokers->end());
}
