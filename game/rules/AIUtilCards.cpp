// Rank values, the canonical order and the combination classifier.
#include <algorithm>
#include <utility>

#include "AIUtil.h"
#include "SmallCards.h"

namespace tolvane::game {

int AIUtil::getPokeValue(int code) {
    if (code == SMALL_JOKER) return RANK_SMALL_JOKER;
    if (code == BIG_JOKER) return RANK_BIG_JOKER;
    return code / 4 + RANK_THREE;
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
    if (first == last || getPokeValue(*first) > RANK_ACE) return false;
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

using rules::SmallCards;

// How many cards of the set share the rank of a card: getPokeCount over the
// whole set, read from a table of rank counts (values 3..17) filled in one
// pass. A code that is no card falls back to counting the set.
class RankCounts {
public:
    RankCounts(AIUtil::Iter first, AIUtil::Iter last) : first_(first), last_(last) {
        for (auto it = first; it != last; ++it) {
            const int value = AIUtil::getPokeValue(*it);
            if (value < 3 || value > 17) {
                tabled_ = false;
                return;
            }
            ++perValue_[value];
        }
    }

    int of(int code) const {
        return tabled_ ? perValue_[AIUtil::getPokeValue(code)] : AIUtil::getPokeCount(first_, last_, code);
    }
    bool any(int wanted) const {
        return std::any_of(first_, last_, [&](int code) { return of(code) == wanted; });
    }
    bool all(int wanted) const {
        return std::all_of(first_, last_, [&](int code) { return of(code) == wanted; });
    }

private:
    AIUtil::Iter first_;
    AIUtil::Iter last_;
    int perValue_[18] = {};
    bool tabled_ = true;
};

// AIUtil::shunzi over every `step`-th card from the first: one card per rank of a run of equal groups.
template <class It>
bool isRunEvery(It first, It last, std::ptrdiff_t step) {
    const std::ptrdiff_t n = last - first;
    if (n == 0 || AIUtil::getPokeValue(first[0]) > RANK_ACE) return false;
    for (std::ptrdiff_t i = step; i < n; i += step) {
        if (AIUtil::getPokeValue(first[i]) != AIUtil::getPokeValue(first[i - step]) - 1) return false;
    }
    return true;
}

// Triples with attachments: the count-3 cards must form a run, with exactly one single per
// triple (a plane) or one pair per triple (a plane with pairs). Fours fit neither.
int planeType(AIUtil::Iter first, AIUtil::Iter last, const RankCounts& counts) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n < 8 || (n % 4 != 0 && n % 5 != 0)) return TYPE_INVALID;
    SmallCards tops;  // every third card of the count-3 cards, in the set's order
    std::size_t triples = 0;
    std::size_t singles = 0;
    std::size_t pairCards = 0;
    for (auto it = first; it != last; ++it) {
        const int count = counts.of(*it);
        if (count == 3 && triples++ % 3 == 0) tops.push_back(*it);
        if (count == 1) ++singles;
        if (count == 2) ++pairCards;
    }
    rules::sortDescending(tops.begin(), tops.end());
    const bool triplesRun = isRunEvery(tops.begin(), tops.end(), 1);
    if (triples == 3 * singles && n == triples + singles && triplesRun) return TYPE_PLANE;
    if (triples == 3 * (pairCards / 2) && n == pairCards + triples && triplesRun) return TYPE_PLANE_2;
    return TYPE_INVALID;
}

}  // namespace

int AIUtil::getPokeType(Iter first, Iter last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n == 0) return TYPE_INVALID;
    if (n == 1) return TYPE_SINGLE;
    const auto value = [first](std::size_t i) { return getPokeValue(first[static_cast<std::ptrdiff_t>(i)]); };
    if (n == 2) {
        // Only big joker then small joker is the rocket; the order matters.
        if (first[0] == BIG_JOKER && first[1] == SMALL_JOKER) return TYPE_ROCKET;
        return value(0) == value(1) ? TYPE_DOUBLE : TYPE_INVALID;
    }
    if (n == 3) return value(0) == value(1) && value(2) == value(1) ? TYPE_THREE : TYPE_INVALID;
    const RankCounts counts(first, last);
    if (n == 4) {
        // Sorted, a triple always covers position 0 or 1.
        if (counts.of(first[0]) == 3 || counts.of(first[1]) == 3) return TYPE_THREE_1;
        return counts.of(first[0]) == 4 ? TYPE_BOMB : TYPE_INVALID;
    }
    if (n == 5 && counts.any(3) && counts.any(2)) return TYPE_THREE_2;
    if (shunzi(first, last)) return TYPE_SHUNZI;
    if (n == 5) return TYPE_INVALID;
    if (n == 6 && counts.any(4) && counts.any(1)) return TYPE_FOUR_2;
    if (counts.all(2) && isRunEvery(first, last, 2)) return TYPE_DOUBLELINE;
    if (counts.all(3) && isRunEvery(first, last, 3)) return TYPE_THREELINE;
    return planeType(first, last, counts);
}

namespace {

// The rank value of the first `length` consecutive cards of equal rank, or 0 when there are none.
int firstRunValue(const std::vector<int>& pokes, std::size_t length) {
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
        case TYPE_BOMB: return pokes.empty() ? 0 : getPokeValue(pokes.front());
        case TYPE_THREE_1:
        case TYPE_PLANE:
        case TYPE_THREE_2:
        case TYPE_PLANE_2:
            // In descending order the first triple met is the highest one.
            return firstRunValue(pokes, 3);
        case TYPE_FOUR_2: return firstRunValue(pokes, 4);
        default: return 0;
    }
}

}  // namespace tolvane::game
