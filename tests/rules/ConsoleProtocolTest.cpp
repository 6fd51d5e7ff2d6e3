// The rules console's protocol, line by line, through the protocol module;
// and the deal and bidding its self-play bench is built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "AIUtil.h"
#include "Deal.h"
#include "Protocol.h"
#include "SelfPlay.h"
#include "base/Random.h"

using namespace tolvane::game;

using tolvane::console::answer;

namespace {

// Feeds console lines straight to the protocol's answer function and compares the whole reply
// string, then checks the seat links, deal, bidding and self-play run beneath the bench. Tests
// that need a known outcome install a fixed list of draws through ScopedRandom before calling the
// game code, so a result can be worked out by hand. The list is consumed strictly in call order:
// adding, removing or moving a draw in the dealing or bidding code shifts every later value, and
// the lists here must then change with it.
struct LineRow {
    const char* line;
    const char* expected;
};

// EXPECT_EQ lets the remaining rows run after a mismatch, and the printed input line tells which
// row failed.
void expectAnswers(const std::vector<LineRow>& rows) {
    for (const LineRow& row : rows) EXPECT_EQ(answer(row.line), row.expected) << row.line;
}

// A card code below 52 divided by 4 gives its rank step, so 0, 1 and 2 are threes and "3 3" is the
// kind followed by the value 3. Several rows come in pairs that pin a border: with willingness 89
// the bomb is played on draw 16 but not on 17. In the hint row, four presses walk through 24, 32
// and 40 and then wrap round to 24.
TEST(ConsoleProtocol, AnswersEachCommand) {
    expectAnswers({
        {"type 0 1 2", "3 3"},
        {"type 53 52", "11 0"},
        {"type 52 53", "0 0"},  // the rules see the order given
        {"type -", "0 0"},
        {"compare 3 2 1 0 | 47 46", "1"},
        {"compare 47 46 | 3 2 1 0", "0"},
        {"beat 44 | 51 50 40 8", "51"},
        {"beat 44 | 8 4", "-"},
        {"beatw 89 16 1 0 | 11 10 9 8 5", "11 10 9 8"},
        {"beatw 89 17 1 0 | 11 10 9 8 5", "-"},
        {"analyze 0 4 8 12 16 17 20", "- ; - ; - ; 20 17 12 8 4 0 ; - ; - ; 16"},
        {"analyze 53 52 51 50", "53 52 ; - ; - ; - ; - ; 51 50 ; -"},
        {"analyzefor 1 0 4 8 12 16 17 20", "- ; - ; - ; - ; - ; 17 16 ; 0 , 4 , 8 , 12 , 20"},
        {"decide 1 1 0 0 | 3 | 0 4 8 12 16 24 25 36 | 5 | -", "16 12 8 4 0 ; 0"},
        {"decide 1 1 x 0 | 3 | 0 4 8 12 16 24 25 36 | 5 | -", "16 12 8 4 0 ; 0"},  // no owner on a free lead
        {"decide 2 0 1 0 | 0 4 12 20 | 1 5 9 13 17 21 25 33 | 8 32 40 | 28", "32 ; 3"},
        {"decide 2 0 1 0 | 0 4 12 20 | 1 5 9 13 17 21 25 33 | 8 32 40 | 36", "- ; 3"},
        {"hint 4 20 | 40 32 24", "24 , 32 , 40 , 24"},
        {"hint 2 - | 41 23 22 21 20 9", "41 23 22 21 20 9 , 41 23 22 21 20 9"},
        {"hint 1 51 | 8 4", "-"},
        {"tishi 1 0 | 20 9 8 | 9", "9 8"},
        {"tishi - | 20 9 8 | 9", "-"},
        {"danshun - | 16 12 8 4 0 | 0 4", "16 12 8 4 0"},
        {"danshun 16 12 8 4 0 | 16 12 8 4 0 | 0 8", "-"},
    });
}

// The full text is compared, so rewording a message breaks its row. A number too large for an int,
// such as 99999999999, must still be reported as out of range and not as a non-number. Duplicates
// are rejected within one hand and also across the hands of a decide line.
TEST(ConsoleProtocol, AnswersEveryKindOfBadInputWithOneErrorLine) {
    expectAnswers({
        {"", "error: empty command"},
        {"shuffle 1 2", "error: unknown command 'shuffle'"},
        {"type", "error: missing CARDS (write - for no cards)"},
        {"type 1 | 2", "error: expected 1 argument separated by '|': type CARDS"},
        {"compare 1", "error: expected 2 arguments separated by '|': compare A | B"},
        {"type 54", "error: card 54 in CARDS is outside 0..53"},
        {"type -1", "error: card -1 in CARDS is outside 0..53"},
        {"type 7x", "error: card '7x' in CARDS is not a number"},
        {"type 99999999999", "error: card 99999999999 in CARDS is outside 0..53"},
        {"type 7\x01", "error: card '7\\x01' in CARDS is not a number"},  // control bytes stay printable
        {"type 3 - 4", "error: card '-' in CARDS is not a number"},
        {"beat 3 | 9 9", "error: card 9 appears twice in HAND"},
        {"beatw 101 0 1 | 2", "error: WILL must be an integer 0..100, got '101'"},
        {"beatw 50 100 1 | 2", "error: DRAW must be an integer 0..99, got '100'"},
        {"beatw 50 | 2", "error: missing argument: beatw WILL DRAW TARGET | HAND"},
        {"analyzefor x 1", "error: TYPE must be an integer -1000..1000, got 'x'"},
        {"decide 1 1 0 | 3 | 4 | 5 | -",
         "error: missing argument: decide SEAT LANDLORD OWNER DRAW | H0 | H1 | H2 | LAST"},
        {"decide 1 1 0 0 7 | 3 | 4 | 5 | -",
         "error: too many numbers before the first '|': decide SEAT LANDLORD OWNER DRAW | H0 | H1 | H2 | LAST"},
        {"decide 3 1 0 0 | 3 | 4 | 5 | -", "error: SEAT must be an integer 0..2, got '3'"},
        {"decide 1 1 3 0 | 3 | 4 | 5 | 6", "error: OWNER must be an integer 0..2, got '3'"},
        {"decide 1 1 0 0 | 3 9 | 4 | 9 | -", "error: card 9 is in both H0 and H2"},
        {"hint 0 - | 1", "error: PRESSES must be an integer 1..100, got '0'"},
        {"tishi 1 0 | 8 9 | 7", "error: card 7 of A is not in HAND"},
        {"tishi 1 0 | 8 9 | 8 9", "error: A must be exactly one card: tishi TARGET | HAND | A"},
        {"danshun - | 16 12 8 | 0 4", "error: card 0 of A is not in HAND"},
        {"danshun - | 16 12 | 16", "error: expected exactly two cards A B: danshun TARGET | HAND | A B"},
        {"danshun - | 16 12 8 4 0 | 0 0", "error: card 0 appears twice in A B"},
    });
}

// Addresses are compared, not contents: each person must point at the caller's own hand and
// neighbours, so both arrays have to outlive any use of the links. Seat 0, for example, has seat 2
// above it and seat 1 below it.
TEST(SelfPlayDeal, LinksTheSeatsInTurnOrder) {
    std::array<std::vector<int>, 3> hands;
    std::array<Person, 3> persons;
    linkSeats(persons, hands);
    const int up[3] = {2, 0, 1};
    const int down[3] = {1, 2, 0};
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(persons[seat].position, seat);
        EXPECT_EQ(persons[seat].pokers, &hands[seat]);
        EXPECT_EQ(persons[seat].upPerson, &persons[up[seat]]) << "seat " << seat;
        EXPECT_EQ(persons[seat].downPerson, &persons[down[seat]]) << "seat " << seat;
    }
}

// Answers a list of draws in order, ignoring seeds; running past its end is a
// test fault unless a value for every later draw is given.
class ListRandom final : public tolvane::RandomSource {
public:
    explicit ListRandom(std::vector<long> draws, std::optional<long> afterEnd = std::nullopt)
        : draws_(std::move(draws)), afterEnd_(afterEnd) {}
    // Leaves index_ alone, so code that reseeds cannot restart or skip the list.
    void seed(long) override {}
    // Without afterEnd_, at() throws std::out_of_range once the list is used up, which fails the
    // test on an unexpected extra draw. With it, index_ stays at the end and the same value is
    // returned from then on.
    long next() override { return index_ == draws_.size() && afterEnd_ ? *afterEnd_ : draws_.at(index_++); }

private:
    std::vector<long> draws_;
    std::optional<long> afterEnd_;
    std::size_t index_ = 0;
};

// Steps run from 0 for the threes to 12 for the twos (codes 48 to 51). The jokers 52 and 53 would
// divide to 13, and the code < 52 test keeps them out.
bool holdsFourOf(const std::vector<int>& hand, int rankStep) {
    return std::count_if(hand.begin(), hand.end(), [&](int code) { return code / 4 == rankStep && code < 52; }) == 4;
}

// The seats are drawn as 0 and then 2, yet the first rank drawn, step 0, goes to seat 2 and the
// second, step 12, to seat 0. Swapping that assignment would still deal two bombs, so each is
// checked at its own seat.
TEST(SelfPlayDeal, TwoBombDealGivesTheFirstRankToTheHigherSeat) {
    std::vector<long> draws(54, 0);  // the shuffle
    // Arrange (0 <= 6), seats 0 and 2, rank 3 (for seat 2) and rank 15, the twos (for seat 0).
    draws.insert(draws.end(), {0, 0, 2, 0, 12});
    // Declared before useDraws and therefore destroyed after it, so the source outlives the scope
    // that refers to it.
    ListRandom source(draws);
    tolvane::ScopedRandom useDraws(source);
    const Deal deal = dealRound();

    EXPECT_TRUE(holdsFourOf(deal.hands[2], 0)) << "the four threes";
    EXPECT_TRUE(holdsFourOf(deal.hands[0], 12)) << "the four twos";
    std::set<int> all(deal.bottomCards.begin(), deal.bottomCards.end());
    for (const auto& hand : deal.hands) {
        EXPECT_EQ(hand.size(), 17u);
        EXPECT_TRUE(std::is_sorted(hand.rbegin(), hand.rend())) << "descending";
        all.insert(hand.begin(), hand.end());
    }
    // The set drops repeats and the hands supply at most 51 codes, so reaching 54 needs three
    // bottom cards that no hand holds.
    EXPECT_EQ(all.size(), 54u) << "every card dealt once";
}

TEST(SelfPlayDeal, BiddingEndsOnThreeOrWhenTwoSeatsHaveDroppedOut) {
    struct Row {
        const char* what;
        std::vector<long> draws;  // first bidder, then each bid minus one
        int landlord;
        int score;
        std::vector<std::pair<int, int>> bids;  // (seat, bid recorded), 0 for a drop
    };
    // In the last row seat 0 opens with 1 and seat 1 raises to 2. Seats 2 and 0 then also draw 2,
    // which is not higher, so both are recorded as 0 and seat 1 wins with 2.
    const Row rows[] = {
        {"the first bidder bids 3", {0, 2}, 0, 3, {{0, 3}}},
        {"a first bid of 1 that nobody raises", {1, 0, 0, 0}, 1, 1, {{1, 1}, {2, 0}, {0, 0}}},
        {"a raise to 3 ends at once", {2, 1, 0, 2}, 1, 3, {{2, 2}, {0, 0}, {1, 3}}},
        {"seats that do not raise drop out, the raiser is skipped to",
         {0, 0, 1, 1, 1},
         1,
         2,
         {{0, 1}, {1, 2}, {2, 0}, {0, 0}}},
    };
    for (const Row& row : rows) {
        // A fresh source per row starts at its first draw, and having no afterEnd value it fails a
        // row whose bidding asks for more draws than listed.
        ListRandom source(row.draws);
        tolvane::ScopedRandom useDraws(source);
        const BidResult result = bidForLandlord();
        EXPECT_EQ(result.landlord, row.landlord) << row.what;
        EXPECT_EQ(result.score, row.score) << row.what;
        std::vector<std::pair<int, int>> bids;
        // Turns are copied into pairs so that the vectors compare with ==, which checks the order
        // of the bids as well as their values.
        for (const auto& turn : result.bids) bids.emplace_back(turn.seat, turn.bid);
        EXPECT_EQ(bids, row.bids) << row.what;
    }
}

TEST(SelfPlay, TheSignatureCoversTheBidsEvenWhenTheLandlordAndPlaysAgree) {
    // One round on a plain shuffle (no arrangement), seat 0 landlord with 3 points,
    // reached by one bid or by two; every later draw is 0, so the plays are the same.
    const auto signatureAfter = [](std::vector<long> bidding) {
        std::vector<long> draws(54, 0);
        draws.push_back(9);                    // no four-of-a-kind arrangement
        draws.insert(draws.end(), {0, 0, 1});  // the seats' avatars: seat 2, one thrown away, seat 1
        draws.insert(draws.end(), bidding.begin(), bidding.end());
        // The number of draws the plays take is not fixed here, so the list needs the endless 0
        // after its end.
        ListRandom source(draws, 0);
        tolvane::ScopedRandom useDraws(source);
        tolvane::console::SelfPlayDef def;
        def.rounds = 1;
        return tolvane::console::runSelfPlay(def);
    };
    // The draws {0, 2} let seat 0 open with 3. With {2, 0, 2} seat 2 opens with 1 and seat 0
    // raises to 3, giving the same landlord and score with one more bid.
    const tolvane::console::SelfPlayResult direct = signatureAfter({0, 2});
    const tolvane::console::SelfPlayResult raised = signatureAfter({2, 0, 2});
    ASSERT_TRUE(direct.fault.empty());
    EXPECT_EQ(raised.decisions, direct.decisions + 1) << "a bid is a decision";
    EXPECT_NE(raised.signature, direct.signature);
}

TEST(SelfPlay, ARoundThatRunsAwayIsReportedInsteadOfLooping) {
    tolvane::console::SelfPlayDef def;
    def.rounds = 3;
    def.maxDecisionsPerRound = 5;  // no real round is this short
    const tolvane::console::SelfPlayResult result = tolvane::console::runSelfPlay(def);
    // The round that hits the limit is not counted as played, although the fault text numbers it
    // from one.
    EXPECT_EQ(result.rounds, 0);
    EXPECT_EQ(result.fault, "round 1 exceeded 5 decisions");
}

}  // namespace
