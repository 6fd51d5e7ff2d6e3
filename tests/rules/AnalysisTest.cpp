// The greedy decomposition of a hand into bombs, runs, straights and leftovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "AIUtil.h"
#include "AnalyzePoke.h"
#include "RulesTestCards.h"

using namespace tolvane::game;

using rulestest::cards;
using rulestest::ranks;

namespace {

// A list of groups as "8 7 6 | 5 5", groups in list order.
std::string describe(const AnalyzePoke::GroupList& list) {
    // The bar goes only between groups, so an empty list gives "", which is the default of each
    // field in Lists.
    std::string text;
    for (const auto& group : list) text += (text.empty() ? "" : " | ") + ranks(group);
    return text;
}

// The expected text of each list. A row names just the lists that hold something; the others stay
// "" and are still compared, so an unexpected group is caught. Designated initialisers must follow
// the order of these fields.
struct Lists {
    const char* bombs = "";
    const char* threeLines = "";
    const char* doubleLines = "";
    const char* shunzis = "";
    const char* threes = "";
    const char* doubles = "";
    const char* singles = "";
};

// Compares list by list without stopping, so one failing hand shows each list that differs.
void expectLists(const AnalyzePoke& a, const Lists& want, const std::string& context) {
    EXPECT_EQ(describe(a.bombs), want.bombs) << context;
    EXPECT_EQ(describe(a.threeLines), want.threeLines) << context;
    EXPECT_EQ(describe(a.doubleLines), want.doubleLines) << context;
    EXPECT_EQ(describe(a.shunzis), want.shunzis) << context;
    EXPECT_EQ(describe(a.threes), want.threes) << context;
    EXPECT_EQ(describe(a.doubles), want.doubles) << context;
    EXPECT_EQ(describe(a.singles), want.singles) << context;
}

// In the expected text a list rises from one group to the next, while the cards within a group
// fall. The rows also fix the limits: 9 9 8 8 is too short for a run of pairs and stays two pairs,
// and the two jokers count as a bomb.
TEST(HandAnalysis, SplitsHandsIntoTheGreedyGroups) {
    struct Row {
        const char* hand;
        Lists want;
    };
    const Row rows[] = {
        {"3 4 5 6 7 7 8", {.shunzis = "8 7 6 5 4 3", .singles = "7"}},
        {"K K K K 5 5 5 4 4 4 9 8 7 6 3",
         {.bombs = "K K K K", .threeLines = "5 5 5 4 4 4", .singles = "3 | 6 | 7 | 8 | 9"}},
        {"9 9 8 8 7 7", {.doubleLines = "9 9 8 8 7 7"}},
        {"9 9 8 8", {.doubles = "8 8 | 9 9"}},
        {"A A A K K K", {.threeLines = "A A A K K K"}},
        {"Q Q Q", {.threes = "Q Q Q"}},
        {"2 2 SJ BJ", {.bombs = "BJ SJ", .doubles = "2 2"}},
        {"2 2 2 2 SJ", {.bombs = "2 2 2 2", .singles = "SJ"}},
        {"10 J Q K A A", {.shunzis = "A K Q J 10", .singles = "A"}},
        // A straight takes one card from a triple, leaving a pair; leftovers never form a second straight.
        {"3 4 5 6 7 7 7 8 9", {.shunzis = "9 8 7 6 5 4 3", .doubles = "7 7"}},
        {"3 3 4 4 5 5 6 6 7 7 9 9 9 2 BJ",
         {.doubleLines = "7 7 6 6 5 5 4 4 3 3", .threes = "9 9 9", .singles = "2 | BJ"}},
        {"3 4 5 6 7 9 10 J Q K", {.shunzis = "7 6 5 4 3 | K Q J 10 9"}},
        {"", {}},
    };
    for (const Row& row : rows) {
        // A named variable is needed because setPokes takes a pointer and sorts the hand through
        // it.
        std::vector<int> hand = cards(row.hand);
        auto analysis = AnalyzePoke::getInstance();
        analysis->setPokes(&hand);
        expectLists(*analysis, row.want, row.hand);
    }
}

TEST(HandAnalysis, StraightTakesTheHighestCodeOfEachRankAndFoursAreWrittenFromTheTopCode) {
    // Up to code 51, four codes share a rank, and code / 4 + 3 gives its value: 16 and 17 are both
    // sevens, 20 is an eight and 0 a three. The straight must take 17, the higher seven, and leave
    // 16 as the single.
    std::vector<int> hand = {16, 17, 20, 12, 8, 4, 0};  // 3 4 5 6 7 7 8, both sevens
    AnalyzePoke analysis;
    analysis.setPokes(&hand);
    // Stops the test if there is no straight, since the next line reads the first one.
    ASSERT_EQ(analysis.shunzis.size(), 1u);
    EXPECT_EQ(analysis.shunzis[0], (std::vector<int>{20, 17, 12, 8, 4, 0}));
    EXPECT_EQ(analysis.singles, (AnalyzePoke::GroupList{{16}}));
    EXPECT_EQ(hand, (std::vector<int>{20, 17, 16, 12, 8, 4, 0})) << "the hand is sorted in place";

    std::vector<int> fours = {1, 0, 3, 2};
    analysis.setPokes(&fours);
    EXPECT_EQ(analysis.bombs, (AnalyzePoke::GroupList{{3, 2, 1, 0}}));
}

// Ranks 4 to J can be split in several ways, and the type passed to setPokes decides which. For a
// straight, one card of each rank goes into J to 4, so the triples shrink to pairs and the pairs
// to singles. TYPE_SINGLE names no sequence, so equal ranks just stay together.
TEST(HandAnalysis, RestrictedAnalysisExtractsOnlyTheAskedSequenceKind) {
    struct Row {
        int type;
        Lists want;
    };
    // 5 5 5 4 4 4 9 9 8 8 7 7 6 10 J: a triple run, a pair run and a straight compete for the same ranks.
    const Row rows[] = {
        {TYPE_THREELINE, {.threeLines = "5 5 5 4 4 4", .doubles = "7 7 | 8 8 | 9 9", .singles = "6 | 10 | J"}},
        {TYPE_DOUBLELINE, {.doubleLines = "9 9 8 8 7 7", .threes = "4 4 4 | 5 5 5", .singles = "6 | 10 | J"}},
        {TYPE_SHUNZI, {.shunzis = "J 10 9 8 7 6 5 4", .doubles = "4 4 | 5 5", .singles = "7 | 8 | 9"}},
        {TYPE_SINGLE, {.threes = "4 4 4 | 5 5 5", .doubles = "7 7 | 8 8 | 9 9", .singles = "6 | 10 | J"}},
    };
    for (const Row& row : rows) {
        std::vector<int> hand = cards("5 5 5 4 4 4 9 9 8 8 7 7 6 10 J");
        AnalyzePoke analysis;
        analysis.setPokes(&hand, row.type);
        expectLists(analysis, row.want, "type " + std::to_string(row.type));
    }
}

// remainCount counts groups, not cards: 2 2 SJ BJ is a pair and a rocket, which makes 2, and the
// five cards of 7 6 5 4 3 make 1.
TEST(HandAnalysis, RemainCountAndLastGroupKind) {
    struct Row {
        const char* hand;
        int remain;
        int type;
        // True when a single group is left and it is of the asked kind. 9 9 5 fails because two
        // groups remain. A lone straight gives false even when TYPE_SHUNZI is asked for.
        bool last;
    };
    const Row rows[] = {
        {"2 2 SJ BJ", 2, TYPE_DOUBLE, false}, {"9 9", 1, TYPE_DOUBLE, true}, {"9 9 5", 2, TYPE_DOUBLE, false},
        {"9 9 9", 1, TYPE_THREE, true},       {"BJ", 1, TYPE_SINGLE, true},  {"9 9", 1, TYPE_SINGLE, false},
        {"7 6 5 4 3", 1, TYPE_SHUNZI, false}, {"", 0, TYPE_SINGLE, false},
    };
    for (const Row& row : rows) {
        std::vector<int> hand = cards(row.hand);
        AnalyzePoke analysis;
        analysis.setPokes(&hand);
        EXPECT_EQ(analysis.remainCount(), row.remain) << row.hand;
        EXPECT_EQ(analysis.lastCardTypeEq(row.type), row.last) << row.hand << " type " << row.type;
    }
}

TEST(HandAnalysis, NoHandLeavesTheAnalysisEmpty) {
    AnalyzePoke analysis;
    analysis.setPokes(nullptr);
    // In the other tests setPokes alone fills the lists; this call checks that analyze() copes
    // with a null hand as well.
    analysis.analyze();
    EXPECT_EQ(analysis.remainCount(), 0);
}

// Over random deals: the lists partition the hand, each group is in hand order
// and is a legal combination of its list's kind, and each list rises by rank.
TEST(HandAnalysis, GroupsPartitionRandomHandsIntoLegalCombinations) {
    // The fixed seed makes a failing deal come back on the next run with the same standard
    // library.
    std::mt19937 rng(2101);
    // Codes 0 to 53, each once. Hands are cut from this deck, so they never hold a code twice, and
    // the strict order checks below depend on that.
    std::vector<int> deck(54);
    for (int i = 0; i < 54; ++i) deck[static_cast<std::size_t>(i)] = i;
    // -2 is this test's own mark for calling setPokes without a kind; the others are passed on as
    // they are.
    const int sequenceKinds[] = {-2, TYPE_THREELINE, TYPE_DOUBLELINE, TYPE_SHUNZI, TYPE_SINGLE};
    for (int round = 0; round < 20000; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        // Both ends are included, so empty hands are dealt too.
        const auto size = std::uniform_int_distribution<std::size_t>(0, 20)(rng);
        std::vector<int> hand(deck.begin(), deck.begin() + static_cast<long>(size));
        // Must be copied before the analysis, which reorders hand itself.
        std::vector<int> sorted = hand;
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        // Takes the five settings in turn, which gives each of them 4000 of the 20000 deals.
        const int kind = sequenceKinds[round % 5];
        AnalyzePoke analysis;
        if (kind == -2) {
            analysis.setPokes(&hand);
        } else {
            analysis.setPokes(&hand, kind);
        }
        ASSERT_EQ(hand, sorted);

        std::vector<int> seen;
        // Pairs each list with the kinds its groups may have. Bombs allow two, because the rocket
        // is kept in the same list.
        const std::pair<const AnalyzePoke::GroupList*, std::vector<int>> lists[] = {
            {&analysis.bombs, {TYPE_BOMB, TYPE_ROCKET}},
            {&analysis.threeLines, {TYPE_THREELINE}},
            {&analysis.doubleLines, {TYPE_DOUBLELINE}},
            {&analysis.shunzis, {TYPE_SHUNZI}},
            {&analysis.threes, {TYPE_THREE}},
            {&analysis.doubles, {TYPE_DOUBLE}},
            {&analysis.singles, {TYPE_SINGLE}}};
        for (const auto& [list, kinds] : lists) {
            // Starts afresh for each list, one below the lowest code, so that a group led by code
            // 0 still passes.
            int previousTop = -1;
            for (const auto& group : *list) {
                const int type = AIUtil::getPokeType(group.begin(), group.end());
                EXPECT_NE(std::find(kinds.begin(), kinds.end(), type), kinds.end()) << ranks(group);
                EXPECT_TRUE(std::is_sorted(group.begin(), group.end(), std::greater<>())) << ranks(group);
                EXPECT_GT(group.front(), previousTop) << "list order at " << ranks(group);
                previousTop = group.front();
                seen.insert(seen.end(), group.begin(), group.end());
            }
        }
        // The groups were collected list by list, so they are sorted before the comparison. A card
        // that was lost, used twice or made up then shows as a difference from the hand.
        std::sort(seen.begin(), seen.end(), std::greater<>());
        ASSERT_EQ(seen, sorted) << ranks(sorted);
    }
}

}  // namespace
