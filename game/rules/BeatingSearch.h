#pragma once
// The beating-play search of AIUtilSearch.cpp over a hand that is already
// sorted and analysed, so the computer's follow analyses its hand once and
// hands that analysis to the search (AIUtil::findBigThanCardSimple2 with a
// willingness would analyse the same hand again). Internal to the rules.
#include <cstddef>

#include "Card.h"
#include "FlatAnalysis.h"
#include "SmallCards.h"

namespace tolvane::game {

namespace rules {

// What the search needs of the combination to beat: classified once.
struct Target {
    int type = TYPE_INVALID;
    int value = 0;
    std::size_t size = 0;

    static Target of(const Card& card);
};

// The weighted follow (see AIUtil::findBigThanCardSimple2) against target, over the hand that
// `fullAnalysis` was built from with all sequence kinds; empty for a pass.
SmallCards weightedFollow(const Target& target, const FlatAnalysis& fullAnalysis, int willingness);

}  // namespace rules

}  // namespace tolvane::game
