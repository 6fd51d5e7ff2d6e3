// Properties of the beating-play search over seeded random (target, hand) pairs.
//
// Every answer of either form is drawn from the hand, is a legal combination
// and beats the target. The plain form passes exactly when the hand holds no
// bomb (a four of a kind or the rocket; against a bomb: none that beats) and
// nothing of the target's shape beats *as the search reads the hand*. The
// search is incomplete on purpose, so "of the target's shape" is defined here
// from rank counts, as the groups it can use:
//   single      any card above the target;
//   pair        a rank of two or three cards above it (jokers never pair);
//   triple      a rank of exactly three above it;
//   three+one   such a triple in a hand of four or more cards;
//   three+two   such a triple and some rank of exactly two cards (a second
//               triple is never split for the pair);
//   straight    a maximal run of present ranks 3..A whose length is the
//               target's or one or two more, topped above the target (longer
//               runs are never cut);
//   pair run    a maximal run of ranks of exactly two cards, three or more
//               long, as long as the target, topped above it (triples never
//               lend a pair);
//   triple run  a maximal run of ranks of exactly three cards, as long as the
//               target, topped above it;
//   plane, four with two, plane with pairs: never (only bombs answer them).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>

#include "AIUtil.h"
#include "RulesTestCards.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace {

using Counts = std::array<int, 18>;  // cards per rank value 3..17

Counts countsOf(const std::vector<int>& codes) {
    Counts counts{};
    for (int code : codes) ++counts[static_cast<std::size_t>(AIUtil::getPokeValue(code))];
    return counts;
}

int at(const Counts& c, int rank) { return c[static_cast<std::size_t>(rank)]; }

bool anyRank(const Counts& c, int low, int high, const std::function<bool(int rank, int count)>& test) {
    for (int r = low; r <= high; ++r) {
        if (test(r, at(c, r))) return true;
    }
    return false;
}

// Some maximal run of ranks 3..A whose counts pass `inRun` has a length accepted by
// `lengthFits` and a top rank above `value`.
bool someRun(const Counts& c, const std::function<bool(int)>& inRun, const std::function<bool(int)>& lengthFits,
             int value) {
    int length = 0;
    for (int r = 3; r <= 15; ++r) {
        if (r <= 14 && inRun(at(c, r))) {
            ++length;
            continue;
        }
        if (length > 0 && lengthFits(length) && r - 1 > value) return true;
        length = 0;
    }
    return false;
}

bool shapeFindable(const Counts& hand, std::size_t handSize, int type, int value, int n) {
    const auto above = [value](int r) { return r > value; };
    switch (type) {
        case TYPE_SINGLE: return anyRank(hand, 3, 17, [&](int r, int k) { return k > 0 && above(r); });
        case TYPE_DOUBLE: return anyRank(hand, 3, 15, [&](int r, int k) { return k >= 2 && above(r); });
        case TYPE_THREE: return anyRank(hand, 3, 15, [&](int r, int k) { return k == 3 && above(r); });
        case TYPE_THREE_1:
            return handSize >= 4 && anyRank(hand, 3, 15, [&](int r, int k) { return k == 3 && above(r); });
        case TYPE_THREE_2:
            return anyRank(hand, 3, 15, [&](int r, int k) { return k == 3 && above(r); }) &&
                   anyRank(hand, 3, 15, [](int, int k) { return k == 2; });
        case TYPE_SHUNZI:
            return someRun(
                hand, [](int k) { return k >= 1; }, [n](int l) { return l >= n && l <= n + 2; }, value);
        case TYPE_DOUBLELINE:
            return someRun(
                hand, [](int k) { return k == 2; }, [n](int l) { return l >= 3 && 2 * l >= n; }, value);
        case TYPE_THREELINE:
            return someRun(
                hand, [](int k) { return k == 3; }, [n](int l) { return l >= 2 && 3 * l >= n; }, value);
        default: return false;
    }
}

bool plainShouldPass(const Counts& hand, std::size_t handSize, const Card& target) {
    const int type = target.getPokeType();
    const int value = target.getValue();
    const bool rocket = at(hand, 16) == 1 && at(hand, 17) == 1;
    if (type == TYPE_ROCKET) return true;
    if (type == TYPE_BOMB) return !rocket && !anyRank(hand, 3, 15, [&](int r, int k) { return k == 4 && r > value; });
    const bool bomb = rocket || anyRank(hand, 3, 15, [](int, int k) { return k == 4; });
    return !bomb && !shapeFindable(hand, handSize, type, value, static_cast<int>(target.pokes.size()));
}

// A random combination of the given kind, as rank counts.
Counts randomShape(int type, std::mt19937& rng) {
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    Counts c{};
    auto run = [&](int perRank, int minLength, int maxLength) {
        const int length = pick(minLength, maxLength);
        const int top = pick(2 + length, 14);
        for (int r = top - length + 1; r <= top; ++r) c[static_cast<std::size_t>(r)] = perRank;
        return length;
    };
    auto addTo = [&](int low, int high, int count) {  // to a rank still empty
        for (;;) {
            const int r = pick(low, high);
            if (at(c, r) == 0) {
                c[static_cast<std::size_t>(r)] = count;
                return;
            }
        }
    };
    switch (type) {
        case TYPE_SINGLE: addTo(3, 17, 1); break;
        case TYPE_DOUBLE: addTo(3, 15, 2); break;
        case TYPE_THREE: addTo(3, 15, 3); break;
        case TYPE_THREE_1:
            addTo(3, 15, 3);
            addTo(3, 17, 1);
            break;
        case TYPE_THREE_2:
            addTo(3, 15, 3);
            addTo(3, 15, 2);
            break;
        case TYPE_BOMB: addTo(3, 15, 4); break;
        case TYPE_ROCKET: c[16] = c[17] = 1; break;
        case TYPE_FOUR_2:
            addTo(3, 15, 4);
            addTo(3, 17, 1);
            addTo(3, 17, 1);
            break;
        case TYPE_SHUNZI: run(1, 5, 12); break;
        case TYPE_DOUBLELINE: run(2, 3, 10); break;
        case TYPE_THREELINE: run(3, 2, 6); break;
        case TYPE_PLANE:
            for (int k = run(3, 2, 5); k > 0; --k) addTo(3, 17, 1);
            break;
        case TYPE_PLANE_2:
            for (int k = run(3, 2, 4); k > 0; --k) addTo(3, 15, 2);
            break;
        default: break;
    }
    return c;
}

std::vector<int> randomCodes(const Counts& c, std::vector<bool>& taken, std::mt19937& rng) {
    std::vector<int> codes;
    for (int r = 3; r <= 15; ++r) {
        std::array<int, 4> suits = {0, 1, 2, 3};
        std::shuffle(suits.begin(), suits.end(), rng);
        for (int k = 0; k < at(c, r); ++k) codes.push_back((r - 3) * 4 + suits[static_cast<std::size_t>(k)]);
    }
    if (at(c, 16)) codes.push_back(52);
    if (at(c, 17)) codes.push_back(53);
    for (int code : codes) taken[static_cast<std::size_t>(code)] = true;
    std::sort(codes.begin(), codes.end(), std::greater<>());
    return codes;
}

void expectFairAnswer(const std::vector<int>& answer, const std::vector<int>& hand, const Card& target,
                      const char* form) {
    if (answer.empty()) return;
    for (int code : answer) {
        ASSERT_NE(std::find(hand.begin(), hand.end(), code), hand.end())
            << form << ": " << rulestest::ranks(answer) << " not from " << rulestest::ranks(hand);
    }
    std::vector<int> distinct = answer;
    std::sort(distinct.begin(), distinct.end());
    ASSERT_EQ(std::adjacent_find(distinct.begin(), distinct.end()), distinct.end()) << form;
    Card played;
    played.pokes = answer;
    ASSERT_NE(played.getPokeType(), TYPE_INVALID) << form << ": " << rulestest::ranks(answer);
    ASSERT_TRUE(AIUtil::compare(&played, &target))
        << form << ": " << rulestest::ranks(answer) << " on " << rulestest::ranks(target.pokes);
}

const int kKinds[] = {TYPE_SINGLE, TYPE_DOUBLE, TYPE_THREE, TYPE_THREE_1, TYPE_SHUNZI,  TYPE_DOUBLELINE, TYPE_THREELINE,
                      TYPE_PLANE,  TYPE_FOUR_2, TYPE_BOMB,  TYPE_ROCKET,  TYPE_THREE_2, TYPE_PLANE_2};
// 13 kinds of 7700 pairs each: just over 100 000 pairs, split so they can run in parallel.
constexpr int kPairsPerKind = 7700;

class BeatingSearchProperties : public ::testing::TestWithParam<int> {};

TEST_P(BeatingSearchProperties, AnswersAreFairAndThePlainFormPassesExactlyWhenNothingItCanReadBeats) {
    const int kind = GetParam();
    const tolvane::FixedClock clock(1766400000);
    const tolvane::ScopedClock useClock(clock);
    std::mt19937 rng(1303u + static_cast<unsigned>(kind));
    int plainPasses = 0;
    int plainAnswers = 0;

    for (int round = 0; round < kPairsPerKind; ++round) {
        std::vector<bool> taken(54, false);
        Card target;
        target.owner = 1;
        target.pokes = randomCodes(randomShape(kind, rng), taken, rng);
        ASSERT_EQ(target.getPokeType(), kind) << rulestest::ranks(target.pokes);

        std::vector<int> rest;
        for (int code = 0; code < 54; ++code) {
            if (!taken[static_cast<std::size_t>(code)]) rest.push_back(code);
        }
        std::shuffle(rest.begin(), rest.end(), rng);
        const auto size = std::uniform_int_distribution<std::size_t>(0, 20)(rng);
        std::vector<int> hand(rest.begin(), rest.begin() + static_cast<long>(size));
        std::sort(hand.begin(), hand.end(), std::greater<>());
        const std::vector<int> before = hand;

        const std::vector<int> plain = AIUtil::findBigThanCardSimple2(&target, hand.begin(), hand.end());
        expectFairAnswer(plain, hand, target, "plain");
        ASSERT_EQ(plain.empty(), plainShouldPass(countsOf(hand), hand.size(), target))
            << "plain on " << rulestest::ranks(target.pokes) << " from " << rulestest::ranks(hand) << " gave "
            << rulestest::ranks(plain);
        ++(plain.empty() ? plainPasses : plainAnswers);

        const int willingness = std::uniform_int_distribution<int>(0, 100)(rng);
        const long draw = std::uniform_int_distribution<long>(0, 99)(rng);
        tolvane::ScriptedRandom random{draw};
        const tolvane::ScopedRandom useRandom(random);
        const std::vector<int> weighted =
            AIUtil::findBigThanCardSimple2(&target, hand.begin(), hand.end(), willingness);
        expectFairAnswer(weighted, hand, target, "weighted");
        if (kind != TYPE_BOMB && kind != TYPE_ROCKET) {
            Card played;
            played.pokes = weighted;
            const int playedType = played.getPokeType();
            if (playedType == TYPE_BOMB || playedType == TYPE_ROCKET) {
                ASSERT_TRUE(willingness > 89 || draw < willingness / 5)
                    << "bombed at willingness " << willingness << " with draw " << draw;
            }
        }
        ASSERT_EQ(hand, before) << "the hand is never changed";
    }
    // The sample must reach both outcomes (nothing ever beats the rocket).
    EXPECT_GT(plainPasses, 0);
    if (kind != TYPE_ROCKET) {
        EXPECT_GT(plainAnswers, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BeatingSearchProperties, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<int>& kindInfo) {
                             return "Type" + std::to_string(kindInfo.param);
                         });

}  // namespace
