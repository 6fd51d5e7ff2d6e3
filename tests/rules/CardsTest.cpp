// Card codes, the canonical order and the classifier on hand-picked sets.
#include <gtest/gtest.h>

#include "AIUtil.h"
#include "Card.h"
#include "RulesTestCards.h"

using namespace tolvane::game;

using rulestest::cards;

namespace {

// Passes the codes in the order given, without sorting them, which the test of ascending runs
// needs.
int typeOf(const std::vector<int>& codes) { return AIUtil::getPokeType(codes.begin(), codes.end()); }

TEST(CardCodes, RankValuesFollowTheCodeTable) {
    // The codes lie at the edges of the ranks. Up to 51 the value is code / 4 + 3, so 47 gives 14
    // (the ace) and 48 gives 15 (the two). The jokers need their own values: the formula would
    // give 16 for both 52 and 53.
    const std::pair<int, int> rows[] = {{0, 3}, {3, 3}, {4, 4}, {47, 14}, {48, 15}, {51, 15}, {52, 16}, {53, 17}};
    for (auto [code, value] : rows) EXPECT_EQ(AIUtil::getPokeValue(code), value) << "code " << code;
}

// shunzi checks the steps and the top rank but not the length, so a lone ace passes. That four
// cards are too few for a straight shows only in the classifier, where A K Q J is invalid.
TEST(CardCodes, ShunziNeedsDescendingStepsUpToTheAce) {
    struct Row {
        std::vector<int> codes;
        bool expected;
        const char* what;
    };
    const Row rows[] = {
        {{}, false, "empty range"},
        {{48}, false, "a lone two"},
        {{44}, true, "a lone ace"},
        {{16, 12, 8, 4, 0}, true, "7 6 5 4 3"},
        {{0, 4, 8, 12, 16}, false, "3 4 5 6 7 ascending"},
        {{16, 12, 12, 8}, false, "a repeated rank"},
        {{47, 43, 39, 35, 31}, true, "A K Q J 10"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(AIUtil::shunzi(row.codes.begin(), row.codes.end()), row.expected) << row.what;
    }
}

// The last argument is a card code that stands for its rank. Code 15 is a six, as are 12 and 13,
// so the count is 2 although 15 itself isn't among the cards.
TEST(CardCodes, PokeCountCountsTheRankNotTheCode) {
    const std::vector<int> codes = {12, 13, 40};
    EXPECT_EQ(AIUtil::getPokeCount(codes.begin(), codes.end(), 15), 2);
    EXPECT_EQ(AIUtil::getPokeCount(codes.begin(), codes.end(), 52), 0);
}

// Whole codes are compared, so the two eights have a fixed order as well: 21 before 20.
TEST(CardCodes, SortPutsCodesInDescendingOrder) {
    std::vector<int> codes = {0, 53, 20, 21};
    AIUtil::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{53, 21, 20, 0}));
}

TEST(CardRecord, EmptyCardIsAnInvalidPlayOfValueZero) {
    const Card pass;
    EXPECT_EQ(pass.getPokeType(), TYPE_INVALID);
    EXPECT_EQ(pass.getValue(), 0);
}

// The type is asked for before and after the cards are replaced. An answer remembered from the
// first hand would still say bomb for 9 9.
TEST(CardRecord, TypeAndValueFollowReplacedCards) {
    Card card;
    card.pokes = cards("7 7 7 7");
    EXPECT_EQ(card.getPokeType(), TYPE_BOMB);
    card.pokes = cards("9 9");
    EXPECT_EQ(card.getPokeType(), TYPE_DOUBLE);
    EXPECT_EQ(card.getValue(), 9);
}

struct ClassifierRow {
    const char* ranks;
    int type;
    // An invalid set and the rocket both have 0 here, so the value alone can't tell them apart.
    int value;
};

TEST(Classifier, RecognisesEachKindWithItsValue) {
    // Many rows come in pairs around a rule. Single cards attached to a four or a plane must
    // differ in rank, so 5 5 5 5 6 6 is invalid, yet the two jokers may go with a four. They don't
    // count as a pair for 7 7 7. Twos can't be part of a run, though one may be attached to a
    // plane.
    const ClassifierRow rows[] = {
        {"", TYPE_INVALID, 0},
        {"BJ", TYPE_SINGLE, 17},
        {"9 9", TYPE_DOUBLE, 9},
        {"SJ BJ", TYPE_ROCKET, 0},
        {"7 7 8", TYPE_INVALID, 0},
        {"Q Q Q", TYPE_THREE, 12},
        {"7 7 7 7", TYPE_BOMB, 7},
        {"7 7 7 BJ", TYPE_THREE_1, 7},
        {"K 3 3 3", TYPE_THREE_1, 3},
        {"A K Q J 10", TYPE_SHUNZI, 14},
        {"2 A K Q J", TYPE_INVALID, 0},
        {"A K Q J", TYPE_INVALID, 0},
        {"10 10 9 9 8 8", TYPE_DOUBLELINE, 10},
        {"7 7 6 6", TYPE_INVALID, 0},
        {"4 4 4 3 3 3", TYPE_THREELINE, 4},
        {"A A A 2 2 2", TYPE_INVALID, 0},
        {"3 3 3 4 4", TYPE_THREE_2, 3},
        {"7 7 7 SJ BJ", TYPE_INVALID, 0},
        {"5 5 5 5 6 7", TYPE_FOUR_2, 5},
        {"5 5 5 5 SJ BJ", TYPE_FOUR_2, 5},
        {"5 5 5 5 6 6", TYPE_INVALID, 0},
        {"4 4 4 3 3 3 6 7", TYPE_PLANE, 4},
        {"4 4 4 3 3 3 6 6", TYPE_INVALID, 0},
        {"K K K A A A 2 SJ", TYPE_PLANE, 14},
        {"4 4 4 3 3 3 6 6 7 7", TYPE_PLANE_2, 4},
        {"6 6 6 5 5 5 4 4 4 3 3 3", TYPE_THREELINE, 6},
        {"7 7 7 5 5 5 4 4 4 3 3 3", TYPE_INVALID, 0},
        {"4 4 4 3 3 3 5 5 5 5", TYPE_INVALID, 0},
    };
    for (const ClassifierRow& row : rows) {
        Card card;
        card.pokes = cards(row.ranks);
        EXPECT_EQ(card.getPokeType(), row.type) << row.ranks;
        EXPECT_EQ(card.getValue(), row.value) << row.ranks;
    }
}

// Each set would be legal from high to low: the rocket, the pairs 10 to 8 and the straight 7 to 3.
// The classifier doesn't sort, so code that calls it directly must put the cards in descending
// order first.
TEST(Classifier, RunsAndTheRocketAreRecognisedOnlyInDescendingOrder) {
    const std::vector<int> rocketAscending = {52, 53};
    const std::vector<int> pairsAscending = {20, 21, 24, 25, 28, 29};
    const std::vector<int> straightAscending = {0, 4, 8, 12, 16};
    for (const auto* codes : {&rocketAscending, &pairsAscending, &straightAscending}) {
        EXPECT_EQ(typeOf(*codes), TYPE_INVALID) << rulestest::ranks(*codes);
    }
}

TEST(Classifier, ValueOfAttachedKindsIsTheirHighestTriple) {
    // The value is read from the cards alone, so a kind with attachments ranks by its triple.
    EXPECT_EQ(AIUtil::getPokeTypeValue(cards("9 9 9 A"), TYPE_THREE_1), 9);
    // There are triples of 4 and 5, so the value is 5; the attached two and joker rank higher but
    // don't count.
    EXPECT_EQ(AIUtil::getPokeTypeValue(cards("4 4 4 5 5 5 2 BJ"), TYPE_PLANE), 5);
    EXPECT_EQ(AIUtil::getPokeTypeValue(cards("5 5 5 5 SJ BJ"), TYPE_FOUR_2), 5);
    // The kind is taken from the caller and not checked against the cards: without a triple the
    // result is 0. An empty set also gives 0, even when a single is asked for.
    EXPECT_EQ(AIUtil::getPokeTypeValue(cards("5 6 7"), TYPE_PLANE), 0);
    EXPECT_EQ(AIUtil::getPokeTypeValue({}, TYPE_SINGLE), 0);
}

}  // namespace
