#pragma once
// One seat at the table: its neighbours, its hand and the combination it shows.
// The drawing and touch members of a seat live with the table screens; this
// record and its decisions are pure rules.
#include <array>
#include <string>
#include <vector>

#include "Card.h"

namespace tolvane {
class Node;
}

namespace tolvane::game {

class Person;

// What a computer decision found: the play (the seat's playedCard) or null for a pass, and the
// number of groups in the deciding hand's analysis for a follow (0 for a lead).
struct ComputerDecision {
    Card* play = nullptr;
    int groups = 0;
};

class Person {
public:
    Person* upPerson = nullptr;          // the seat acting just before this one
    Person* downPerson = nullptr;        // the seat acting just after this one
    std::vector<int>* pokers = nullptr;  // this seat's hand (the table's vector, descending)
    int position = 0;                    // seat 0..2
    int sex = 0;                         // 1 female voice, 0 male voice
    std::string name;
    Card playedCard;  // what this seat shows in the current trick; owner == position

    // The computer decision for this seat: plays into playedCard (taking the cards from the hand) and
    // returns it with the follow's group count; a null play is a pass and leaves the hand alone.
    // persons is the table's array of three seats, indexed by seat.
    ComputerDecision chupaiAI(const Card* lastCard, int dzPerson, const Person* persons);
    // True when target is another seat's combination and nothing in this hand beats it.
    bool noBigCard(const Card* target) const;

    // ---- the human's seat at the table (drawing, touch and hints; in the game library) ----
    using Selection = std::array<bool, 20>;  // per hand index: the card is raised
    // Draws this seat's hand into layer for the table's phase (state).
    // faceUp: a computer seat's hand shows face up whatever the state (a replay shows every hand).
    void paintPoker(tolvane::Node* layer, int state, bool faceUp = false) const;
    // The raised cards, in hand order.
    std::vector<int> raisedCards(const Selection& selected) const;
    // True when the raised cards would be a legal play now.
    bool enableChupai(const Card* lastCard, const Selection& selected) const;
    // Lowers every raised card.
    void chongChu(tolvane::Node* layer, Selection& selected) const;
    // Moves the raised cards to the middle and closes the ranks of the rest (the play's animation).
    void painChuPai(tolvane::Node* layer, const Selection& selected) const;
    // The hint over the whole hand: raises one suggestion; false when there is none.
    bool tiShiAI(tolvane::Node* layer, Selection& selected, const Card* lastCard, int dzPerson) const;
    // The hint over the cards [first, last) of the hand.
    bool tiShiAI(tolvane::Node* layer, Selection& selected, const Card* lastCard, int dzPerson,
                 std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) const;
    // Drag selection over the dragged cards: raises the best play among them; false when it raised them all.
    bool tiShiAI2(tolvane::Node* layer, Selection& selected, const Card* lastCard, int dzPerson,
                  const std::vector<int>& dragged) const;
    // Tap completion: raises the natural group around the one or two raised cards.
    void tiShiPoker(tolvane::Node* layer, Selection& selected, const Card* lastCard) const;
};

}  // namespace tolvane::game
