/*
 * Scores a hand by splitting a copy of it into groups, then adding points card by card.
 */
#include "HandStrength.h"

#include "AIUtil.h"
#include "AnalyzePoke.h"

namespace tolvane::game {

int handStrength(const std::vector<int>& hand) {
    std::vector<int> cards = hand;
    auto analysis = AnalyzePoke::getInstance();
    analysis->setPokes(&cards);
    // The two jokers alone are one bomb and one group: 6 - 1 here, then 4 + 3 below, 12 in all.
    int score = 6 * static_cast<int>(analysis->bombs.size()) - analysis->remainCount();
    for (const int code : cards) {
        switch (AIUtil::getPokeValue(code)) {
            case 17: score += 4; break;
            case 16: score += 3; break;
            case 15: score += 2; break;
            case 14: score += 1; break;
            default: break;
        }
    }
    return score;
}

}  // namespace tolvane::game
