#pragma once
// The plays the expert weighs: for every combination type the distinct rank
// patterns the hand can make, each with one or two sensible attachments (the
// lowest loose cards or pairs outside the pattern), not every suit and kicker
// permutation. Whether a play is legal and beats the trick is left to the
// round, which judges it with the rules' classifier and comparison.
#include <vector>

namespace tolvane::game::expert {

// The bounded candidate plays of a hand (descending codes), each descending, without repeats.
std::vector<std::vector<int>> candidatePlays(const std::vector<int>& hand);

}  // namespace tolvane::game::expert
