/*
 * Decides a computer seat's move from the round without changing it, and carries any decided move
 * out on the round. standardMove answers the yes-or-no decisions by hand strength, takes a bid
 * from computerBid, and otherwise asks computerChoice for cards, which overrule may turn into a
 * pass. applyComputerMove is the step that changes the round, and the events it returns tell what
 * happened.
 */
#include "ComputerDriver.h"

#include "AIUtil.h"
#include "ComputerPlay.h"
#include "Deal.h"
#include "HandStrength.h"
#include "base/Log.h"

namespace tolvane::game {

namespace {

// While the landlord still holds this many cards it is early in the round.
constexpr std::size_t kEarlyLandlordCards = 11;

// The rule that turns this play into a pass, or Computer when none does.
PassSource overrule(const Round& round, int seat, int type, int value, int groups) {
    const int landlord = round.landlord();
    const DriverFlags& flags = round.flags();
    // The two computer seats' numbers less the own one give the other: 1 + 2 - 1 = 2 for seat 1.
    const int otherComputer = kRightSeat + kLeftSeat - seat;
    if (landlord == otherComputer && type == TYPE_BOMB && flags.lastBomb) {
        log("chuowu0");
        return PassSource::OverrideBomb;
    }
    if (landlord == kHumanSeat && type == TYPE_THREE_1 && flags.lastThreeOne) {
        log("chuowu1");
        return PassSource::OverrideThreeOne;
    }
    // With 11 cards left to the landlord and a bomb chosen at four groups, seat 1 passes and seat
    // 2 plays it; at five groups both pass.
    if (landlord != seat && round.hand(landlord).size() >= kEarlyLandlordCards && type == TYPE_BOMB &&
        groups >= (seat == kRightSeat ? 4 : 5)) {
        log(seat == kRightSeat ? "chuowu1" : "chuowu2");
        return PassSource::OverrideEarlyBomb;
    }
    if (landlord == kHumanSeat && groups >= 3 && isBigPlay(type, value) && flags.bigCard) {
        return PassSource::OverrideBigCard;
    }
    return PassSource::Computer;
}

}  // namespace

bool standardDecision(const Round& round, int seat) {
    const int strength = handStrength(round.hand(seat));
    using T = DecisionThresholds;
    switch (round.decision()) {
        case Decision::Call: return strength >= T::kCall;
        // The caller needs more to rob back: a strength of 5 robs for another seat but not for the
        // caller.
        case Decision::Rob: return strength >= (seat == round.robBidding().caller ? T::kRobBack : T::kRob);
        case Decision::Double: return strength >= (seat == round.landlord() ? T::kLandlordDoubles : T::kFarmerDoubles);
        case Decision::Show: return strength >= T::kShow;
        default: return false;
    }
}

ComputerMove standardMove(const Round& round, int seat) {
    ComputerMove move;
    const Decision due = round.decision();
    if (due == Decision::Call || due == Decision::Rob || due == Decision::Double || due == Decision::Show) {
        move.kind = ComputerMove::Kind::Decide;
        move.yes = standardDecision(round, seat);
        return move;
    }
    if (round.phase() == Phase::Bidding) {
        // The bid ignores the hand; one not above the highest so far drops the seat.
        move.kind = ComputerMove::Kind::Bid;
        move.bid = computerBid();
        return move;
    }
    const rules::ComputerChoice choice =
        rules::computerChoice(round.person(seat), round.trick(), round.landlord(), round.persons().data());
    // No cards chosen leaves the move as constructed, which is a pass with the source Computer.
    if (choice.cards.empty()) return move;
    move.cards = choice.cards.toVector();
    const int type = AIUtil::getPokeType(move.cards.begin(), move.cards.end());
    const int value = AIUtil::getPokeTypeValue(move.cards, type);
    if (seat == kLeftSeat) logf("大小%d", value);
    // The cards are already in the move, so an overruled play becomes a pass that still carries
    // them.
    move.passSource = overrule(round, seat, type, value, choice.groups);
    move.kind = move.passSource == PassSource::Computer ? ComputerMove::Kind::Play : ComputerMove::Kind::Pass;
    return move;
}

// byHosting is not handed to the round; whoever writes the journal has to pass it on separately.
const RoundEvents& applyComputerMove(Round& round, int seat, const ComputerMove& move) {
    switch (move.kind) {
        case ComputerMove::Kind::Bid: return round.bid(seat, move.bid);
        case ComputerMove::Kind::Decide: return round.decide(seat, move.yes);
        case ComputerMove::Kind::Play: return round.play(seat, move.cards, move.playSource);
        case ComputerMove::Kind::Pass: break;
    }
    // Pass is handled after the switch, so each path returns the round's own event list.
    return round.pass(seat, move.passSource);
}

}  // namespace tolvane::game
