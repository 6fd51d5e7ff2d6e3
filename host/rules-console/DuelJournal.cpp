/*
 * Turns the state and events of one game into journal lines and appends them to the string the
 * constructor was given, all stamped with the same game number. The opening calls write the mark
 * and the deal; events then picks a line by event kind for what a move reported, reading from the
 * round whatever it doesn't take from the event.
 */
#include "DuelJournal.h"

#include "JournalLines.h"

using namespace tolvane::game;

namespace tolvane::console {

void DuelJournal::game(int deal, bool aHoldsLandlord, const Deal& dealt) {
    out_ += journal::duelLine(round_, deal, aHoldsLandlord ? "a" : "b");
    out_ += journal::dealLine(round_, dealt.hands, dealt.bottomCards);
}

// The default rules get the short deal line; others add the rules, a fixed true where redeal
// passes the shuffled flag, and the turn seconds.
void DuelJournal::match(int deal, int aSeat, const Deal& dealt, const game::RoundRules& rules) {
    out_ += journal::matchLine(round_, deal, aSeat);
    out_ += rules.isDefault() ? journal::dealLine(round_, dealt.hands, dealt.bottomCards)
                              : journal::dealLine(round_, dealt.hands, dealt.bottomCards, rules, true, kTurnSeconds);
}

void DuelJournal::redeal(const game::Round& round) {
    out_ += journal::redealLine(round_);
    out_ += journal::dealLine(round_, round.dealt().hands, round.dealt().bottom, round.rules(), round.dealt().shuffled,
                              round.turnSeconds());
}

// Writes the landlord's hand as it stands now, so the bottom cards must already be in it and no
// card played yet.
void DuelJournal::landlord(const game::Round& round) {
    out_ += journal::landlordLine(round_, round.landlord(), round.score(), round.hand(round.landlord()));
}

void DuelJournal::events(const game::Round& round, const game::RoundEvents& events) {
    for (const game::RoundEvent& event : events) {
        switch (event.kind) {
            case game::RoundEvent::Kind::Bid:
                out_ += journal::bidLine(round_, event.seat, event.bid, event.score);
                break;
            case game::RoundEvent::Kind::Called:
                out_ += journal::callLine(round_, event.seat, event.yes, nullptr);
                break;
            case game::RoundEvent::Kind::Robbed:
                out_ += journal::robLine(round_, event.seat, event.yes, event.multiple, nullptr);
                break;
            case game::RoundEvent::Kind::Doubled:
                out_ += journal::doubleLine(round_, event.seat, event.yes, nullptr);
                break;
            case game::RoundEvent::Kind::Shown:
                // Only a hand shown is a line, as in the game's journal.
                if (event.yes)
                    out_ += journal::showLine(round_, event.seat, round.hand(event.seat), event.multiple, nullptr);
                break;
            case game::RoundEvent::Kind::LandlordSet: landlord(round); break;
            // The cards come from the seat's playedCard, so this must run before the round moves
            // on; the type, value and multiple come from the event.
            case game::RoundEvent::Kind::Played:
                out_ += journal::playLine(round_, event.seat, round.person(event.seat).playedCard.pokes, event.type,
                                          event.value, event.multiple, "computer");
                break;
            // A pass whose source counts as an override is marked so, and any other as the
            // computer's.
            case game::RoundEvent::Kind::Passed:
                out_ +=
                    journal::passLine(round_, event.seat, game::isOverride(event.passSource) ? "override" : "computer");
                break;
            case game::RoundEvent::Kind::Over: {
                const game::Settlement& s = *round.settlement();
                out_ += journal::overLine(round_, s.winner, s.landlord, s.score, s.multiple, s.spring, s.antispring,
                                          s.points);
                break;
            }
            // Other kinds of event leave no line.
            default: break;
        }
    }
}

}  // namespace tolvane::console
