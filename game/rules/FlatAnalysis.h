#pragma once
// The hand analysis without a heap: the same greedy decomposition as
// AnalyzePoke (see AnalyzePoke.h), with every group a slice of one card pool
// inside the object and every list a fixed array of slices. The computer's
// decisions and the beating-play search read it directly; AnalyzePoke runs it
// and copies the slices into its public lists, so both forms always agree.
//
// Why not reuse AnalyzePoke objects instead: its lists are vectors of vectors
// that the table reads and may fill itself, and emptying them frees every
// group, so a reused object would still allocate a vector per group.
//
// Capacity: every grouped card comes from one rank's at most four cards (the
// rank tally ignores a fifth copy), at most four twos or both jokers, so the
// pool never holds more than 54 codes; no list can hold more than 14 groups
// (twelve ranks, the twos and a joker). The hand itself is only read and may
// be of any length.
#include <array>
#include <cstddef>
#include <iterator>

#include "SmallCards.h"

namespace tolvane::game {

namespace rules {

// One group: cards of the pool in hand (descending) order, the highest first.
class GroupSlice {
public:
    GroupSlice() = default;
    GroupSlice(const int* first, std::size_t size) : first_(first), size_(size) {}

    const int* begin() const { return first_; }
    const int* end() const { return first_ + size_; }
    std::reverse_iterator<const int*> rbegin() const { return std::reverse_iterator<const int*>(end()); }
    std::reverse_iterator<const int*> rend() const { return std::reverse_iterator<const int*>(begin()); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int front() const { return *first_; }
    int operator[](std::size_t i) const { return first_[i]; }

private:
    const int* first_;
    std::size_t size_;
};

// One list of groups, lowest rank first; twos and jokers last.
class SliceList {
public:
    static constexpr std::size_t kCapacity = 16;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const GroupSlice& front() const { return groups_[0]; }
    const GroupSlice& operator[](std::size_t i) const { return groups_[i]; }
    const GroupSlice* begin() const { return groups_.data(); }
    const GroupSlice* end() const { return groups_.data() + size_; }
    std::reverse_iterator<const GroupSlice*> rbegin() const { return std::reverse_iterator<const GroupSlice*>(end()); }
    std::reverse_iterator<const GroupSlice*> rend() const { return std::reverse_iterator<const GroupSlice*>(begin()); }

    void clear() { size_ = 0; }
    void push_back(GroupSlice group) { groups_[size_++] = group; }

private:
    std::array<GroupSlice, kCapacity> groups_;  // only the first size_ are set
    std::size_t size_ = 0;
};

class FlatAnalysis {
public:
    // Which sequence kinds a decomposition extracts; the other steps always run.
    struct SequenceKinds {
        bool threeLines = true;
        bool doubleLines = true;
        bool shunzis = true;
    };
    // The full decomposition, or the one that extracts only the sequences of
    // type (TYPE_THREELINE, TYPE_DOUBLELINE or TYPE_SHUNZI; none for any other).
    static SequenceKinds allSequences() { return {}; }
    static SequenceKinds sequencesFor(int type);

    // The analysed hand, in hand order (not owned; the caller keeps it alive).
    const int* handFirst = nullptr;
    const int* handLast = nullptr;
    int counts[12] = {};  // ranks 3..14 (index = value - 3): cards left, -1 once used
    int twoCount = 0;
    int jokerCount = 0;
    SliceList bombs;  // fours in rank order, then four twos, then the rocket
    SliceList threeLines;
    SliceList doubleLines;
    SliceList shunzis;
    SliceList threes;
    SliceList doubles;
    SliceList singles;

    FlatAnalysis() = default;
    // Slices point into the object itself, so it is never copied.
    FlatAnalysis(const FlatAnalysis&) = delete;
    FlatAnalysis& operator=(const FlatAnalysis&) = delete;

    // Decomposes the hand [first, last), read in the order given (callers sort it first); starts afresh.
    void decompose(const int* first, const int* last, SequenceKinds kinds);

    // The number of groups over the seven lists: the plays the hand needs to go out.
    int remainCount() const;
    // True when at most one group remains and it is the one single (1), pair (2) or triple (3).
    bool lastCardTypeEq(int type) const;

private:
    void count();
    void extractBombs();
    void extractRuns(int cardsPerRank, int minRanks, SliceList& into);
    void extractShunzis();
    void extractLeftovers();
    void extractTwosAndJokers();

    // Starts a group at the end of the pool; add cards, then close it into a list.
    void open() { groupStart_ = poolSize_; }
    void add(int code) { pool_[poolSize_++] = code; }
    void closeInto(SliceList& list) { list.push_back(GroupSlice(pool_ + groupStart_, poolSize_ - groupStart_)); }

    // The hand's cards of each rank 3..A in hand order, tallied once by count().
    int rankCards_[12][4];
    int rankSize_[12] = {};
    int pool_[SmallCards::kInPlace];
    std::size_t poolSize_ = 0;
    std::size_t groupStart_ = 0;
};

}  // namespace rules

}  // namespace tolvane::game
