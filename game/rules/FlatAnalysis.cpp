// The greedy decomposition of a hand. Steps run in a fixed order over the rank
// counts of 3..A: fours, triple runs, pair runs, straights, then the leftover
// triples, pairs and singles, and finally the twos and jokers, which never
// join a sequence.
#include "FlatAnalysis.h"

#include "AnalysisReads.h"
#include "Card.h"

namespace tolvane::game {

namespace rules {

namespace {

constexpr int kRanks = 12;  // 3 .. ace
constexpr int kUsed = -1;

// Rank index 0..11 of a three .. ace, or -1 for a two, a joker or a code that is no card.
int rankIndexOf(int code) { return code >= 0 && code < 48 ? code / 4 : -1; }

bool isTwo(int code) { return code >= 48 && code < 52; }
bool isJoker(int code) { return code == SMALL_JOKER || code == BIG_JOKER; }

}  // namespace

FlatAnalysis::SequenceKinds FlatAnalysis::sequencesFor(int type) {
    return {
        .threeLines = type == TYPE_THREELINE, .doubleLines = type == TYPE_DOUBLELINE, .shunzis = type == TYPE_SHUNZI};
}

void FlatAnalysis::decompose(const int* first, const int* last, SequenceKinds kinds) {
    handFirst = first;
    handLast = last;
    for (SliceList* list : {&bombs, &threeLines, &doubleLines, &shunzis, &threes, &doubles, &singles}) list->clear();
    poolSize_ = 0;
    count();
    extractBombs();
    if (kinds.threeLines) extractRuns(3, 2, threeLines);
    if (kinds.doubleLines) extractRuns(2, 3, doubleLines);
    if (kinds.shunzis) extractShunzis();
    extractLeftovers();
    extractTwosAndJokers();
}

void FlatAnalysis::count() {
    for (int& c : counts) c = 0;
    for (int& size : rankSize_) size = 0;
    twoCount = 0;
    jokerCount = 0;
    for (const int* card = handFirst; card != handLast; ++card) {
        const int code = *card;
        const int r = rankIndexOf(code);
        if (isJoker(code)) {
            ++jokerCount;
        } else if (isTwo(code)) {
            ++twoCount;
        } else if (r >= 0 && rankSize_[r] < 4) {
            rankCards_[r][rankSize_[r]++] = code;
            ++counts[r];
        }
    }
}

void FlatAnalysis::extractBombs() {
    for (int r = 0; r < kRanks; ++r) {
        if (counts[r] != 4) continue;
        open();
        for (int suit = 3; suit >= 0; --suit) add(4 * r + suit);
        closeInto(bombs);
        counts[r] = kUsed;
    }
}

// Maximal runs of ranks holding exactly `cardsPerRank` cards; a run of at least
// `minRanks` ranks becomes one group of all their cards.
void FlatAnalysis::extractRuns(int cardsPerRank, int minRanks, SliceList& into) {
    int start = 0;
    for (int r = 0; r <= kRanks; ++r) {
        if (r < kRanks && counts[r] == cardsPerRank) continue;
        if (r - start >= minRanks) {
            open();
            for (int k = r - 1; k >= start; --k) {
                for (int i = 0; i < rankSize_[k]; ++i) add(rankCards_[k][i]);
            }
            for (int k = start; k < r; ++k) counts[k] = kUsed;
            closeInto(into);
        }
        start = r + 1;
    }
}

// Maximal runs of ranks with at least one card left; each run of five or more
// gives one straight of the highest card of each rank, and only one pass is
// made, so what a run leaves behind never forms a second straight.
void FlatAnalysis::extractShunzis() {
    int start = 0;
    for (int r = 0; r <= kRanks; ++r) {
        if (r < kRanks && counts[r] >= 1) continue;
        if (r - start >= 5) {
            open();
            for (int k = r - 1; k >= start; --k) {
                add(rankCards_[k][0]);
                --counts[k];
            }
            closeInto(shunzis);
        }
        start = r + 1;
    }
}

// What no sequence took: whole triples, and the last (lowest-coded) pair or
// single of ranks a straight passed through. One pass over the ranks fills all
// three lists, each in rank order.
void FlatAnalysis::extractLeftovers() {
    SliceList* bySize[] = {nullptr, &singles, &doubles, &threes};
    for (int r = 0; r < kRanks; ++r) {
        const int size = counts[r];
        if (size < 1 || size > 3) continue;
        open();
        for (int i = rankSize_[r] - size; i < rankSize_[r]; ++i) add(rankCards_[r][i]);
        closeInto(*bySize[size]);
        counts[r] = kUsed;
    }
}

// In a sorted hand these are the cards right after the jokers and the jokers
// themselves; they are picked by code so that a hand is never read past its end.
// More than four twos or two jokers (repeated codes) form no group.
void FlatAnalysis::extractTwosAndJokers() {
    if (twoCount >= 1 && twoCount <= 4) {
        open();
        for (const int* card = handFirst; card != handLast; ++card) {
            if (isTwo(*card)) add(*card);
        }
        SliceList* lists[] = {&singles, &doubles, &threes, &bombs};
        closeInto(*lists[twoCount - 1]);
    }
    if (jokerCount == 1 || jokerCount == 2) {
        open();
        for (const int* card = handFirst; card != handLast; ++card) {
            if (isJoker(*card)) add(*card);
        }
        closeInto(jokerCount == 1 ? singles : bombs);
    }
}

int FlatAnalysis::remainCount() const { return rules::remainCount(*this); }

bool FlatAnalysis::lastCardTypeEq(int type) const { return rules::lastCardTypeEq(*this, type); }

}  // namespace rules

}  // namespace tolvane::game
