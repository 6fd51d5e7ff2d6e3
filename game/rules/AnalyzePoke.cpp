// The greedy decomposition of a hand. Steps run in a fixed order over the rank
// counts of 3..A: fours, triple runs, pair runs, straights, then the leftover
// triples, pairs and singles, and finally the twos and jokers, which never
// join a sequence.
#include "AnalyzePoke.h"

#include "AIUtil.h"

namespace {

constexpr int kRanks = 12;  // 3 .. ace
constexpr int kUsed = -1;

// Rank index 0..11 of a three .. ace, or -1 for a two, a joker or a code that is no card.
int rankIndexOf(int code) { return code >= 0 && code < 48 ? code / 4 : -1; }

bool isTwo(int code) { return code >= 48 && code < 52; }
bool isJoker(int code) { return code == SMALL_JOKER || code == BIG_JOKER; }

}  // namespace

std::unique_ptr<AnalyzePoke> AnalyzePoke::getInstance() { return std::make_unique<AnalyzePoke>(); }

void AnalyzePoke::init() {
    for (int& c : counts) c = 0;
    twoCount = 0;
    jokerCount = 0;
    for (GroupList* list : {&bombs, &threeLines, &doubleLines, &shunzis, &threes, &doubles, &singles}) {
        list->clear();
    }
}

void AnalyzePoke::setPokes(std::vector<int>* hand) {
    if (adopt(hand)) analyze();
}

void AnalyzePoke::setPokes(std::vector<int>* hand, int type) {
    if (adopt(hand)) analyze(type);
}

bool AnalyzePoke::adopt(std::vector<int>* hand) {
    pokes = hand;
    init();
    if (pokes == nullptr) return false;
    AIUtil::sort(pokes->begin(), pokes->end());
    return true;
}

void AnalyzePoke::analyze() { decompose({.threeLines = true, .doubleLines = true, .shunzis = true}); }

void AnalyzePoke::analyze(int type) {
    decompose({.threeLines = type == TYPE_THREELINE,
               .doubleLines = type == TYPE_DOUBLELINE,
               .shunzis = type == TYPE_SHUNZI});
}

void AnalyzePoke::decompose(SequenceKinds kinds) {
    count();
    if (pokes == nullptr) return;
    extractBombs();
    if (kinds.threeLines) extractRuns(3, 2, threeLines);
    if (kinds.doubleLines) extractRuns(2, 3, doubleLines);
    if (kinds.shunzis) extractShunzis();
    extractLeftovers();
    extractTwosAndJokers();
}

void AnalyzePoke::count() {
    init();
    for (int& size : rankSize_) size = 0;
    if (pokes == nullptr) return;
    for (int code : *pokes) {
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

void AnalyzePoke::extractBombs() {
    for (int r = 0; r < kRanks; ++r) {
        if (counts[r] != 4) continue;
        bombs.push_back({4 * r + 3, 4 * r + 2, 4 * r + 1, 4 * r});
        counts[r] = kUsed;
    }
}

// Maximal runs of ranks holding exactly `cardsPerRank` cards; a run of at least
// `minRanks` ranks becomes one group of all their cards.
void AnalyzePoke::extractRuns(int cardsPerRank, int minRanks, GroupList& into) {
    int start = 0;
    for (int r = 0; r <= kRanks; ++r) {
        if (r < kRanks && counts[r] == cardsPerRank) continue;
        if (r - start >= minRanks) {
            Group run;
            for (int k = r - 1; k >= start; --k) run.insert(run.end(), rankCards_[k], rankCards_[k] + rankSize_[k]);
            for (int k = start; k < r; ++k) counts[k] = kUsed;
            into.push_back(std::move(run));
        }
        start = r + 1;
    }
}

// Maximal runs of ranks with at least one card left; each run of five or more
// gives one straight of the highest card of each rank, and only one pass is
// made, so what a run leaves behind never forms a second straight.
void AnalyzePoke::extractShunzis() {
    int start = 0;
    for (int r = 0; r <= kRanks; ++r) {
        if (r < kRanks && counts[r] >= 1) continue;
        if (r - start >= 5) {
            Group straight;
            for (int k = r - 1; k >= start; --k) {
                straight.push_back(rankCards_[k][0]);
                --counts[k];
            }
            shunzis.push_back(std::move(straight));
        }
        start = r + 1;
    }
}

AnalyzePoke::Group AnalyzePoke::lastCardsOfRank(int rankIndex, int howMany) const {
    const int* end = rankCards_[rankIndex] + rankSize_[rankIndex];
    return Group(end - howMany, end);
}

// What no sequence took: whole triples, and the last (lowest-coded) pair or
// single of ranks a straight passed through.
void AnalyzePoke::extractLeftovers() {
    for (auto [size, list] : {std::pair{3, &threes}, std::pair{2, &doubles}, std::pair{1, &singles}}) {
        for (int r = 0; r < kRanks; ++r) {
            if (counts[r] != size) continue;
            list->push_back(lastCardsOfRank(r, size));
            counts[r] = kUsed;
        }
    }
}

// In a sorted hand these are the cards right after the jokers and the jokers
// themselves; they are picked by code so that a hand is never read past its end.
void AnalyzePoke::extractTwosAndJokers() {
    Group twos;
    Group jokers;
    for (int code : *pokes) {
        if (isTwo(code)) twos.push_back(code);
        if (isJoker(code)) jokers.push_back(code);
    }
    if (!twos.empty() && twos.size() <= 4) {
        GroupList* lists[] = {&singles, &doubles, &threes, &bombs};
        lists[twos.size() - 1]->push_back(std::move(twos));
    }
    if (jokers.size() == 1) singles.push_back(std::move(jokers));
    if (jokers.size() == 2) bombs.push_back(std::move(jokers));
}

int AnalyzePoke::remainCount() const {
    std::size_t total = 0;
    for (const GroupList* list : {&bombs, &threeLines, &doubleLines, &shunzis, &threes, &doubles, &singles}) {
        total += list->size();
    }
    return static_cast<int>(total);
}

bool AnalyzePoke::lastCardTypeEq(int type) const {
    if (remainCount() > 1) return false;
    switch (type) {
    case 1: return singles.size() == 1;
    case 2: return doubles.size() == 1;
    case 3: return threes.size() == 1;
    default: return false;
    }
}
