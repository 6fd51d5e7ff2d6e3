// The master's exact endgame: its moves are the classifier's combinations, and its verdict is the
// one a plain minimax over every subset of the real cards reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "AIUtil.h"
#include "Card.h"
#include "EndgameSolver.h"
#include "ExpertRandom.h"
#include "RankMoves.h"
#include "RulesTestCards.h"

using namespace tolvane::game;
using namespace tolvane::game::master;

namespace {

// Every non-empty subset of hand that the classifier takes for a combination (beating target
// when it is not empty), as descending card lists.
std::vector<std::vector<int>> legalSubsets(const std::vector<int>& hand, const std::vector<int>& target) {
    Card beaten;
    beaten.pokes = target;
    std::vector<std::vector<int>> plays;
    // Each bit of mask stands for one card of hand, and starting at 1 leaves out the empty play.
    // With three cards, mask 5 takes hand[0] and hand[2]. The work doubles with each card and the
    // shift needs fewer than 32 of them; the largest hands here have 12, which is 4095 masks.
    for (uint32_t mask = 1; mask < (1u << hand.size()); ++mask) {
        Card play;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            if (mask & (1u << i)) play.pokes.push_back(hand[i]);
        }
        if (play.getPokeType() == TYPE_INVALID) continue;
        if (!target.empty() && !AIUtil::compare(&play, &beaten)) continue;
        plays.push_back(play.pokes);
    }
    return plays;
}

// The final sort gives descending card codes. legalSubsets picks cards in hand order, so its plays
// are descending only if the hand is.
std::vector<int> randomHand(tolvane::game::expert::SplitMix64& random, std::size_t size) {
    std::vector<int> deck(54);
    for (int code = 0; code < 54; ++code) deck[static_cast<std::size_t>(code)] = code;
    tolvane::game::expert::shuffle(deck, random);
    std::vector<int> hand(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(size));
    std::sort(hand.begin(), hand.end(), std::greater<>());
    return hand;
}

// The rank patterns of the classifier's legal plays, with their type and value.
std::set<std::tuple<RankCounts, int, int>> patternsOf(const std::vector<std::vector<int>>& plays) {
    // The set folds plays that differ only in suits into one entry: the three pairs that can be
    // drawn from three cards of a rank become a single pattern. That makes card subsets comparable
    // with moves that only count ranks.
    std::set<std::tuple<RankCounts, int, int>> patterns;
    for (const std::vector<int>& play : plays) {
        const RankMove move = rankMoveOf(play);
        patterns.emplace(move.cards, move.type, move.value);
    }
    return patterns;
}

// Unlike the overload above, this one treats a repeat as a failure, because the generator should
// list each rank pattern once. Without that check the set would silently hide duplicates from the
// comparison.
std::set<std::tuple<RankCounts, int, int>> patternsOf(const std::vector<RankMove>& moves) {
    std::set<std::tuple<RankCounts, int, int>> patterns;
    for (const RankMove& move : moves) {
        EXPECT_TRUE(patterns.emplace(move.cards, move.type, move.value).second) << "a move listed twice";
        EXPECT_EQ(move.length, cardCount(move.cards));
    }
    return patterns;
}

TEST(RankMoves, AreExactlyTheClassifiersCombinationsOfTheHand) {
    tolvane::game::expert::SplitMix64 random(2024);
    // Hands rich in pairs and triples reach the planes and four-with-two; random ones the rest.
    std::vector<std::vector<int>> hands = {
        rulestest::cards("3 3 3 4 4 4 5 6 7 7 SJ BJ"), rulestest::cards("5 5 5 5 6 6 7 7 8 8 9 2"),
        rulestest::cards("K K K A A A 2 2 SJ 10 10"),  rulestest::cards("3 3 3 4 4 4 5 5 5 6 6 7"),
        rulestest::cards("9 10 J Q K A A 2 2 2 3 3"),  rulestest::cards("4 4 4 4 2 2 2 2 SJ BJ 7 8"),
    };
    // Sizes run from 8 to 12 cards, which keeps the subset enumeration affordable.
    for (int i = 0; i < 40; ++i) hands.push_back(randomHand(random, 8 + static_cast<std::size_t>(i % 5)));
    for (const std::vector<int>& hand : hands) {
        const std::vector<std::vector<int>> leads = legalSubsets(hand, {});
        std::vector<RankMove> moves;
        rankMoves(rankCountsOf(hand), nullptr, moves);
        EXPECT_EQ(patternsOf(moves), patternsOf(leads)) << "free lead from " << ::testing::PrintToString(hand);
        // Against each distinct lead of a second hand, only what beats it.
        const std::vector<int> other = randomHand(random, 7);
        for (const std::vector<int>& target : legalSubsets(other, {})) {
            const RankMove beaten = rankMoveOf(target);
            std::vector<RankMove> follows;
            rankMoves(rankCountsOf(hand), &beaten, follows);
            // The assertion stops the test at the first target that differs, so one broken rule
            // does not print a failure for every later target.
            ASSERT_EQ(patternsOf(follows), patternsOf(legalSubsets(hand, target)))
                << "on " << ::testing::PrintToString(target) << " from " << ::testing::PrintToString(hand);
        }
    }
}

// A plain minimax over the real cards: every legal subset, no table, no ordering.
bool sideToActWinsByBruteForce(std::array<std::vector<int>, 3> hands, int seat, int landlord, int trickOwner,
                               const std::vector<int>& trick) {
    // The result tells whether the side of seat wins, not the seat alone: the two farmers win and
    // lose together.
    const auto sameSide = [&](int a, int b) { return (a == landlord) == (b == landlord); };
    for (const std::vector<int>& play : legalSubsets(hands[seat], trickOwner < 0 ? std::vector<int>{} : trick)) {
        std::array<std::vector<int>, 3> next = hands;
        for (const int code : play) next[seat].erase(std::find(next[seat].begin(), next[seat].end(), code));
        if (next[seat].empty()) return true;
        const int after = (seat + 1) % 3;
        // The recursive answer belongs to the side of the next seat, so it counts as a win when
        // both seats share a side and it is true, or when they oppose each other and it is false.
        // With landlord 0 playing and farmer 1 next, a false from the recursion means the landlord
        // wins.
        if (sameSide(after, seat) == sideToActWinsByBruteForce(next, after, landlord, seat, play)) return true;
    }
    // A seat that leads may not pass, so once every lead has failed the position is lost.
    if (trickOwner < 0) return false;
    const int after = (seat + 1) % 3;
    // When the turn would return to the trick's owner, both others have passed and the owner leads
    // freely. If seat 0 owns the trick, a pass by seat 1 keeps it, and a pass by seat 2 clears it
    // to -1. The old trick is still handed on but ignored then.
    const int owner = after == trickOwner ? -1 : trickOwner;
    return sameSide(after, seat) == sideToActWinsByBruteForce(hands, after, landlord, owner, trick);
}

TEST(EndgameSolver, AgreesWithAPlainMinimaxOverTheRealCards) {
    tolvane::game::expert::SplitMix64 random(77);
    int landlordWins = 0;
    const int positions = 120;
    for (int p = 0; p < positions; ++p) {
        std::vector<int> deck = randomHand(random, 54);
        const std::array<std::size_t, 3> sizes{3 + random.below(4), 2 + random.below(4), 2 + random.below(4)};
        std::array<std::vector<int>, 3> hands;
        std::size_t next = 0;
        for (int seat = 0; seat < 3; ++seat) {
            hands[seat].assign(deck.begin() + static_cast<std::ptrdiff_t>(next),
                               deck.begin() + static_cast<std::ptrdiff_t>(next + sizes[seat]));
            next += sizes[seat];
            std::sort(hands[seat].begin(), hands[seat].end(), std::greater<>());
        }
        const int landlord = static_cast<int>(random.below(3));
        const int seat = static_cast<int>(random.below(3));
        // Half the positions follow a single or a pair another seat played.
        int trickOwner = -1;
        std::vector<int> trick;
        if (p % 2 == 1) {
            // Adding 1 or 2 to the seat means the trick never belongs to the seat that has to
            // answer it.
            trickOwner = (seat + 1 + static_cast<int>(random.below(2))) % 3;
            // The trick is taken from behind the three hands, so no hand still holds its cards.
            // The second card joins only if it has the same rank, and codes from 52 up, the
            // jokers, never form a pair.
            trick = {deck[next]};
            if (p % 4 == 3 && deck[next + 1] / 4 == deck[next] / 4 && deck[next] < 52) trick.push_back(deck[next + 1]);
        }
        EndgamePosition position;
        for (int s = 0; s < 3; ++s) position.hands[s] = rankCountsOf(hands[s]);
        position.seatToAct = seat;
        position.landlord = landlord;
        position.trickOwner = trickOwner;
        if (trickOwner >= 0) position.trick = rankMoveOf(trick);

        EndgameSolver solver(1000000);
        const std::optional<bool> solved = solver.landlordWins(position);
        ASSERT_TRUE(solved.has_value());
        const bool bruteMoverWins = sideToActWinsByBruteForce(hands, seat, landlord, trickOwner, trick);
        // The brute force answers for the mover's side and the solver for the landlord. Comparing
        // with seat == landlord converts one into the other: a farmer to move who wins gives true
        // == false, so the landlord must lose.
        EXPECT_EQ(*solved, bruteMoverWins == (seat == landlord))
            << "position " << p << ": hands " << ::testing::PrintToString(hands) << ", seat " << seat << ", landlord "
            << landlord;
        landlordWins += *solved;
    }
    // Between 11 and 109 landlord wins are required, so that the agreement above covers both
    // verdicts.
    EXPECT_GT(landlordWins, 10) << "both sides win some positions";
    EXPECT_LT(landlordWins, positions - 10);
}

TEST(EndgameSolver, AnswersUnknownOnceItsNodesRunOut) {
    EndgamePosition position;
    position.hands = {rankCountsOf(rulestest::cards("3 4 5 7 9 J K 2")),
                      rankCountsOf(rulestest::cards("3 5 6 8 10 Q A")),
                      rankCountsOf(rulestest::cards("4 6 7 8 9 10 K SJ"))};
    EndgameSolver starved(5);
    EXPECT_FALSE(starved.landlordWins(position).has_value());
    // The same position is solved with a larger budget, which shows that the empty answer came
    // from the node limit and not from the position.
    EndgameSolver ample(1000000);
    EXPECT_TRUE(ample.landlordWins(position).has_value());
}

}  // namespace
