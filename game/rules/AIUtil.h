#pragma once
// The card rules as static functions over card codes: rank values, ordering,
// the combination classifier, the comparison of two plays and the search for
// cards that beat a play, plus the lead, follow and hint choices built on them.
//
// Ranges are half-open iterator ranges over a vector of card codes. Every
// function here is pure except where noted: the weighted search reseeds and
// draws from the shared random source (through tolvane::random), and the
// hint's follow suggestion keeps its stepping memory in a key-value store
// passed in by the caller. The store is an explicit argument rather than an
// installed global so that a test can hand over a MemoryStore and the game its
// profile store, and nothing in the rules reaches for hidden state.
#include <vector>

#include "AnalyzePoke.h"
#include "Card.h"

namespace tolvane {
class KeyValueStore;
}

namespace tolvane::game {

class Person;

class AIUtil {
public:
    using Iter = std::vector<int>::const_iterator;
    using MutableIter = std::vector<int>::iterator;

    // --- Card codes -------------------------------------------------------

    // The rank value of a code: 3..15 for ordinary cards, 16 small joker, 17 big joker. No range check.
    static int getPokeValue(int code);
    // Sorts the range into descending code order (an exchange sort, in place).
    static void sort(MutableIter first, MutableIter last);
    // True when the range is non-empty, starts at most at the ace and each rank is one below the last.
    static bool shunzi(Iter first, Iter last);
    // How many cards of the range share the rank value of code.
    static int getPokeCount(Iter first, Iter last, int code);

    // --- Classifier -------------------------------------------------------

    // The type code of a range in descending order; never changes the range.
    static int getPokeType(Iter first, Iter last);
    // The ranking value of pokes for the given type code (trusted to be pokes' own type).
    static int getPokeTypeValue(const std::vector<int>& pokes, int type);

    // --- Beating a play ---------------------------------------------------

    // True when a may be played on b. A null a beats nothing; a null b (nothing to beat) is beaten by any legal a.
    static bool compare(const Card* a, const Card* b);
    // The computer's follow: cards of the hand that beat target, bombing as willingness (0..100) allows;
    // empty for a pass. Reseeds the shared random source with the time in seconds before a draw.
    static std::vector<int> findBigThanCardSimple2(const Card* target, Iter first, Iter last, int willingness);
    // The plain follow: like the weighted form but always bombs as the last resort; empty for a pass.
    static std::vector<int> findBigThanCardSimple2(const Card* target, Iter first, Iter last);
    // True when the plain follow finds nothing in the hand against target.
    static bool noBigCard(const Card* target, Iter first, Iter last);

    // The attachment the follow of a three-with-one adds to `three` (a group of `analysis`):
    // the lowest single, else the top of the highest straight of six or more, else the hand's
    // highest card of another rank; -1 when there is none.
    static int threeOneAttachment(const AnalyzePoke& analysis, const AnalyzePoke::Group& three);
    // The lowest window of `pairs` consecutive pairs of the pair run whose top pair is above
    // `value`; empty when the run is too short or does not go above `value`.
    static std::vector<int> doubleLineWindow(const AnalyzePoke::Group& run, int pairs, int value);

    // --- Lead and follow choice (the computer seats) ------------------------

    // The computer's lead from the hand, taking the neighbours and the landlord into account.
    static std::vector<int> outCardByItsself(Iter first, Iter last, const Person* up, const Person* down, int dzPerson);
    // The computer's follow against lastCard; empty for a pass. persons: the three seats.
    static std::vector<int> findTheRightCard(const Card* lastCard, Iter first, Iter last, const Person* up,
                                             const Person* down, int dzPerson, const Person* persons);

    // --- Play hint (the human's suggestions) -------------------------------

    // The hint's lead suggestion from the cards of the range.
    static std::vector<int> outCardByItsself(Iter first, Iter last);
    // The hint's follow suggestion against target; successive calls in one turn step through the
    // candidates, remembered under "paizhi", "value" and "Value" in store. Empty when nothing beats.
    static std::vector<int> findBigThanCardSimple3(const Card* target, Iter first, Iter last,
                                                   tolvane::KeyValueStore& store);
    // The natural group around the one raised card code in the hand for the target's kind; may be empty.
    static std::vector<int> getTiShiPoker(const Card* target, Iter first, Iter last, int code);
    // The straight between two raised card codes (against a straight target, or any straight on a
    // free lead when target is null); empty when there is none.
    static std::vector<int> getDanShunPoker(const Card* target, Iter first, Iter last, int code1, int code2);
};

}  // namespace tolvane::game
