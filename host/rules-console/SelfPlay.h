#pragma once
// The self-play bench: whole rounds of the round model with the computer logic
// on all three seats, hashed decision by decision into one signature.
// Randomness is seeded once through the random seam and time comes from a
// simulated clock, so a (rounds, seed) pair always yields the same signature;
// a change to any rule that alters a single decision changes it.
//
// Each round is the table's round: the deal draws the shuffle, the
// arrangement and the seats' avatars, then the first bidder, then whatever the
// bids and the bomb steps draw (each bomb step reseeds from the clock first,
// so the simulated clock shapes the rest of the run). The clock advances 3
// seconds for every decision, the delay after which a computer seat acts.
// Seats 1 and 2 are the table's standard computer seats, with the driver's
// cooperation and bomb-saving rules; seat 0 bids as they bid and plays as the
// human's clock plays when it runs out (the computer choice, no overrules).
// A decision is one bid or one play or pass, and the signature covers both,
// so a change to the bidding shows even when it leaves the landlord and the
// plays as they were. A bid is hashed as its seat and the bid the round
// records (0 for one that did not raise); a play as its seat and the codes it
// played (none for a pass).
//
// With rules other than the table's own game (--rules), every seat decides the
// variants' yes or no as the standard level does (a yes or no is hashed with
// its own mark), a deal all three decline is dealt again, and a round by no
// shuffle is dealt from the last round's cards as they were played.
#include <cstdint>
#include <string>

#include "RoundRules.h"

namespace tolvane::console {

struct SelfPlayDef {
    int rounds = 1000;
    long seed = 1;
    // A round with more decisions than this is a fault (a rule that loops).
    int maxDecisionsPerRound = 1000;
    game::RoundRules rules;
};

struct SelfPlayResult {
    int rounds = 0;
    int64_t decisions = 0;
    int landlordWins = 0;
    uint64_t signature = 0;
    std::string fault;  // empty unless a round ran away
};

// Plays def.rounds rounds; stops at the first runaway round and names it in fault.
SelfPlayResult runSelfPlay(const SelfPlayDef& def);

}  // namespace tolvane::console
