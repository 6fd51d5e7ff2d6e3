// Comparing two plays and the fixed-order search for cards that beat a play.
#include <gtest/gtest.h>

#include "AIUtil.h"
#include "Person.h"
#include "RulesTestCards.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;

using rulestest::cards;
using rulestest::ranks;

namespace {

// The text goes through cards(), so the ranks may be written in any order and a malformed hand
// throws instead of giving a wrong card. The owner matters only where a seat compares it with its
// own position; the searches and comparisons here keep the default.
Card play(const char* rankText, int owner = 1) {
    Card card;
    card.owner = owner;
    card.pokes = cards(rankText);
    return card;
}

TEST(Compare, BombsAndTheRocketOutrankOtherKindsAndEqualKindsNeedMoreValue) {
    // `beats` is whether `a` may be played on `b`. Swapped pairs of rows pin both directions,
    // since a false one way does not prove a true the other way.
    struct Row {
        const char* a;
        const char* b;
        bool beats;
    };
    // Equal plays fail both ways, so the comparison is strict. Six cards in a straight do not beat
    // five, because the lengths must match. With "9 9 9 3" on "8 8 8 A" the triples decide, 9 over
    // 8, and the ace carried along counts for nothing. "7 7 8" is no legal combination and loses
    // even to a lone 3.
    const Row rows[] = {
        {"7 7 7 7", "A A", true},
        {"A A", "7 7 7 7", false},
        {"8 8 8 8", "7 7 7 7", true},
        {"7 7 7 7", "8 8 8 8", false},
        {"SJ BJ", "2 2 2 2", true},
        {"2 2 2 2", "SJ BJ", false},
        {"3 4 5 6 7 8", "3 4 5 6 7", false},
        {"9 9 9 3", "8 8 8 A", true},
        {"9 9", "9 9", false},
        {"SJ BJ", "SJ BJ", false},
        {"K", "Q Q", false},
        {"7 7 8", "3", false},
        {"7 7 8", "7 7 8", false},
    };
    for (const Row& row : rows) {
        // compare() takes pointers, so both plays need names that live through the call.
        const Card a = play(row.a);
        const Card b = play(row.b);
        EXPECT_EQ(AIUtil::compare(&a, &b), row.beats) << row.a << " on " << row.b;
    }
}

// A null second play stands for an empty table, where legality alone decides; a null first play
// never wins.
TEST(Compare, MissingPlaysAreHandledAtTheEntry) {
    const Card single = play("3");
    const Card invalid = play("7 7 8");
    EXPECT_TRUE(AIUtil::compare(&single, nullptr)) << "nothing to beat: any legal play goes";
    EXPECT_FALSE(AIUtil::compare(&invalid, nullptr));
    EXPECT_FALSE(AIUtil::compare(nullptr, &single));
}

// Willingness 100 takes a bomb without drawing a random number, so the table below gives the same
// answers on every run without a scripted source.
enum class Form { Plain, Weighted100 };

std::vector<int> follow(Form form, const char* target, const char* hand) {
    const Card t = play(target);
    const std::vector<int> h = cards(hand);
    return form == Form::Plain ? AIUtil::findBigThanCardSimple2(&t, h.begin(), h.end())
                               : AIUtil::findBigThanCardSimple2(&t, h.begin(), h.end(), 100);
}

// Answers are compared as text from ranks(), which drops suits but keeps the order of the codes.
// An expected string therefore also fixes the order in which the search returns its cards, as in
// "K J J J".
struct SearchRow {
    const char* what;
    const char* target;
    const char* hand;
    const char* plain;     // ranks of the plain form's answer ("" for a pass)
    const char* weighted;  // the weighted form at willingness 100
};

TEST(BeatingSearch, TakesTheFirstGroupOrSliceThatBeats) {
    // Where the two columns differ, the weighted form has grouped the hand differently: it leaves
    // a triple run whole and passes, where the plain form takes "4 4 4" out of it. For the cut
    // straights, take 10 down to 4 against 8 down to 4: the window topped by 8 only ties, so the
    // one topped by 9 is the answer.
    const SearchRow rows[] = {
        {"a single is the lowest single that beats", "8", "K 9 5 2 2", "9", "9"},
        {"a single breaks a pair of twos when no single beats", "A", "2 2 K 5", "2", "2"},
        {"a single skips a rocket and a four of twos", "K", "A A 2 2 2 2 SJ BJ", "A", "A"},
        {"a single skips the rocket for the next card", "A", "2 2 SJ BJ 5 5", "2", "2"},
        {"a lone rocket is not read past its end", "A", "SJ BJ", "BJ SJ", "BJ SJ"},
        {"a pair comes out of a pair run", "9 9", "5 5 Q Q J J 10 10", "10 10", "10 10"},
        {"a pair splits the first beating triple", "9 9", "K K K 5", "K K", "K K"},
        {"a triple is taken from a triple run only when runs are not extracted", "3 3 3", "5 5 5 4 4 4", "4 4 4", ""},
        {"a straight of the same length", "7 6 5 4 3", "8 7 6 5 4 K", "8 7 6 5 4", "8 7 6 5 4"},
        {"one card longer drops its top", "7 6 5 4 3", "9 8 7 6 5 4", "8 7 6 5 4", "8 7 6 5 4"},
        {"two cards longer drops its top two", "7 6 5 4 3", "10 9 8 7 6 5 4", "8 7 6 5 4", "8 7 6 5 4"},
        {"two cards longer drops both ends", "8 7 6 5 4", "10 9 8 7 6 5 4", "9 8 7 6 5", "9 8 7 6 5"},
        {"two cards longer drops its bottom two", "9 8 7 6 5", "10 9 8 7 6 5 4", "10 9 8 7 6", "10 9 8 7 6"},
        {"three cards longer is not cut", "7 6 5 4 3", "J 10 9 8 7 6 5 4", "", ""},
        {"a pair run gives its lowest beating window", "5 5 4 4 3 3", "8 8 7 7 6 6 5 5 4 4", "6 6 5 5 4 4",
         "6 6 5 5 4 4"},
        {"a pair run window starts at the lowest pair that beats", "7 7 6 6 5 5", "10 10 9 9 8 8 7 7 6 6 5 5 4 4",
         "8 8 7 7 6 6", "8 8 7 7 6 6"},
        {"a pair run window moves up to fit", "5 5 4 4 3 3", "9 9 8 8 7 7 6 6", "8 8 7 7 6 6", "8 8 7 7 6 6"},
        {"the highest pair run is played first", "5 5 4 4 3 3", "5 5 6 6 7 7 10 10 J J Q Q", "Q Q J J 10 10",
         "Q Q J J 10 10"},
        {"the highest triple run is played first", "4 4 4 3 3 3", "6 6 6 5 5 5 9 9 9 10 10 10", "10 10 10 9 9 9",
         "10 10 10 9 9 9"},
        {"a triple run gives its top cards", "4 4 4 3 3 3", "10 10 10 9 9 9 8 8 8", "10 10 10 9 9 9", "10 10 10 9 9 9"},
        {"three with one takes the lowest single", "8 8 8 A", "9 9 9 K 5", "9 9 9 5", "9 9 9 5"},
        {"three with one takes the highest card of another rank", "8 8 8 A", "9 9 9 7 7 4 4", "9 9 9 7", "9 9 9 7"},
        {"three with one takes the top of a long straight", "8 8 8 A", "J J J 3 4 5 6 7 8", "J J J 3", "J J J 8"},
        {"three with one skips a five-card straight for the highest other card", "8 8 8 A", "J J J 3 4 5 6 7 K K",
         "J J J 3", "K J J J"},
        {"a straight can take a card of the triple", "8 8 8 A", "9 9 9 3 4 5 6 7 8", "9 9 9 3", ""},
        {"three with one needs four cards", "8 8 8 A", "9 9 9", "", ""},
        {"three with two keeps a lone pair in the weighted form", "8 8 8 3 3", "9 9 9 5 5 K", "9 9 9 5 5", ""},
        {"three with two with two pairs", "8 8 8 3 3", "9 9 9 5 5 6 6", "9 9 9 5 5", "9 9 9 5 5"},
        {"a bomb answers what nothing else beats", "2", "3 3 3 3 5", "3 3 3 3", "3 3 3 3"},
        {"the lowest bomb comes first", "K K", "9 9 9 9 4 4 4 4", "4 4 4 4", "4 4 4 4"},
        {"a bomb is beaten by the first higher bomb", "9 9 9 9", "5 5 5 5 J J J J SJ BJ", "J J J J", "J J J J"},
        {"the rocket beats the highest four", "2 2 2 2", "A A A A SJ BJ", "BJ SJ", "BJ SJ"},
        {"nothing beats a bomb but a bomb", "9 9 9 9", "5 5 5 5 2", "", ""},
        {"nothing beats the rocket", "SJ BJ", "2 2 2 2 A A A A", "", ""},
        {"a plane is only answered by a bomb", "4 4 4 3 3 3 6 7", "9 9 9 8 8 8 J Q", "", ""},
        {"four with two is only answered by a bomb", "5 5 5 5 6 7", "3 3 3 3 K", "3 3 3 3", "3 3 3 3"},
        {"an empty hand passes", "3", "", "", ""},
    };
    for (const SearchRow& row : rows) {
        EXPECT_EQ(ranks(follow(Form::Plain, row.target, row.hand)), row.plain) << "plain: " << row.what;
        EXPECT_EQ(ranks(follow(Form::Weighted100, row.target, row.hand)), row.weighted) << "weighted: " << row.what;
    }
}

TEST(BeatingSearch, MissingTargetGivesNoCards) {
    // The hand is a bomb, so an empty result can only come from the missing target and not from
    // weak cards.
    const std::vector<int> hand = cards("3 3 3 3");
    EXPECT_TRUE(AIUtil::findBigThanCardSimple2(nullptr, hand.begin(), hand.end()).empty());
    EXPECT_TRUE(AIUtil::findBigThanCardSimple2(nullptr, hand.begin(), hand.end(), 100).empty());
}

// Records the reseed and answers a fixed draw.
class RecordingRandom final : public tolvane::RandomSource {
public:
    explicit RecordingRandom(long draw) : draw_(draw) {}
    void seed(long value) override { seeds.push_back(value); }
    // Counts the call before answering, so a test can tell a draw that was refused from no draw at
    // all.
    long next() override {
        ++draws;
        return draw_;
    }
    std::vector<long> seeds;
    int draws = 0;

private:
    long draw_;
};

TEST(BeatingSearch, WeightedBombStepGambleFollowsWillingnessAndTheDraw) {
    // `bombs` is whether the four fives are played, `draws` whether a random number was used to
    // decide it.
    struct Row {
        int willingness;
        long draw;
        bool bombs;
        bool draws;
    };
    // Above 89 the bomb is certain and nothing is drawn. Otherwise the last two digits of the draw
    // must be below willingness / 5 in whole numbers: 89 gives 17, so 16 bombs and 17 does not,
    // while 116 counts as 16. At 4 the limit is 0, so even a draw of 0 passes, and a negative
    // willingness behaves the same; both still use up a draw.
    const Row rows[] = {
        {100, 99, true, false}, {90, 99, true, false}, {89, 0, true, true},   {89, 16, true, true},
        {89, 17, false, true},  {89, 116, true, true}, {50, 9, true, true},   {50, 10, false, true},
        {4, 0, false, true},    {0, 0, false, true},   {-20, 0, false, true},
    };
    // The second argument sets the clock part way through a second, so a seed that included the
    // fraction would fail the check below.
    const tolvane::FixedClock clock(1766400000, 750000);
    const tolvane::ScopedClock useClock(clock);
    const Card target = play("2");
    // Neither a five nor the 3 beats a 2 as a single, so the search has to reach its bomb step.
    const std::vector<int> hand = cards("5 5 5 5 3");
    for (const Row& row : rows) {
        // A fresh source for each row starts the counters at zero. It is declared before the scope
        // that installs it, so it is destroyed after that scope ends.
        RecordingRandom random(row.draw);
        const tolvane::ScopedRandom useRandom(random);
        const auto answer = AIUtil::findBigThanCardSimple2(&target, hand.begin(), hand.end(), row.willingness);
        const std::string context =
            "willingness " + std::to_string(row.willingness) + " draw " + std::to_string(row.draw);
        EXPECT_EQ(ranks(answer), row.bombs ? "5 5 5 5" : "") << context;
        EXPECT_EQ(random.draws, row.draws ? 1 : 0) << context;
        if (row.draws) {
            // Comparing the whole vector also demands exactly one reseed per decision.
            EXPECT_EQ(random.seeds, std::vector<long>{1766400000}) << "reseeded with whole seconds";
        }
    }
}

TEST(BeatingSearch, PlainFormNeverDraws) {
    // The source must be installed before the search runs, or a draw would go uncounted.
    RecordingRandom random(0);
    const tolvane::ScopedRandom useRandom(random);
    EXPECT_EQ(ranks(follow(Form::Plain, "2", "5 5 5 5 3")), "5 5 5 5");
    EXPECT_EQ(random.draws, 0);
}

TEST(NoBigCard, SeatIsOnlyStuckOnAnotherSeatsPlayThatNothingBeats) {
    std::vector<int> hand = cards("3 4 5");
    // The seat keeps a pointer to `hand`, so the vector has to outlive it.
    Person seat;
    seat.position = 0;
    seat.pokers = &hand;
    // `others` and `own` hold the same king, which nothing in 3 4 5 beats; only the owner differs,
    // so the opposite results below come from the seat check alone.
    const Card others = play("K", 1);
    const Card own = play("K", 0);
    const Card low = play("4", 2);
    EXPECT_FALSE(seat.noBigCard(nullptr));
    EXPECT_FALSE(seat.noBigCard(&own));
    EXPECT_TRUE(seat.noBigCard(&others));
    // The 5 beats this 4, so another seat's play does not by itself make the seat stuck.
    EXPECT_FALSE(seat.noBigCard(&low));
    // This form is given no seat, just the play and the range of cards to search.
    EXPECT_TRUE(AIUtil::noBigCard(&others, hand.begin(), hand.end()));
}

}  // namespace
