// The human's play hints: the lead suggestion, the stepping follow suggestion
// and the completions around tapped cards. They only suggest cards; whether a
// suggestion may be played is checked when the human plays it.
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

#include "AIUtil.h"
#include "base/KeyValueStore.h"

namespace tolvane::game {

namespace {

constexpr int kAce = 14;

using Group = AnalyzePoke::Group;
using GroupList = AnalyzePoke::GroupList;

void append(std::vector<int>& cards, const Group& group) { cards.insert(cards.end(), group.begin(), group.end()); }

int topValue(const Group& group) { return AIUtil::getPokeValue(group.front()); }

// A follow candidate: the cards to suggest and the value the next press continues from.
struct Candidate {
    std::vector<int> cards;
    int value = 0;
};

// The candidate that one primary list offers above `floor` for the target, if any.
// `keep` is the stored value, which exact-length runs leave unchanged.
using CandidateScan = std::function<std::optional<Candidate>(int floor, int keep)>;

// The lowest group (of exactly `length` cards unless 0) whose top card is above `floor`.
std::optional<Candidate> lowestAbove(const GroupList& groups, int floor, std::size_t length = 0) {
    for (const Group& group : groups) {
        if ((length == 0 || group.size() == length) && topValue(group) > floor)
            return Candidate{group, topValue(group)};
    }
    return std::nullopt;
}

// The primary scan of the target's type over the restricted analysis of the hand;
// empty when the type has no stepping list (only the plain search applies).
std::optional<CandidateScan> primaryScan(const Card& target, const AnalyzePoke& analysis, std::size_t handSize) {
    const std::size_t length = target.pokes.size();
    switch (target.getPokeType()) {
        case TYPE_SINGLE: return [&](int floor, int) { return lowestAbove(analysis.singles, floor); };
        case TYPE_DOUBLE: return [&](int floor, int) { return lowestAbove(analysis.doubles, floor); };
        case TYPE_THREE: return [&](int floor, int) { return lowestAbove(analysis.threes, floor); };
        case TYPE_BOMB: return [&](int floor, int) { return lowestAbove(analysis.bombs, floor); };
        case TYPE_SHUNZI: return [&, length](int floor, int) { return lowestAbove(analysis.shunzis, floor, length); };
        case TYPE_THREE_1:
            return [&, handSize](int floor, int) -> std::optional<Candidate> {
                if (handSize < 4) return std::nullopt;
                auto found = lowestAbove(analysis.threes, floor);
                if (!found) return std::nullopt;
                const int extra = AIUtil::threeOneAttachment(analysis, found->cards);
                if (extra < 0) return std::nullopt;
                found->cards.push_back(extra);
                return found;
            };
        case TYPE_THREE_2:
            return [&, handSize](int floor, int) -> std::optional<Candidate> {
                if (handSize < 5 || analysis.doubles.empty()) return std::nullopt;
                auto found = lowestAbove(analysis.threes, floor);
                if (found) append(found->cards, analysis.doubles.front());
                return found;
            };
        case TYPE_DOUBLELINE:
            // Scanned from the highest run, so presses keep landing on the highest suitable run.
            return [&, length](int floor, int keep) -> std::optional<Candidate> {
                for (auto run = analysis.doubleLines.rbegin(); run != analysis.doubleLines.rend(); ++run) {
                    if (run->size() < length || topValue(*run) <= floor) continue;
                    if (run->size() == length) return Candidate{*run, keep};
                    std::vector<int> window = AIUtil::doubleLineWindow(*run, static_cast<int>(length / 2), floor);
                    if (window.empty()) continue;
                    const auto lowestAboveFloor = std::find_if(
                        run->rbegin(), run->rend(), [&](int code) { return AIUtil::getPokeValue(code) > floor; });
                    return Candidate{window, AIUtil::getPokeValue(*lowestAboveFloor)};
                }
                return std::nullopt;
            };
        case TYPE_THREELINE:
            return [&, length](int floor, int keep) -> std::optional<Candidate> {
                for (auto run = analysis.threeLines.rbegin(); run != analysis.threeLines.rend(); ++run) {
                    if (run->size() < length || topValue(*run) <= floor) continue;
                    if (run->size() == length) return Candidate{*run, keep};
                    return Candidate{Group(run->begin(), run->begin() + static_cast<std::ptrdiff_t>(length)),
                                     topValue(*run)};
                }
                return std::nullopt;
            };
        default: return std::nullopt;
    }
}

std::vector<int> cardsOfRank(const std::vector<int>& hand, int rank) {
    std::vector<int> cards;
    std::copy_if(hand.begin(), hand.end(), std::back_inserter(cards),
                 [rank](int code) { return AIUtil::getPokeValue(code) == rank; });
    return cards;
}

// The last two cards of rank value `rank` in hand order, or empty when the hand holds fewer.
std::vector<int> lowestPairOfRank(const std::vector<int>& hand, int rank) {
    const std::vector<int> cards = cardsOfRank(hand, rank);
    if (cards.size() < 2) return {};
    return {cards[cards.size() - 2], cards.back()};
}

}  // namespace

std::vector<int> AIUtil::outCardByItsself(Iter first, Iter last) {
    std::vector<int> hand(first, last);
    if (hand.empty()) return {};
    AnalyzePoke analysis;
    analysis.setPokes(&hand);
    const GroupList& singles = analysis.singles;
    const GroupList& doubles = analysis.doubles;

    std::vector<int> cards;
    // Four with two needs a real four: the rocket with two singles is no combination.
    if (hand.size() == 6 && !analysis.bombs.empty() && analysis.bombs.front().size() == 4 && singles.size() >= 2) {
        cards = analysis.bombs.front();
        cards.push_back(singles[0].front());
        cards.push_back(singles[1].front());
        return cards;
    }
    if (!analysis.threeLines.empty()) {
        // Unlike the computer's own lead, a suggested plane prefers pairs as wings.
        cards = analysis.threeLines.front();
        const std::size_t triples = cards.size() / 3;
        if (doubles.size() >= triples) {
            for (std::size_t i = 0; i < triples; ++i) append(cards, doubles[i]);
        } else if (singles.size() >= triples) {
            for (std::size_t i = 0; i < triples; ++i) cards.push_back(singles[i].front());
        }
        return cards;
    }
    if (!analysis.doubleLines.empty()) return analysis.doubleLines.front();
    if (!analysis.shunzis.empty()) return analysis.shunzis.front();
    if (!analysis.threes.empty()) {
        cards = analysis.threes.front();
        if (!doubles.empty()) {
            append(cards, doubles.front());
        } else if (!singles.empty()) {
            cards.push_back(singles.front().front());
        }
        return cards;
    }
    if (!doubles.empty()) return doubles.front();
    if (!singles.empty()) return singles.front();
    if (!analysis.bombs.empty()) return analysis.bombs.front();
    return {hand.front()};
}

std::vector<int> AIUtil::findBigThanCardSimple3(const Card* target, Iter first, Iter last,
                                                tolvane::KeyValueStore& store) {
    if (target == nullptr) return {};
    const int targetValue = target->getValue();
    if (!store.getBool("paizhi", false)) {
        store.setBool("paizhi", true);
        store.setInt("value", targetValue);
        store.setInt("Value", targetValue);
    }
    std::vector<int> hand(first, last);
    AnalyzePoke analysis;
    analysis.setPokes(&hand, target->getPokeType());
    const std::optional<CandidateScan> scan = primaryScan(*target, analysis, hand.size());
    if (scan) {
        const int latest = store.getInt("Value", targetValue);
        std::optional<Candidate> found = (*scan)(latest, latest);
        // Past the highest candidate: start again from the lowest one above the target.
        if (!found) found = (*scan)(store.getInt("value", 0), latest);
        if (found) {
            store.setInt("Value", found->value);
            return found->cards;
        }
    }
    // Nothing of the target's own kind beats it: the rest of the plain search, bombs last.
    return findBigThanCardSimple2(target, first, last);
}

std::vector<int> AIUtil::getTiShiPoker(const Card* target, Iter first, Iter last, int code) {
    const std::vector<int> hand(first, last);
    const int rank = getPokeValue(code);
    if (code >= SMALL_JOKER && hand.size() >= 2 && hand[0] == BIG_JOKER && hand[1] == SMALL_JOKER) {
        return {BIG_JOKER, SMALL_JOKER};
    }
    if (getPokeCount(hand.begin(), hand.end(), code) == 4) return cardsOfRank(hand, rank);
    if (target == nullptr) return {};

    const int type = target->getPokeType();
    if (type == TYPE_DOUBLE) {
        const auto at = std::find(hand.begin(), hand.end(), code);
        if (at == hand.end()) return {};
        if (at + 1 != hand.end() && getPokeValue(*(at + 1)) == rank) return {code, *(at + 1)};
        if (at != hand.begin() && getPokeValue(*(at - 1)) == rank) return {code, *(at - 1)};
        return {};
    }
    if (type == TYPE_THREE || type == TYPE_THREE_1 || type == TYPE_THREE_2) {
        return getPokeCount(hand.begin(), hand.end(), code) == 3 ? cardsOfRank(hand, rank) : std::vector<int>{};
    }
    if (type == TYPE_DOUBLELINE) {
        // Consecutive pairs upwards from the tapped rank; a rank held less than twice ends the run.
        const std::size_t pairs = target->pokes.size() / 2;
        std::vector<int> cards;
        for (int r = rank; r <= kAce && cards.size() < 2 * pairs; ++r) {
            const std::vector<int> pair = lowestPairOfRank(hand, r);
            if (pair.empty()) break;
            append(cards, pair);
        }
        return cards.size() == 2 * pairs ? cards : std::vector<int>{};
    }
    return {};
}

std::vector<int> AIUtil::getDanShunPoker(const Card* target, Iter first, Iter last, int code1, int code2) {
    const int low = std::min(code1, code2);
    const int high = std::max(code1, code2);
    const int lowRank = getPokeValue(low);
    const int highRank = getPokeValue(high);
    std::size_t length = 0;  // 0: as long as the ranks continue
    if (target != nullptr) {
        if (target->getPokeType() != TYPE_SHUNZI || highRank != lowRank + 1) return {};
        length = target->pokes.size();
    }

    // Walk the hand upwards from its lowest card, one card per rank from the lower tapped card.
    std::vector<int> cards;
    int rank = lowRank;
    for (auto it = std::make_reverse_iterator(last); it != std::make_reverse_iterator(first); ++it) {
        if (rank > kAce || (length != 0 && cards.size() == length)) break;
        const int value = getPokeValue(*it);
        if (value < rank) continue;
        if (value > rank) break;  // a missing rank ends the straight
        cards.push_back(rank == lowRank ? low : rank == highRank ? high : *it);
        ++rank;
    }
    const bool reachesHigh = rank > highRank;
    const std::size_t needed = length != 0 ? length : 5;
    if (!reachesHigh || cards.size() < needed) return {};
    return cards;
}

}  // namespace tolvane::game
