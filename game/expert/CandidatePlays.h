#pragma once
// The plays the expert weighs: for every combination type the distinct rank
// patterns the hand can make, each with one or two sensible attachments (the
// lowest loose cards or pairs outside the pattern), not every suit and kicker
// permutation. Whether a play is legal and beats the trick is left to the
// round, which judges it with the rules' classifier and comparison.
#include <vector>

#include "ComputerDriver.h"
#include "Round.h"
#include "SeatView.h"

namespace tolvane::game::expert {

// The bounded candidate plays of a hand (descending codes), each descending, without repeats.
std::vector<std::vector<int>> candidatePlays(const std::vector<int>& hand);

// The candidate moves in view's position: the legal candidate plays that beat the trick, then the
// pass (empty cards) when following. legalIn is any round of the position (legality does not depend
// on the hidden cards).
std::vector<std::vector<int>> candidateMoves(const SeatView& view, const game::Round& legalIn);

// A play of cards, or a pass when cards is empty.
game::ComputerMove asMove(const std::vector<int>& cards);

}  // namespace tolvane::game::expert
