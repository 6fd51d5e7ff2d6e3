// The human's hints: the lead suggestion, the stepping follow suggestion and
// the completions around tapped cards.
#include <gtest/gtest.h>

#include "AIUtil.h"
#include "RulesTestTable.h"
#include "base/KeyValueStore.h"

using namespace tolvane::game;

using rulestest::cards;
using rulestest::descending;
using rulestest::ranks;

namespace {

// Builds the combination to beat from its ranks. Nothing but the cards is filled in; the owner is
// left as Card sets it.
Card play(const std::string& ranksText) {
    Card card;
    card.pokes = cards(ranksText);
    return card;
}

// The rank of the first code of `rank` in the hand (the tapped card).
int codeOf(const std::vector<int>& hand, const std::string& rank) {
    const int value = rulestest::rankValueOf(rank);
    // Returns the card code, not its rank. When the rank is held more than once, the first in hand
    // order stands for the tapped card.
    for (const int code : hand) {
        if (AIUtil::getPokeValue(code) == value) return code;
    }
    return -1;
}

// The wings decide most rows. Two triples with pairs 7, 9 and J take the two lowest pairs; with
// singles 7, 9 and J they take 7 and 9. With a single 7 and a pair of 9s neither kind has two to
// give, so the run goes out bare. In "3 6 6 9 9 K" the pair of 6s is preferred to the lower single
// 3.
TEST(HintLead, SuggestsFourWithTwoPlanesWithPairsAndPairsBeforeSingles) {
    const std::pair<const char*, const char*> rows[] = {
        {"5 5 5 5 8 K", "K 8 5 5 5 5"},
        {"3 6 6 9 9 K", "6 6"},
        {"4 4 4 3 3 3 7 7 9 9 J J", "9 9 7 7 4 4 4 3 3 3"},
        {"4 4 4 3 3 3 7 9 J", "9 7 4 4 4 3 3 3"},
        {"4 4 4 3 3 3 7 9 9", "4 4 4 3 3 3"},
        {"7 7 7 9 9 J", "9 9 7 7 7"},
        {"9 9 9 9 BJ SJ", "9 9 9 9"},
        {"BJ SJ 3 5 7 9", "3"},  // the rocket takes no wings
    };
    for (const auto& [hand, expected] : rows) {
        const std::vector<int> codes = cards(hand);
        // Sorting before comparing makes the row check which cards are suggested, not the order
        // the function returns them in.
        EXPECT_EQ(ranks(descending(AIUtil::outCardByItsself(codes.begin(), codes.end()))), expected) << hand;
    }
    // An empty hand, where begin equals end, has to give an empty suggestion.
    const std::vector<int> none;
    EXPECT_TRUE(AIUtil::outCardByItsself(none.begin(), none.end()).empty());
}

// The length of `presses` sets how many times the hint is asked for, so a row that tests the
// restart needs one entry beyond its last candidate.
struct PressRow {
    const char* what;
    const char* target;
    const char* hand;
    std::vector<std::string> presses;  // successive suggestions, "-" for none
};

// Each press depends on what the one before left in the store. Against an 8, the hand 9 J K gives
// 9, J and K; the fourth press finds nothing above K and starts again at 9. Rows with a repeated
// answer pin down the groups that do not step, such as the pair run of exactly the right length.
TEST(HintFollow, SuccessivePressesStepUpThroughTheCandidatesThenRestart) {
    const PressRow rows[] = {
        {"singles step upwards and wrap", "8", "9 J K", {"9", "J", "K", "9"}},
        {"a pair run of exactly the length keeps landing on the highest run",
         "5 5 4 4 3 3",
         "K K Q Q J J 7 7 6 6 5 5",
         {"K K Q Q J J", "K K Q Q J J"}},
        {"a longer pair run steps by its lowest card above the last suggestion",
         "5 5 4 4 3 3",
         "9 9 8 8 7 7 6 6",
         {"8 8 7 7 6 6", "8 8 7 7 6 6", "8 8 7 7 6 6", "9 9 8 8 7 7", "8 8 7 7 6 6"}},
        {"a longer triple run gives its top cards and keeps landing on the highest run",
         "4 4 4 3 3 3",
         "10 10 10 9 9 9 8 8 8 6 6 6 5 5 5",
         {"10 10 10 9 9 9", "10 10 10 9 9 9"}},
        {"bombs step upwards, the rocket last, then restart",
         "5 5 5 5",
         "7 7 7 7 9 9 9 9 BJ SJ",
         {"7 7 7 7", "9 9 9 9", "BJ SJ", "7 7 7 7"}},
        {"triples step with the lowest single attached",
         "8 8 8 A",
         "9 9 9 J J J K 5",
         {"9 9 9 5", "J J J 5", "9 9 9 5"}},
        {"triples step with the lowest pair attached",
         "8 8 8 4 4",
         "9 9 9 J J J 5 5",
         {"9 9 9 5 5", "J J J 5 5", "9 9 9 5 5"}},
        {"a straight of another length is left to the plain search, which cuts it",
         "7 6 5 4 3",
         "4 5 6 7 8 9",
         {"8 7 6 5 4", "8 7 6 5 4"}},
        {"with no single above, the plain search breaks the highest card", "A", "2 2 K 5", {"2", "2"}},
        {"with nothing of the kind, a bomb is the last resort", "K K", "5 5 5 5 3", {"5 5 5 5"}},
        {"nothing beats and no bomb: no suggestion", "2", "3 4 5", {"-", "-"}},
        {"a rocket is never answered", "BJ SJ", "2 2 2 2", {"-"}},
    };
    for (const PressRow& row : rows) {
        const Card target = play(row.target);
        const std::vector<int> hand = cards(row.hand);
        // One store serves all presses of a row, since it holds the stepping state. It is new for
        // each row, so no row starts from where the previous one stopped.
        tolvane::MemoryStore store;
        for (std::size_t press = 0; press < row.presses.size(); ++press) {
            const std::vector<int> suggestion =
                AIUtil::findBigThanCardSimple3(&target, hand.begin(), hand.end(), store);
            EXPECT_EQ(suggestion.empty() ? "-" : ranks(descending(suggestion)), row.presses[press])
                << row.what << ", press " << press + 1;
        }
    }
}

// Two presses bring the suggestion to J, and a third would give K. Clearing "paizhi" and "value"
// in the store makes the search start from the 8 again, so the answer is 9.
TEST(HintFollow, ANewSequenceStartsFromTheTargetAgain) {
    const Card target = play("8");
    const std::vector<int> hand = cards("9 J K");
    tolvane::MemoryStore store;
    AIUtil::findBigThanCardSimple3(&target, hand.begin(), hand.end(), store);
    AIUtil::findBigThanCardSimple3(&target, hand.begin(), hand.end(), store);
    store.setBool("paizhi", false);  // what every computer turn does
    store.setInt("value", 0);
    EXPECT_EQ(ranks(AIUtil::findBigThanCardSimple3(&target, hand.begin(), hand.end(), store)), "9");
}

// `tapped` is a rank here; codeOf turns it into the code of a card in the hand before the call.
struct TapRow {
    const char* what;
    const char* target;
    const char* hand;
    const char* tapped;
    const char* expected;
};

// The target decides what is built around the tap. Against three pairs, a tapped 7 collects 7, 8
// and 9. If the 8 is held once the run breaks, and the result is empty rather than a partial
// group. Four of a kind and the rocket are raised even against a single 3.
TEST(HintTap, CompletesTheGroupAroundOneTappedCard) {
    const TapRow rows[] = {
        {"a pair to beat takes the tapped card's partner", "3 3", "5 5 9", "5", "5 5"},
        {"a triple to beat takes all three", "3 3 3", "5 5 5 9", "5", "5 5 5"},
        {"a triple to beat needs exactly three", "3 3 3", "5 5 9", "5", "-"},
        {"a four of a kind is raised whole whatever the target", "3", "7 7 7 7 9", "7", "7 7 7 7"},
        {"a joker raises the rocket", "3", "BJ SJ 5", "SJ", "BJ SJ"},
        {"a pair run to beat collects pairs upwards from the tapped rank", "5 5 4 4 3 3", "9 9 8 8 7 7 6", "7",
         "9 9 8 8 7 7"},
        {"a pair run stops at a rank held once", "5 5 4 4 3 3", "9 9 8 7 7", "7", "-"},
        {"a single to beat completes nothing", "3", "9 9", "9", "-"},
    };
    for (const TapRow& row : rows) {
        const Card target = play(row.target);
        const std::vector<int> hand = cards(row.hand);
        const std::vector<int> raised =
            AIUtil::getTiShiPoker(&target, hand.begin(), hand.end(), codeOf(hand, row.tapped));
        EXPECT_EQ(raised.empty() ? "-" : ranks(descending(raised)), row.expected) << row.what;
    }
}

// Taps and results are card codes, four to a rank starting with the 3s: 0 is a 3, 4 and 5 are two
// different 4s, 16 is a 7.
struct StraightRow {
    const char* what;
    const char* target;  // "-" for a free lead
    const char* hand;
    int low, high;  // the two tapped codes
    std::vector<int> expected;
};

// Against a straight, taps 0 and 8 (a 3 and a 5) fail because the ranks are not adjacent. On a
// free lead, taps 0 and 24 (a 3 and a 9) fail because the run ends at 7 with no 8 to carry it on
// to the higher tap.
TEST(HintTap, CompletesAStraightBetweenTwoTappedCards) {
    const StraightRow rows[] = {
        {"a free lead runs as far as the ranks go", "-", "3 4 5 6 7", 0, 4, {16, 12, 8, 4, 0}},
        {"a straight to beat stops at its length", "7 6 5 4 3", "3 4 5 6 7 8", 0, 4, {16, 12, 8, 4, 0}},
        {"the tapped cards themselves are used", "-", "3 4 4 5 6 7", 0, 5, {16, 12, 8, 5, 0}},
        {"against a straight the taps must be adjacent ranks", "7 6 5 4 3", "3 4 5 6 7", 0, 8, {}},
        {"a free lead needs five ranks", "-", "3 4 5 6", 0, 4, {}},
        {"the straight must reach the higher tap", "-", "3 4 5 6 7 9", 0, 24, {}},
    };
    for (const StraightRow& row : rows) {
        const Card target = play(std::string(row.target) == "-" ? "" : row.target);
        // A free lead is passed as a null target, not as a card with no pokes.
        const Card* targetOrNull = target.pokes.empty() ? nullptr : &target;
        const std::vector<int> hand = cards(row.hand);
        // Codes are compared here instead of ranks, because the row with two 4s must use the
        // tapped one, code 5, and not code 4.
        EXPECT_EQ(descending(AIUtil::getDanShunPoker(targetOrNull, hand.begin(), hand.end(), row.low, row.high)),
                  row.expected)
            << row.what;
    }
}

}  // namespace
