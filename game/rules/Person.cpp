#include "Person.h"

#include <algorithm>

#include "AIUtil.h"
#include "ComputerPlay.h"

namespace tolvane::game {

// AIUtil::outCardByItsself and AIUtil::findTheRightCard without their vector
// copies: the choice is made over the hand itself (sorted, as at the table) and
// written into playedCard's own storage.
ComputerDecision Person::chupaiAI(const Card* lastCard, int dzPerson, const Person* persons) {
    const rules::ComputerChoice chosen = rules::computerChoice(*this, lastCard, dzPerson, persons);
    playedCard.owner = position;
    playedCard.pokes.clear();
    if (chosen.cards.empty()) return {nullptr, chosen.groups};

    std::vector<int>& hand = *pokers;
    for (const int code : chosen.cards) {
        const auto it = std::find(hand.begin(), hand.end(), code);
        if (it != hand.end()) hand.erase(it);
    }
    playedCard.pokes.assign(chosen.cards.begin(), chosen.cards.end());
    return {&playedCard, chosen.groups};
}
bool Person::noBigCard(const Card* target) const {
    // Nothing to beat, or the seat's own combination on the table: the seat leads, it is never stuck.
    if (target == nullptr || target->owner == position || pokers == nullptr) return false;
    return AIUtil::noBigCard(target, pokers->begin(), pokers->end());
}

}  // namespace tolvane::game
