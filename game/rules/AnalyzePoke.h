#pragma once
// The computer players' view of a hand: a fixed greedy decomposition into
// bombs, triple runs, pair runs, straights, triples, pairs and singles. Every
// decision rebuilds it from scratch; nothing in it survives between turns.
//
// The decomposition is deliberately not optimal: it scans rank counts once in
// a fixed order (fours, triple runs, pair runs, straights, then the leftovers)
// and never searches subsets. Callers read its lists as "the plays this hand
// is made of". The steps themselves live in FlatAnalysis, the heap-free form
// the computer decisions read; this class copies its groups into the lists.
#include <memory>
#include <vector>

namespace tolvane::game {

class Person;

class AnalyzePoke {
public:
    using Group = std::vector<int>;        // card codes in hand (descending) order
    using GroupList = std::vector<Group>;  // lowest rank first; twos and jokers last

    std::vector<int>* pokes = nullptr;  // the analysed hand; not owned, sorted by setPokes
    int counts[12] = {};                // ranks 3..14 (index = value - 3): cards left, -1 once used
    int twoCount = 0;
    int jokerCount = 0;
    GroupList bombs;  // fours in rank order, then four twos, then the rocket
    GroupList threeLines;
    GroupList doubleLines;
    GroupList shunzis;
    GroupList threes;
    GroupList doubles;
    GroupList singles;

    // A new, empty analysis owned by the caller (one per decision; never shared).
    static std::unique_ptr<AnalyzePoke> getInstance();

    // Zeroes the counts and empties the seven lists.
    void init();
    // Sorts *hand descending in place, remembers it and runs the full analyze(); null leaves it empty.
    // The hand holds distinct codes 0..53 (any other code is not counted as a card).
    void setPokes(std::vector<int>* hand);
    // Like setPokes(hand) but extracts only the sequence kind that matches type (see analyze(int)).
    void setPokes(std::vector<int>* hand, int type);
    // The full decomposition of the remembered hand.
    void analyze();
    // The decomposition extracting only triple runs (TYPE_THREELINE), pair runs
    // (TYPE_DOUBLELINE) or straights (TYPE_SHUNZI); any other type extracts no sequences.
    void analyze(int type);

    // The number of groups over the seven lists: the plays the hand needs to go out.
    int remainCount() const;
    // True when at most one group remains and it is the one single (1), pair (2) or triple (3).
    bool lastCardTypeEq(int type) const;
    // The group to lead as {type code, index in that type's list}, or {-1, 0} when none.
    std::vector<int> getMinType(const Person* up, const Person* down, int dzPerson) const;

private:
    // Remembers and sorts the hand after init(); false when there is none.
    bool adopt(std::vector<int>* hand);
};

}  // namespace tolvane::game
