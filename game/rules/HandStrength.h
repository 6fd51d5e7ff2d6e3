#pragma once
// How strong a hand looks to the standard computer seat when it must say
// yes or no (call or rob the landlord, double, show its hand): a score from
// the hand analysis that the seat's plays are made of. Bombs and the rocket
// count most, then the jokers and the twos and aces that win tricks; every
// group the hand needs to go out counts against it, since a hand of few
// groups plays itself out. A typical 17-card hand scores about -2, one worth
// playing as landlord 0 or more, one with a bomb and both jokers 10 or more.
// The thresholds the standard seat says yes at live with it
// (standardDecision, ComputerDriver.h) and are stated in docs/rules.md.
#include <vector>

namespace tolvane::game {

// The hand's score: 6 per bomb (the rocket among them), 4 for the big joker, 3 for the small one, 2 per
// two, 1 per ace, less 1 per group of the hand's analysis.
int handStrength(const std::vector<int>& hand);

}  // namespace tolvane::game
