/*
 * Turns the events of a live round into a list of moves, and turns such a list back into a round
 * by running it through the same verbs. Both directions share RoundMove: record() fills one from
 * an event that stands for a turn, and replay() hands it to apply(), which picks the matching
 * verb. replay() screens the deal with dealtFault() before it touches the round, then takes a move
 * that raises no events as refused. Refusals travel as text, with an empty string for success.
 */
#include "RoundRecord.h"

#include <algorithm>
#include <array>

#include "Deal.h"

namespace tolvane::game {

namespace {

// The avatar tags a deal can draw for a computer seat; the human's seat has none.
bool isAvatar(const std::string& tag) { return tag == "nv" || tag == "nan" || tag == "nan1"; }

}  // namespace

// The first check that fails supplies the answer. One seen table spans the hands and the bottom
// cards, so a code held in a hand and again in the bottom is caught too.
std::string dealtFault(const DealtRound& dealt) {
    std::array<bool, kDeckSize> seen{};
    int cards = 0;
    auto take = [&](int code) {
        // The range test comes first because code then indexes seen.
        if (code < 0 || code >= kDeckSize || seen[code]) return false;
        seen[code] = true;
        ++cards;
        return true;
    };
    for (const auto& hand : dealt.hands) {
        if (hand.size() != kHandSize) return "hands not 17/17/17 + 3";
        // Dealt order is descending. Equal neighbours pass this test and are left for take() to
        // refuse.
        if (!std::is_sorted(hand.begin(), hand.end(), std::greater<>())) return "a hand not in dealt order";
        for (const int code : hand) {
            if (!take(code)) return "not 54 distinct cards";
        }
    }
    for (const int code : dealt.bottom) {
        if (!take(code)) return "not 54 distinct cards";
    }
    if (cards != kDeckSize) return "not 54 distinct cards";
    // The two computer seats must also differ: "nv" with "nan" passes, "nan" with "nan" does not.
    if (!dealt.avatars[kHumanSeat].empty() || !isAvatar(dealt.avatars[kRightSeat]) ||
        !isAvatar(dealt.avatars[kLeftSeat]) || dealt.avatars[kRightSeat] == dealt.avatars[kLeftSeat])
        return "avatars no deal draws";
    for (const int sex : dealt.sexes) {
        if (sex != 0 && sex != 1) return "a voice that is neither 0 nor 1";
    }
    return {};
}

namespace {

// Counts from 1 for the reader: index 4, seat 2 and cards 30 and 12 give "move 5, seat 2 plays 30
// 12, is refused".
std::string describe(const RoundMove& move, std::size_t index) {
    std::string text = "move " + std::to_string(index + 1) + ", seat " + std::to_string(move.seat);
    switch (move.kind) {
        case RoundMove::Kind::Bid: return text + " bids " + std::to_string(move.bid) + ", is refused";
        case RoundMove::Kind::Decide: return text + (move.yes ? " says yes" : " says no") + ", is refused";
        case RoundMove::Kind::Pass: return text + " passes, is refused";
        case RoundMove::Kind::Play: break;
    }
    text += " plays";
    for (const int code : move.cards) text += " " + std::to_string(code);
    return text + ", is refused";
}

const RoundEvents& apply(Round& round, const RoundMove& move) {
    switch (move.kind) {
        case RoundMove::Kind::Bid: return round.bid(move.seat, move.bid);
        case RoundMove::Kind::Decide: return round.decide(move.seat, move.yes);
        case RoundMove::Kind::Play: return round.play(move.seat, move.cards, move.playSource);
        case RoundMove::Kind::Pass: break;
    }
    return round.pass(move.seat, move.passSource);
}

}  // namespace

RoundRecord::RoundRecord(DealtRound dealt, RoundRules rules, DriverFlags flagsAtDeal, int firstBidder,
                         std::vector<RoundMove> moves)
    : hasDeal_(true),
      dealt_(std::move(dealt)),
      rules_(rules),
      flagsAtDeal_(flagsAtDeal),
      firstBidder_(firstBidder),
      moves_(std::move(moves)) {}

// Cards, rules and flags are read from round, not from the events, so round must still stand where
// the verb left it. Events are taken in order: a Dealt drops what was recorded before it, and
// later events of the same batch add to the new record.
void RoundRecord::record(const Round& round, const RoundEvents& events, bool byHosting) {
    for (const RoundEvent& event : events) {
        RoundMove move;
        move.seat = event.seat;
        // Plays and passes carry who made them in their own source, so they are never marked here.
        // Another seat's event in the same batch stays unmarked as well.
        move.byHosting = byHosting && event.seat == kHumanSeat && event.kind != RoundEvent::Kind::Played &&
                         event.kind != RoundEvent::Kind::Passed;
        switch (event.kind) {
            // The -1 stands for bidding not yet opened, which replay() tests; BiddingOpened fills
            // it in.
            case RoundEvent::Kind::Dealt:
                *this = RoundRecord(round.dealt(), round.rules(), round.flags(), -1, {});
                continue;
            case RoundEvent::Kind::BiddingOpened: firstBidder_ = event.seat; continue;
            case RoundEvent::Kind::Bid:
                move.kind = RoundMove::Kind::Bid;
                move.bid = event.bid;
                break;
            case RoundEvent::Kind::Called:
            case RoundEvent::Kind::Robbed:
            case RoundEvent::Kind::Doubled:
            case RoundEvent::Kind::Shown:
                move.kind = RoundMove::Kind::Decide;
                move.yes = event.yes;
                break;
            case RoundEvent::Kind::Played:
                move.kind = RoundMove::Kind::Play;
                // A play stays shown until its seat's next turn, so it is still there after the verb.
                move.cards = round.person(event.seat).playedCard.pokes;
                move.playSource = event.playSource;
                break;
            case RoundEvent::Kind::Passed:
                move.kind = RoundMove::Kind::Pass;
                move.passSource = event.passSource;
                break;
            default: continue;
        }
        moves_.push_back(std::move(move));
    }
}

std::string replay(const RoundRecord& record, Round& round, const ReplayedVerb& onVerb) {
    if (!record.hasDeal()) return "no deal";
    if (std::string fault = dealtFault(record.dealt()); !fault.empty()) return fault;
    // onVerb runs before the emptiness test, so it also hears a refused verb, with no events.
    auto verb = [&](const RoundEvents& events) {
        if (onVerb) onVerb(round, events);
        return !events.empty();
    };
    // Flags and rules go in before the deal, matching record(), which reads both from the round
    // when it meets Dealt.
    round.setFlags(record.flagsAtDeal());
    round.setRules(record.rules());
    verb(round.deal(record.dealt()));
    // A record may stop between the deal and the bidding, but then it can hold no moves.
    if (record.firstBidder() < 0) {
        if (record.moves().empty()) return {};
        return "moves before the bidding opened";
    }
    if (!verb(round.openBidding(record.firstBidder()))) return "a first bidder out of range";
    const std::vector<RoundMove>& moves = record.moves();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Tested before each move rather than after it, so a record whose last move ends the round
        // is accepted, and one more move is refused.
        if (round.isOver()) return "moves after the round's end";
        if (round.phase() == Phase::Dealing) return "moves after the deal was thrown in";
        if (!verb(apply(round, moves[i]))) return describe(moves[i], i);
    }
    return {};
}

}  // namespace tolvane::game
