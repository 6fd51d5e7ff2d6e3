// The human's three helps in choosing cards, all of which only raise cards:
// the hint button's suggestion, drag selection and tap completion.
#include <algorithm>

#include "AIUtil.h"
#include "Person.h"
#include "store/SharedStore.h"
#include "table/CardSprites.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// Index of the first card equal to code, or -1. The same index addresses the selection flag and
// the hand sprite, so all three must keep one order.
int positionOf(const std::vector<int>& hand, int code) {
    const auto it = std::find(hand.begin(), hand.end(), code);
    return it == hand.end() ? -1 : static_cast<int>(it - hand.begin());
}

// Raises or lowers hand index i: its flag, and its sprite 12 points above the hand's base line or on it.
void place(Node* layer, Person::Selection& selected, int i, bool raised, double seconds = 0.1) {
    // Flag and sprite change together: raisedCards reads the flags, so a sprite moved alone would
    // show a selection that is not the one played.
    selected[i] = raised;
    card_sprites::placeHandCard(layer, i, raised, seconds);
}

}  // namespace

bool Person::tiShiAI(Node* layer, Selection& selected, const Card* lastCard, int dzPerson) const {
    return tiShiAI(layer, selected, lastCard, dzPerson, pokers->cbegin(), pokers->cend());
}

// Replaces the current selection with a suggestion built from first to last. Positions are looked
// up in the whole hand, so the range may be just part of it. False means nothing was found, and
// every card is then left lowered.
bool Person::tiShiAI(Node* layer, Selection& selected, const Card* lastCard, int /*dzPerson*/,
                     std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) const {
    const std::vector<int>& hand = *pokers;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (selected[i]) place(layer, selected, static_cast<int>(i), false, 0);
    }
    // A null lastCard means there is no play to beat, so the suggestion is chosen from the cards
    // alone.
    const std::vector<int> suggestion = lastCard ? AIUtil::findBigThanCardSimple3(lastCard, first, last, sharedStore())
                                                 : AIUtil::outCardByItsself(first, last);
    if (suggestion.empty()) return false;
    for (const int code : suggestion) {
        const int i = positionOf(hand, code);
        if (i >= 0 && i < static_cast<int>(selected.size())) place(layer, selected, i, true);
    }
    return true;
}

// Handles a drag in one of three ways: flip the dragged cards if one was already raised, else
// raise a combination found among them, else raise them all.
bool Person::tiShiAI2(Node* layer, Selection& selected, const Card* lastCard, int /*dzPerson*/,
                      const std::vector<int>& dragged) const {
    const std::vector<int>& hand = *pokers;
    std::vector<int> indices;
    for (const int code : dragged) {
        const int i = positionOf(hand, code);
        if (i >= 0 && i < static_cast<int>(selected.size())) indices.push_back(i);
    }
    const bool anyRaised = std::any_of(indices.begin(), indices.end(), [&](int i) { return selected[i]; });
    // Each card flips on its own: dragging over one raised and two lowered cards lowers the first
    // and raises the other two.
    if (anyRaised) {
        for (const int i : indices) place(layer, selected, i, !selected[i]);
        return true;
    }
    std::vector<int> suggestion;
    if (!lastCard) {
        suggestion = AIUtil::outCardByItsself(dragged.begin(), dragged.end());
        // A lone card is no useful combination. Dropping it lets the fallback below raise the full
        // drag, so three dragged cards all come up instead of one.
        if (suggestion.size() < 2) suggestion.clear();
    } else {
        suggestion = AIUtil::findBigThanCardSimple2(lastCard, dragged.begin(), dragged.end());
    }
    // False here means no combination was found, not that nothing moved: the dragged cards are
    // raised all the same.
    if (suggestion.empty()) {
        for (const int i : indices) place(layer, selected, i, true);
        return false;
    }
    for (const int code : suggestion) {
        const int i = positionOf(hand, code);
        if (i >= 0 && i < static_cast<int>(selected.size())) place(layer, selected, i, true);
    }
    return true;
}

// Completes a selection of one or two raised cards, a and b in hand order. With none, or with
// three or more, the suggestion stays empty and nothing moves.
void Person::tiShiPoker(Node* layer, Selection& selected, const Card* lastCard) const {
    const std::vector<int>& hand = *pokers;
    int raised = 0;
    int a = -1, b = -1;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i]) continue;
        // A flag raised beyond the end of the hand belongs to no card, so the completion is given
        // up.
        if (i >= hand.size()) return;
        if (raised == 0) a = hand[i];
        if (raised == 1) b = hand[i];
        ++raised;
    }
    std::vector<int> suggestion;
    // Two raised cards are completed even with no play to beat, and lastCard may then be null; a
    // single one is completed only against a play.
    if (raised == 2) {
        suggestion = AIUtil::getDanShunPoker(lastCard, hand.begin(), hand.end(), a, b);
    } else if (raised == 1 && lastCard) {
        suggestion = AIUtil::getTiShiPoker(lastCard, hand.begin(), hand.end(), a);
    }
    for (const int code : suggestion) {
        if (code == a || code == b) continue;
        const int i = positionOf(hand, code);
        if (i >= 0 && i < static_cast<int>(selected.size()) && !selected[i]) place(layer, selected, i, true);
    }
}

}  // namespace tolvane::game
