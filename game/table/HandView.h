#pragma once
// A seat's cards as the table draws them: its hand (the human's along the
// bottom, fanning out while dealing; a computer seat's count, or its hand face
// up once shown or once the round is over), the combination it shows in the
// trick, and for the human the raised cards: taps, drags, hints, re-selecting
// and the play's animation. The cards themselves are the round's; a view only
// draws them and changes which are raised, and whether raised cards may be
// played is the session's one answer.
#include <array>
#include <vector>

#include "Card.h"
#include "Person.h"
#include "RoundSession.h"

namespace tolvane {
class Node;
}

namespace tolvane::game {

class HandView {
public:
    using Selection = std::array<bool, kMaxHandCards>;  // per hand index: the card is raised

    // The view of seat drawn into layer (either may be missing: nothing is drawn).
    HandView(tolvane::Node* layer, const Person& seat) : layer_(layer), seat_(seat) {}

    // Draws the hand for the table's phase (gameState); faceUp shows a computer seat's hand face up.
    void paintPoker(int state, bool faceUp = false) const;
    // Draws what the seat shows in the trick into layer; a computer seat's fresh play flies in when animate.
    static void paintPlayed(tolvane::Node* layer, const Card& shown, bool animate);

    // The raised cards, in hand order.
    std::vector<int> raisedCards(const Selection& selected) const;
    // Whether the raised cards may be played now: the session's answer, for the button and the play alike.
    bool enableChupai(const RoundSession& session, const Selection& selected) const;
    // Plays the raised cards when they may be played: their animation, then the session's play.
    bool chupai(RoundSession& session, const Selection& selected) const;
    // Lowers every raised card.
    void chongChu(Selection& selected) const;
    // Moves the raised cards to the middle and closes the ranks of the rest (the play's animation).
    void painChuPai(const Selection& selected) const;

    // The hint over the whole hand: raises one suggestion; false when there is none.
    bool tiShiAI(Selection& selected, const Card* lastCard) const;
    // Drag selection over the dragged cards: raises the best play among them; false when it raised them all.
    bool tiShiAI2(Selection& selected, const Card* lastCard, const std::vector<int>& dragged) const;
    // Raises exactly these cards (a hint of another's), lowering the rest.
    void raiseOnly(Selection& selected, const std::vector<int>& cards) const;
    // Tap completion: raises the natural group around the one or two raised cards.
    void tiShiPoker(Selection& selected, const Card* lastCard) const;

private:
    const std::vector<int>& hand() const { return *seat_.pokers; }
    void place(Selection& selected, int index, bool raised, double seconds = 0.1) const;
    void raise(Selection& selected, const std::vector<int>& codes) const;

    tolvane::Node* layer_;
    const Person& seat_;
};

}  // namespace tolvane::game
