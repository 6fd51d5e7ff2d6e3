/*
 * Runs the bidding in which seats call and rob the landlord, as a state machine over a RobBidding.
 * robDecide applies one answer and moves the stage from Calling towards Done; its RobStep names
 * the next seat, the landlord or a deal thrown in. Each deal starts from a new openRobBidding.
 */
#include "RobBidding.h"

namespace tolvane::game {

namespace {

int after(int seat) { return (seat + 1) % 3; }

// The seat after the caller's robbers, or the landlord when nobody is left to speak.
RobStep nextAfterRobs(RobBidding& b) {
    RobStep step;
    if (b.nextRobber < b.robberCount) {
        step.next = b.robbers[b.nextRobber];
        return step;
    }
    // The caller speaks again only if somebody robbed; otherwise holder is still the caller.
    if (b.anyRobbed) {
        b.stage = RobBidding::Stage::RobbingBack;
        step.next = b.caller;
        return step;
    }
    b.stage = RobBidding::Stage::Done;
    step.landlord = b.holder;
    return step;
}

}  // namespace

RobBidding openRobBidding() { return RobBidding{}; }

// The seat is not checked against the turn: after the first answer it must be the one the last
// step named.
RobStep robDecide(RobBidding& b, int seat, bool yes) {
    RobStep step;
    switch (b.stage) {
        case RobBidding::Stage::Calling:
            if (!yes) {
                b.declined[seat] = true;
                if (b.declined[0] && b.declined[1] && b.declined[2]) {
                    b.stage = RobBidding::Stage::Done;
                    step.thrownIn = true;
                    return step;
                }
                step.next = after(seat);
                return step;
            }
            b.caller = b.holder = seat;
            b.stage = RobBidding::Stage::Robbing;
            // If seat 0 declined and seat 1 calls, this visits 2, then 0, and lists only 2. With
            // both others declined the list stays empty and the caller is landlord at once.
            for (int other = after(seat); other != seat; other = after(other)) {
                if (!b.declined[other]) b.robbers[b.robberCount++] = other;
            }
            return nextAfterRobs(b);
        case RobBidding::Stage::Robbing:
            ++b.nextRobber;
            if (yes) {
                b.holder = seat;
                b.anyRobbed = true;
                step.doubles = true;
            }
            {
                // Copied field by field, as taking rest whole would lose doubles.
                const RobStep rest = nextAfterRobs(b);
                step.next = rest.next;
                step.landlord = rest.landlord;
            }
            return step;
        case RobBidding::Stage::RobbingBack:
            b.stage = RobBidding::Stage::Done;
            if (yes) {
                b.holder = seat;
                step.doubles = true;
            }
            step.landlord = b.holder;
            return step;
        case RobBidding::Stage::Done: break;
    }
    return step;
}

}  // namespace tolvane::game
