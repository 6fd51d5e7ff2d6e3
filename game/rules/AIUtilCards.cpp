// Rank values, the canonical order and the combination classifier.
#include <algorithm>
#include <utility>

#include "AIUtil.h"

int AIUtil::m_an = 0;

int AIUtil::getPokeValue(int code) {
    if (code == SMALL_JOKER) return 16;
    if (code == BIG_JOKER) return 17;
    return code / 4 + 3;
}

void AIUtil::sort(MutableIter first, MutableIter last) {
    // An exchange sort on purpose: its swaps are what the hand's order has always been built from.
    for (auto i = first; i != last; ++i) {
        for (auto j = std::next(i); j != last; ++j) {
            if (*i < *j) std::iter_swap(i, j);
        }
    }
}

bool AIUtil::shunzi(Iter first, Iter last) {
    if (first == last || getPokeValue(*first) > 14) return false;
    for (auto it = std::next(first); it != last; ++it) {
        if (getPokeValue(*it) != getPokeValue(*std::prev(it)) - 1) return false;
    }
    return true;
}

int AIUtil::getPokeCount(Iter first, Iter last, int code) {
    const int value = getPokeValue(code);
    return static_cast<int>(std::count_if(first, last, [value](int c) { return getPokeValue(c) == value; }));
}

namespace {

using Cards = std::vector<int>;

// How many cards of `cards` share the rank of each card, in the same order:
// getPokeCount over the whole set, from one tally when every code is a card.
std::vector<int> rankCounts(const Cards& cards) {
    std::vector<int> counts;
    counts.reserve(cards.size());
    int perValue[18] = {};
    for (int code : cards) {
        const int value = AIUtil::getPokeValue(code);
        if (value < 3 || value > 17) {
            for (int c : cards) counts.push_back(AIUtil::getPokeCount(cards.begin(), cards.end(), c));
            return counts;
        }
        ++perValue[value];
    }
    for (int code : cards) counts.push_back(perValue[AIUtil::getPokeValue(code)]);
    return counts;
}

bool hasCount(const std::vector<int>& counts, int wanted) {
    return std::find(counts.begin(), counts.end(), wanted) != counts.end();
}

bool allCounts(const std::vector<int>& counts, int wanted) {
    return std::all_of(counts.begin(), counts.end(), [wanted](int c) { return c == wanted; });
}

// Every `step`-th card from position 0: one card per rank of a run of equal groups.
Cards everyNth(const Cards& cards, std::size_t step) {
    Cards picked;
    for (std::size_t i = 0; i < cards.size(); i += step) picked.push_back(cards[i]);
    return picked;
}

bool isRun(const Cards& oneCardPerRank) { return AIUtil::shunzi(oneCardPerRank.begin(), oneCardPerRank.end()); }

// Triples with attachments: the count-3 cards must form a run, with exactly one single per
// triple (a plane) or one pair per triple (a plane with pairs). Fours fit neither.
int planeType(const Cards& cards, const std::vector<int>& counts) {
    const std::size_t n = cards.size();
    if (n < 8 || (n % 4 != 0 && n % 5 != 0)) return TYPE_INVALID;
    Cards triples;
    std::size_t singles = 0;
    std::size_t pairCards = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (counts[i] == 3) triples.push_back(cards[i]);
        if (counts[i] == 1) ++singles;
        if (counts[i] == 2) ++pairCards;
    }
    Cards tops = everyNth(triples, 3);
    AIUtil::sort(tops.begin(), tops.end());
    const bool triplesRun = isRun(tops);
    if (triples.size() == 3 * singles && n == triples.size() + singles && triplesRun) return TYPE_PLANE;
    if (triples.size() == 3 * (pairCards / 2) && n == pairCards + triples.size() && triplesRun) {
        return TYPE_PLANE_2;
    }
    return TYPE_INVALID;
}

}  // namespace

int AIUtil::getPokeType(Iter first, Iter last) {
    const Cards cards(first, last);
    const std::size_t n = cards.size();
    if (n == 0) return TYPE_INVALID;
    if (n == 1) return TYPE_SINGLE;
    const auto value = [&cards](std::size_t i) { return getPokeValue(cards[i]); };
    if (n == 2) {
        // Only big joker then small joker is the rocket; the order matters.
        if (cards[0] == BIG_JOKER && cards[1] == SMALL_JOKER) return TYPE_ROCKET;
        return value(0) == value(1) ? TYPE_DOUBLE : TYPE_INVALID;
    }
    if (n == 3) return value(0) == value(1) && value(2) == value(1) ? TYPE_THREE : TYPE_INVALID;
    const std::vector<int> counts = rankCounts(cards);
    if (n == 4) {
        // Sorted, a triple always covers position 0 or 1.
        if (counts[0] == 3 || counts[1] == 3) return TYPE_THREE_1;
        return counts[0] == 4 ? TYPE_BOMB : TYPE_INVALID;
    }
    if (n == 5 && hasCount(counts, 3) && hasCount(counts, 2)) return TYPE_THREE_2;
    if (shunzi(cards.begin(), cards.end())) return TYPE_SHUNZI;
    if (n == 5) return TYPE_INVALID;
    if (n == 6 && hasCount(counts, 4) && hasCount(counts, 1)) return TYPE_FOUR_2;
    if (allCounts(counts, 2) && isRun(everyNth(cards, 2))) return TYPE_DOUBLELINE;
    if (allCounts(counts, 3) && isRun(everyNth(cards, 3))) return TYPE_THREELINE;
    return planeType(cards, counts);
}

namespace {

// The rank value of the first `length` consecutive cards of equal rank, or 0 when there are none.
int firstRunValue(const Cards& pokes, std::size_t length) {
    for (std::size_t i = 0; i + length <= pokes.size(); ++i) {
        const int v = AIUtil::getPokeValue(pokes[i]);
        bool equal = true;
        for (std::size_t k = 1; k < length && equal; ++k) equal = AIUtil::getPokeValue(pokes[i + k]) == v;
        if (equal) return v;
    }
    return 0;
}

}  // namespace

int AIUtil::getPokeTypeValue(const std::vector<int>& pokes, int type) {
    switch (type) {
    case TYPE_SINGLE:
    case TYPE_DOUBLE:
    case TYPE_THREE:
    case TYPE_SHUNZI:
    case TYPE_DOUBLELINE:
    case TYPE_THREELINE:
    case TYPE_BOMB:
        return pokes.empty() ? 0 : getPokeValue(pokes.front());
    case TYPE_THREE_1:
    case TYPE_PLANE:
    case TYPE_THREE_2:
    case TYPE_PLANE_2:
        // In descending order the first triple met is the highest one.
        return firstRunValue(pokes, 3);
    case TYPE_FOUR_2:
        return firstRunValue(pokes, 4);
    default:
        return 0;
    }
}
