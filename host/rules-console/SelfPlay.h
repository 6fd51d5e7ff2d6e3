#pragma once
// The self-play bench: whole rounds with the computer logic on all three
// seats, hashed decision by decision into one signature. Randomness is seeded
// once through the random seam and time comes from a simulated clock, so a
// (rounds, seed) pair always yields the same signature; a change to any rule
// that alters a single decision changes it.
//
// A round draws, in order: the shuffle and the four-of-a-kind arrangement,
// the first bidder and the bids, then whatever the bomb steps of the decisions
// draw (each reseeds from the clock first, so the simulated clock shapes the
// rest of the run). The clock advances 3 seconds for every decision, the
// delay after which a computer seat acts.
//
// Left out on purpose: the avatar draws of the deal (presentation only), the
// turn driver's overrules (the computer seats' cooperation and bomb-saving
// passes) and the human's timeout path; every seat plays exactly what
// Person::chupaiAI decides. A decision is one bid or one call of it, and the
// signature covers both, so a change to the bidding shows even when it leaves
// the landlord and the plays as they were. A bid is hashed as its seat and the bid the table records (0 for one
// that did not raise); a play as its seat and the codes it played (none for a
// pass).
#include <cstdint>
#include <string>

namespace tolvane::console {

struct SelfPlayDef {
    int rounds = 1000;
    long seed = 1;
    // A round with more decisions than this is a fault (a rule that loops).
    int maxDecisionsPerRound = 1000;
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
