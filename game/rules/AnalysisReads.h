#pragma once
// The reads of a hand analysis that the lead choice, the beating-play search
// and the hints share, written once for both forms of the analysis: the
// public AnalyzePoke (lists of vectors, which a caller may also fill itself)
// and the FlatAnalysis of the decision path (lists of pool slices). Each
// template needs only size(), empty(), front(), operator[] and iteration of a
// list and of a group.
#include <algorithm>
#include <cstddef>
#include <span>

#include "Card.h"
#include "Person.h"

namespace tolvane::game {

namespace rules {

inline int valueOf(int code) {
    if (code == SMALL_JOKER) return 16;
    if (code == BIG_JOKER) return 17;
    return code / 4 + 3;
}

template <class Group>
bool groupBeats(const Group& group, int value) {
    return !group.empty() && valueOf(group.front()) > value;
}

// --- Counting groups -------------------------------------------------------------

// AnalyzePoke::remainCount: the number of groups over the seven lists.
template <class Analysis>
int remainCount(const Analysis& a) {
    return static_cast<int>(a.bombs.size() + a.threeLines.size() + a.doubleLines.size() + a.shunzis.size() +
                            a.threes.size() + a.doubles.size() + a.singles.size());
}

// AnalyzePoke::lastCardTypeEq: at most one group left, and it is the one single (1), pair (2) or triple (3).
template <class Analysis>
bool lastCardTypeEq(const Analysis& a, int type) {
    if (remainCount(a) > 1) return false;
    switch (type) {
        case 1: return a.singles.size() == 1;
        case 2: return a.doubles.size() == 1;
        case 3: return a.threes.size() == 1;
        default: return false;
    }
}

// --- The group to lead ---------------------------------------------------------

constexpr int kAboveEveryCode = 55;

struct LeadChoice {
    int type = -1;
    int index = 0;
    int bound = kAboveEveryCode;  // first card code of the chosen group
    bool chosen() const { return type >= 0; }
};

// Takes every group of `groups` whose top card is strictly below the bound (an earlier group keeps a tie).
template <class List>
void takeLower(LeadChoice& choice, const List& groups, int type) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].front() < choice.bound) choice = {type, static_cast<int>(i), groups[i].front()};
    }
}

// Takes the group of `groups` with the highest top card (a later group wins a tie).
template <class List>
void takeHighest(LeadChoice& choice, const List& groups, int type) {
    int best = -1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].front() >= best) {
            best = groups[i].front();
            choice = {type, static_cast<int>(i), best};
        }
    }
}

// AnalyzePoke::getMinType: the group to lead as its type code and index (type -1 when none).
template <class Analysis>
LeadChoice chooseLead(const Analysis& analysis, const Person* up, const Person* down, int dzPerson) {
    // The next seat is an opponent unless the landlord acts just before this seat
    // (then the next seat is the partner). A watched opponent is one about to go out.
    const bool nextIsOpponent = up->position != dzPerson;
    const int nextCards = down->pokers ? static_cast<int>(down->pokers->size()) : 0;
    const int watched = nextIsOpponent && nextCards <= 2 ? nextCards : -1;

    LeadChoice choice;
    takeLower(choice, analysis.threeLines, TYPE_THREELINE);
    takeLower(choice, analysis.doubleLines, TYPE_DOUBLELINE);
    takeLower(choice, analysis.shunzis, TYPE_SHUNZI);
    takeLower(choice, analysis.threes, TYPE_THREE);
    if (watched == 2) {
        if (choice.chosen()) return choice;
        // Against two cards left: the highest pair, unless a single below its top card exists.
        takeHighest(choice, analysis.doubles, TYPE_DOUBLE);
    } else {
        takeLower(choice, analysis.doubles, TYPE_DOUBLE);
        if (watched == 1) {
            // Against one card left: anything but a single, else the highest single.
            if (!choice.chosen()) takeHighest(choice, analysis.singles, TYPE_SINGLE);
            return choice;
        }
    }
    takeLower(choice, analysis.singles, TYPE_SINGLE);
    return choice;
}

// --- Pieces of a follow ---------------------------------------------------------

// AIUtil::threeOneAttachment over the analysed hand (empty when there is none).
template <class Analysis, class Group>
int threeOneAttachment(const Analysis& analysis, std::span<const int> hand, const Group& three) {
    if (!analysis.singles.empty()) return analysis.singles.front().front();
    for (auto straight = analysis.shunzis.rbegin(); straight != analysis.shunzis.rend(); ++straight) {
        if (straight->size() >= 6) return straight->front();
    }
    if (three.empty()) return -1;
    const int tripleValue = valueOf(three.front());
    for (int code : hand) {
        if (valueOf(code) != tripleValue) return code;
    }
    return -1;
}

// Positions [first, last) in the run of AIUtil::doubleLineWindow; first == last when there is none.
struct Window {
    std::size_t first = 0;
    std::size_t last = 0;
};

template <class Group>
Window doubleLineWindow(const Group& run, int pairs, int value) {
    const int runPairs = static_cast<int>(run.size() / 2);
    if (pairs <= 0 || runPairs < pairs || !groupBeats(run, value)) return {};
    int lowestBeating = 0;
    for (int i = static_cast<int>(run.size()) - 1; i >= 0; --i) {
        if (valueOf(run[static_cast<std::size_t>(i)]) > value) {
            lowestBeating = i / 2;
            break;
        }
    }
    // Too few pairs below it: move the window up until it fits.
    const int top = std::min(lowestBeating, runPairs - pairs);
    return {static_cast<std::size_t>(2 * top), static_cast<std::size_t>(2 * (top + pairs))};
}

}  // namespace rules

}  // namespace tolvane::game
