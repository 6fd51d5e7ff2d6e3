// The human's play: the raised cards, whether they may be played, re-selecting,
// and the play's animation inside the hand (the round makes the play itself).
#include "AIUtil.h"
#include "Person.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "table/CardSprites.h"
#include "ui/TableLayout.h"

using namespace tolvane;

namespace tolvane::game {

// Codes of the raised cards in hand order. The scan stops at the shorter of hand and selection, so
// surplus flags are ignored.
std::vector<int> Person::raisedCards(const Selection& selected) const {
    std::vector<int> cards;
    if (!pokers) return cards;
    const std::vector<int>& hand = *pokers;
    for (std::size_t i = 0; i < hand.size() && i < selected.size(); ++i) {
        if (selected[i]) cards.push_back(hand[i]);
    }
    return cards;
}

// Tells whether the raised cards form a valid type and, when lastCard is given, also beat it. Only
// checks: the hand and the selection stay as they are.
bool Person::enableChupai(const Card* lastCard, const Selection& selected) const {
    if (!pokers) return false;
    const std::vector<int> cards = raisedCards(selected);
    const int type = AIUtil::getPokeType(cards.begin(), cards.end());
    if (type == TYPE_INVALID) return false;
    logf("cardType = %d", type);
    if (!lastCard) return true;
    // compare takes whole plays, so the raised cards are wrapped in a temporary one owned by this
    // seat.
    Card mine;
    mine.owner = position;
    mine.pokes = cards;
    return AIUtil::compare(&mine, lastCard);
}

// Lowers only the cards that are up; the rest get no needless animation.
void Person::chongChu(Node* layer, Selection& selected) const {
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i]) continue;
        selected[i] = false;
        card_sprites::placeHandCard(layer, static_cast<int>(i), false, 0.1);
    }
}

// Must run while pokers still holds the cards being played, since flags and sprites are matched by
// their index in that hand.
void Person::painChuPai(Node* layer, const Selection& selected) const {
    if (!pokers) return;
    const table_layout::View v = table_layout::currentView();
    const int n = static_cast<int>(pokers->size());
    int raised = 0;
    for (int i = 0; i < n; ++i) raised += selected[i] ? 1 : 0;
    // Both groups are counted beforehand because each target depends on its group's size. With 17
    // cards and 3 raised, k runs 0 to 2 of 3 on the table and j runs 0 to 13 of 14 in the
    // closed-up hand.
    const int resting = n - raised;
    int j = 0, k = 0;
    for (int i = 0; i < n; ++i) {
        Node* card = card_sprites::handCard(layer, i);
        if (!card) continue;
        if (selected[i]) {
            card->runAction(Spawn::create(MoveTo::create(0.3, table_layout::humanPlayTarget(v, k++, raised)),
                                          ScaleTo::create(0.3, table_layout::kPlayedScale)));
        } else {
            card->runAction(MoveTo::create(0.3, table_layout::handCloseRanks(v, j++, resting)));
        }
    }
}

}  // namespace tolvane::game
