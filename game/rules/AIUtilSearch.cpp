// Whether one play beats another, and which cards of a hand beat a play.
//
// The search never enumerates subsets: it reads the groups of the hand
// analysis in a fixed order and answers the first group, or a fixed slice of
// one, that beats. Being incomplete is intended; a computer seat that misses a
// clever split plays like the game always has.
//
// The groups read are slices of a FlatAnalysis and the plays are SmallCards,
// so a search allocates nothing but the vector a public function returns; the
// computer's follow passes in the analysis it already built (BeatingSearch.h).
#include <algorithm>
#include <span>

#include "AIUtil.h"
#include "AnalysisReads.h"
#include "BeatingSearch.h"
#include "base/Clock.h"
#include "base/Random.h"

namespace tolvane::game {

namespace rules {

Target Target::of(const Card& card) {
    const int type = card.getPokeType();
    // Card::getValue would classify the cards a second time.
    return {type, AIUtil::getPokeTypeValue(card.pokes, type), card.pokes.size()};
}

namespace {

using Cards = SmallCards;
using Group = GroupSlice;

enum class Form { Weighted, Plain };

// The sorted hand, its analysis and the combination to beat.
struct Search {
    const FlatAnalysis& analysis;
    std::span<const int> hand;
    Target target;
    Form form = Form::Plain;
};

const Group* firstBeating(const SliceList& list, int value) {
    for (const Group& group : list) {
        if (groupBeats(group, value)) return &group;
    }
    return nullptr;
}

Cards whole(const Group& group) { return Cards(group.begin(), group.end()); }

Cards sortedUnion(const Group& group, const Group& more) {
    Cards cards(group.begin(), group.end());
    cards.append(more.begin(), more.end());
    sortDescending(cards.begin(), cards.end());
    return cards;
}

Cards followSingle(const Search& s) {
    if (const Group* single = firstBeating(s.analysis.singles, s.target.value)) return whole(*single);
    // The highest card outside a rocket and a four of twos, even if it breaks a group.
    const std::size_t k = (s.analysis.jokerCount == 2 ? 2 : 0) + (s.analysis.twoCount == 4 ? 4 : 0);
    Cards cards;
    if (k < s.hand.size() && valueOf(s.hand[k]) > s.target.value) cards.push_back(s.hand[k]);
    return cards;
}

Cards followDouble(const Search& s) {
    const int v = s.target.value;
    if (const Group* pair = firstBeating(s.analysis.doubles, v)) return whole(*pair);
    // One pair out of a pair run: the lowest card that beats is always the lower card of its pair.
    for (const Group& run : s.analysis.doubleLines) {
        for (std::size_t i = run.size() - 1; i >= 1; --i) {
            if (valueOf(run[i]) > v) return Cards(run.begin() + (i - 1), run.begin() + (i + 1));
        }
    }
    if (const Group* three = firstBeating(s.analysis.threes, v)) return Cards(three->begin(), three->begin() + 2);
    return {};
}

Cards followThree(const Search& s) {
    if (const Group* three = firstBeating(s.analysis.threes, s.target.value)) return whole(*three);
    return {};
}

// Only the first beating triple is tried; without an attachment the search moves on to bombs.
Cards followThreeOne(const Search& s) {
    if (s.hand.size() < 4) return {};
    const Group* three = firstBeating(s.analysis.threes, s.target.value);
    if (three == nullptr) return {};
    const int attachment = threeOneAttachment(s.analysis, s.hand, *three);
    if (attachment < 0) return {};
    return sortedUnion(*three, Group(&attachment, 1));
}

// The weighted form keeps a lone pair rather than spend it on a triple.
Cards followThreeTwo(const Search& s) {
    if (s.hand.size() < 5) return {};
    const Group* three = firstBeating(s.analysis.threes, s.target.value);
    const std::size_t pairsNeeded = s.form == Form::Weighted ? 2 : 1;
    if (three == nullptr || s.analysis.doubles.size() < pairsNeeded) return {};
    return sortedUnion(*three, s.analysis.doubles.front());
}

// A straight of the target's length, else one or two cards longer cut to the
// lowest window that still beats. Longer straights are left whole on purpose.
Cards followShunzi(const Search& s) {
    const std::size_t n = s.target.size;
    const int v = s.target.value;
    for (const Group& straight : s.analysis.shunzis) {
        if (straight.size() == n && groupBeats(straight, v)) return whole(straight);
    }
    for (const Group& straight : s.analysis.shunzis) {
        if ((straight.size() != n + 1 && straight.size() != n + 2) || !groupBeats(straight, v)) continue;
        std::size_t from = 0;
        if (straight.size() == n + 1) {
            from = valueOf(straight[1]) > v ? 1 : 0;
        } else {
            from = valueOf(straight[2]) > v ? 2 : (valueOf(straight[1]) > v ? 1 : 0);
        }
        return Cards(straight.begin() + from, straight.begin() + from + n);
    }
    return {};
}

// Pair runs and triple runs are scanned from the highest group down.
Cards followDoubleLine(const Search& s) {
    const SliceList& runs = s.analysis.doubleLines;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (run->size() < s.target.size || !groupBeats(*run, s.target.value)) continue;
        if (run->size() == s.target.size) return whole(*run);
        const Window window = doubleLineWindow(*run, static_cast<int>(s.target.size / 2), s.target.value);
        return Cards(run->begin() + window.first, run->begin() + window.last);
    }
    return {};
}

Cards followThreeLine(const Search& s) {
    const SliceList& runs = s.analysis.threeLines;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        if (run->size() < s.target.size || !groupBeats(*run, s.target.value)) continue;
        return Cards(run->begin(), run->begin() + s.target.size);
    }
    return {};
}

Cards followBomb(const Search& s) {
    if (const Group* bomb = firstBeating(s.analysis.bombs, s.target.value)) return whole(*bomb);
    return {};
}

Cards lowestBomb(const Search& s) { return s.analysis.bombs.empty() ? Cards{} : whole(s.analysis.bombs.front()); }

// Below the threshold a bomb is a gamble of at most 17 in 100, drawn from the
// shared generator freshly reseeded with the time in whole seconds.
Cards bombStep(const Search& s, int willingness) {
    if (s.form == Form::Plain || willingness > 89) return lowestBomb(s);
    tolvane::random::seed(static_cast<long>(tolvane::clock::nowSeconds()));
    const long draw = tolvane::random::next() % 100;
    // willingness / 5 is the integer part of willingness * 0.2, without floating-point rounding.
    if (draw < willingness / 5) return lowestBomb(s);
    return {};
}

// The groups of the target's own kind that beat it; empty when none does.
Cards followOwnKind(const Search& s) {
    switch (s.target.type) {
        case TYPE_SINGLE: return followSingle(s);
        case TYPE_DOUBLE: return followDouble(s);
        case TYPE_THREE: return followThree(s);
        case TYPE_THREE_1: return followThreeOne(s);
        case TYPE_THREE_2: return followThreeTwo(s);
        case TYPE_SHUNZI: return followShunzi(s);
        case TYPE_DOUBLELINE: return followDoubleLine(s);
        case TYPE_THREELINE: return followThreeLine(s);
        default: return {};
    }
}

Cards search(const Search& s, int willingness) {
    if (s.target.type == TYPE_BOMB) return followBomb(s);
    if (s.target.type == TYPE_ROCKET) return {};
    Cards found = followOwnKind(s);
    if (found.empty()) found = bombStep(s, willingness);
    return found;
}

// The search over its own sorted copy of the hand and its own analysis.
std::vector<int> searchCopy(const Card* targetCard, AIUtil::Iter first, AIUtil::Iter last, Form form, int willingness) {
    if (targetCard == nullptr) return {};
    SmallCards hand(first, last);
    sortDescending(hand.begin(), hand.end());
    const Target target = Target::of(*targetCard);
    FlatAnalysis analysis;
    // The plain form extracts only the target's own kind of sequence, so singles
    // and pairs are not locked into runs.
    analysis.decompose(hand.begin(), hand.end(),
                       form == Form::Weighted ? FlatAnalysis::allSequences() : FlatAnalysis::sequencesFor(target.type));
    return search({analysis, {hand.begin(), hand.end()}, target, form}, willingness).toVector();
}

}  // namespace

SmallCards weightedFollow(const Target& target, const FlatAnalysis& fullAnalysis, int willingness) {
    const std::span<const int> hand(fullAnalysis.handFirst, fullAnalysis.handLast);
    return search({fullAnalysis, hand, target, Form::Weighted}, willingness);
}

}  // namespace rules

using rules::Form;

bool AIUtil::compare(const Card* a, const Card* b) {
    if (a == nullptr) return false;
    const int typeA = a->getPokeType();
    if (b == nullptr) return typeA != TYPE_INVALID;
    const int typeB = b->getPokeType();
    if (typeA != typeB) {
        if (typeA == TYPE_ROCKET) return true;
        if (typeB == TYPE_ROCKET) return false;
        return typeA == TYPE_BOMB;
    }
    return a->pokes.size() == b->pokes.size() && a->getValue() > b->getValue();
}

std::vector<int> AIUtil::findBigThanCardSimple2(const Card* target, Iter first, Iter last, int willingness) {
    return rules::searchCopy(target, first, last, Form::Weighted, willingness);
}

std::vector<int> AIUtil::findBigThanCardSimple2(const Card* target, Iter first, Iter last) {
    return rules::searchCopy(target, first, last, Form::Plain, 0);
}

bool AIUtil::noBigCard(const Card* target, Iter first, Iter last) {
    return findBigThanCardSimple2(target, first, last).empty();
}

int AIUtil::threeOneAttachment(const AnalyzePoke& analysis, const AnalyzePoke::Group& three) {
    const std::span<const int> hand = analysis.pokes ? std::span<const int>(*analysis.pokes) : std::span<const int>();
    return rules::threeOneAttachment(analysis, hand, three);
}

std::vector<int> AIUtil::doubleLineWindow(const AnalyzePoke::Group& run, int pairs, int value) {
    const rules::Window window = rules::doubleLineWindow(run, pairs, value);
    return {run.begin() + static_cast<long>(window.first), run.begin() + static_cast<long>(window.last)};
}

}  // namespace tolvane::game
