// The classifier against an independent model of the combination catalogue.
//
// The model below is written from the catalogue of kinds (how many cards, which
// shape, which value), by rank counts, without following the classifier's
// steps. It is compared with AIUtil::getPokeType on every rank multiset of up
// to five cards and on a large seeded sample of six to twenty cards. Where the
// classifier deliberately reads the catalogue more narrowly, the difference is
// listed below as a known class with its own predicate; any other difference
// fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <random>

#include "AIUtil.h"
#include "Card.h"
#include "RulesTestCards.h"

using namespace tolvane::game;

namespace {

constexpr int kLowRank = 3;
constexpr int kHighRank = 17;

// Cards per rank value 3..17 (16 and 17 are the jokers).
struct RankCounts {
    std::array<int, kHighRank + 1> of{};

    int total() const {
        int n = 0;
        for (int r = kLowRank; r <= kHighRank; ++r) n += of[r];
        return n;
    }
    int ranksWith(int count) const {
        int ranks = 0;
        for (int r = kLowRank; r <= kHighRank; ++r) ranks += of[r] == count ? 1 : 0;
        return ranks;
    }
    bool has(int count) const { return ranksWith(count) > 0; }
};

// The ranks holding exactly `count` cards form one run of consecutive ranks,
// of at least `minRanks`, topping out at most at the ace. Returns the run length or 0.
int runOf(const RankCounts& h, int count, int minRanks) {
    int low = 0;
    int high = 0;
    int ranks = 0;
    for (int r = kLowRank; r <= kHighRank; ++r) {
        if (h.of[r] != count) continue;
        if (ranks == 0) low = r;
        high = r;
        ++ranks;
    }
    if (ranks < minRanks || high > 14 || high - low + 1 != ranks) return 0;
    return ranks;
}

// The catalogue of kinds, read as a player would read it.
int modelType(const RankCounts& h) {
    const int n = h.total();
    const bool bothJokers = h.of[16] == 1 && h.of[17] == 1;
    const int distinct = 15 - h.ranksWith(0);
    if (n == 1) return TYPE_SINGLE;
    if (n == 2 && bothJokers) return TYPE_ROCKET;
    if (n == 2 && h.has(2)) return TYPE_DOUBLE;
    if (n == 3 && h.has(3)) return TYPE_THREE;
    if (n == 4 && h.has(4)) return TYPE_BOMB;
    if (n == 4 && h.has(3)) return TYPE_THREE_1;
    if (n == 5 && h.has(3) && h.has(2)) return TYPE_THREE_2;
    if (n >= 5 && distinct == n && runOf(h, 1, 5) == n) return TYPE_SHUNZI;
    if (n >= 6 && runOf(h, 2, 3) * 2 == n) return TYPE_DOUBLELINE;
    if (n >= 6 && runOf(h, 3, 2) * 3 == n) return TYPE_THREELINE;
    if (n == 6 && h.has(4) && h.ranksWith(1) == 2) return TYPE_FOUR_2;
    // Planes: every triple in one run, then one card of a rank seen once per triple,
    // or one pair per triple (any cards that split into pairs; jokers never pair).
    const int triples = runOf(h, 3, 2);
    if (triples > 0 && h.ranksWith(3) == triples) {
        if (h.ranksWith(1) == triples && n == 4 * triples) return TYPE_PLANE;
        const bool restPairs = h.of[16] == 0 && h.of[17] == 0 && !h.has(1);
        if (restPairs && n == 5 * triples) return TYPE_PLANE_2;
    }
    return TYPE_INVALID;
}

// Differences the classifier makes on purpose.
struct KnownDifference {
    const char* why;
    std::function<bool(const RankCounts&, int model, int actual)> applies;
};

const KnownDifference kKnownDifferences[] = {
    {"a four is never read as two pairs of a plane: the classifier tallies only cards whose rank "
     "occurs once, twice or three times, so a four of a kind falls outside every plane",
     [](const RankCounts& h, int model, int actual) {
         return model == TYPE_PLANE_2 && actual == TYPE_INVALID && h.has(4);
     }},
};

std::vector<int> codesFor(const RankCounts& h, std::mt19937& rng) {
    std::vector<int> codes;
    for (int r = kLowRank; r <= 15; ++r) {
        std::array<int, 4> suits = {0, 1, 2, 3};
        std::shuffle(suits.begin(), suits.end(), rng);
        for (int k = 0; k < h.of[r]; ++k) codes.push_back((r - 3) * 4 + suits[k]);
    }
    if (h.of[16]) codes.push_back(52);
    if (h.of[17]) codes.push_back(53);
    std::sort(codes.begin(), codes.end(), std::greater<>());
    return codes;
}

class ClassifierModel : public ::testing::Test {
protected:
    void check(const RankCounts& h, const std::vector<int>& codes) {
        const int model = modelType(h);
        const int actual = AIUtil::getPokeType(codes.begin(), codes.end());
        if (model == actual) {
            ++agreedByType[actual];
            return;
        }
        for (const KnownDifference& known : kKnownDifferences) {
            if (known.applies(h, model, actual)) {
                ++knownDifferences;
                return;
            }
        }
        ADD_FAILURE() << rulestest::ranks(codes) << ": classifier " << actual << ", catalogue " << model;
    }

    std::map<int, int> agreedByType;
    int knownDifferences = 0;
};

void forEachMultiset(RankCounts& h, int rank, int left, const std::function<void(const RankCounts&)>& visit) {
    if (rank > kHighRank) {
        visit(h);
        return;
    }
    const int most = std::min(left, rank >= 16 ? 1 : 4);
    for (int c = 0; c <= most; ++c) {
        h.of[rank] = c;
        forEachMultiset(h, rank + 1, left - c, visit);
    }
    h.of[rank] = 0;
}

TEST_F(ClassifierModel, AgreesOnEverySetOfUpToFiveCards) {
    std::mt19937 rng(5);
    RankCounts h;
    int sets = 0;
    forEachMultiset(h, kLowRank, 5, [&](const RankCounts& counts) {
        ++sets;
        check(counts, codesFor(counts, rng));
    });
    EXPECT_GT(sets, 10000);
    for (int type : {TYPE_INVALID, TYPE_SINGLE, TYPE_DOUBLE, TYPE_THREE, TYPE_THREE_1, TYPE_SHUNZI, TYPE_BOMB,
                     TYPE_ROCKET, TYPE_THREE_2}) {
        EXPECT_GT(agreedByType[type], 0) << "type " << type;
    }
}

// Random sets are built around a shape (a run of triples, pairs or singles, or a
// four) and then disturbed, so that the rare kinds and their near misses occur
// often; plain uniform deals are mixed in.
RankCounts randomSet(std::mt19937& rng) {
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    RankCounts h;
    for (;;) {
        h = RankCounts{};
        const int shape = pick(0, 6);
        if (shape == 6) {
            h.of[pick(kLowRank, 15)] = 4;
            for (int k = 0; k < 2; ++k) h.of[pick(kLowRank, kHighRank)] += 1;
        } else if (shape == 0) {
            std::vector<int> deck(54);
            for (int i = 0; i < 54; ++i) deck[static_cast<std::size_t>(i)] = i;
            std::shuffle(deck.begin(), deck.end(), rng);
            for (int i = 0, n = pick(6, 20); i < n; ++i)
                h.of[AIUtil::getPokeValue(deck[static_cast<std::size_t>(i)])]++;
        } else {
            const int perRank = shape <= 3 ? shape : 3;  // singles, pairs, triples; 4 and 5 are planes
            const int length = pick(2, perRank == 1 ? 12 : 6);
            const int top = pick(kLowRank + length - 1, 15);
            for (int r = top - length + 1; r <= top; ++r) h.of[r] = perRank;
            for (int k = 0; shape >= 4 && k < length; ++k) {
                const int r = pick(kLowRank, kHighRank);
                const int add = shape == 4 ? 1 : 2;
                h.of[r] += add;
            }
            for (int k = pick(0, 2); k > 0; --k) h.of[pick(kLowRank, kHighRank)] += pick(0, 1) ? 1 : -1;
        }
        bool valid = true;
        for (int r = kLowRank; r <= kHighRank; ++r) {
            valid = valid && h.of[r] >= 0 && h.of[r] <= (r >= 16 ? 1 : 4);
        }
        const int n = h.total();
        if (valid && n >= 6 && n <= 20) return h;
    }
}

TEST_F(ClassifierModel, AgreesOnSeededRandomSetsOfSixToTwentyCards) {
    std::mt19937 rng(20261223);
    for (int i = 0; i < 200000; ++i) {
        const RankCounts h = randomSet(rng);
        check(h, codesFor(h, rng));
    }
    // The sample must reach every kind of six or more cards, and the known differences.
    for (int type :
         {TYPE_INVALID, TYPE_SHUNZI, TYPE_DOUBLELINE, TYPE_THREELINE, TYPE_PLANE, TYPE_FOUR_2, TYPE_PLANE_2}) {
        EXPECT_GT(agreedByType[type], 50) << "type " << type;
    }
    EXPECT_GT(knownDifferences, 0);
}

}  // namespace
