// The research module's action space against the rules themselves: every
// play id is the classifier's combination of its ranks, and a hand's legal
// ids are exactly the legal plays of its cards, by subsets of small hands and
// by the master's every-play enumeration on full ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "AIUtil.h"
#include "ActionSpace.h"
#include "ExpertRandom.h"

using namespace tolvane::research;
using tolvane::game::AIUtil;
using tolvane::game::Card;
using tolvane::game::expert::SplitMix64;
namespace master = tolvane::game::master;

namespace {

const ActionSpace& space() { return ActionSpace::shared(); }

// The codes 53 down to 0: filling through the reverse iterators puts 0 in the last place and 53 in
// the first. The hands these tests give to cardsOf all have this descending order.
std::vector<int> wholeDeck() {
    std::vector<int> deck(54);
    std::iota(deck.rbegin(), deck.rend(), 0);
    return deck;
}

// n cards of a shuffled deck, descending.
std::vector<int> randomHand(SplitMix64& random, int n) {
    // The whole deck is shuffled and its first n cards kept, so no card comes twice. The shuffle
    // loses the descending order, hence the sort.
    std::vector<int> deck = wholeDeck();
    tolvane::game::expert::shuffle(deck, random);
    deck.resize(static_cast<std::size_t>(n));
    std::sort(deck.begin(), deck.end(), std::greater<>());
    return deck;
}

Card cardOf(const std::vector<int>& codes) {
    Card card;
    card.pokes = codes;
    return card;
}

// A trick of a random kind: the kinds are drawn evenly (most ids are airplanes), then a play of that kind.
std::vector<int> randomTrick(SplitMix64& random) {
    static const int kTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    const int type = kTypes[random.below(std::size(kTypes))];
    // The kind stays fixed while ids are drawn until one has it, so a kind with few ids comes up
    // as often as one with many. The loop needs every kind in the table to have at least one id,
    // or it would never end.
    for (;;) {
        const int id =
            kFirstPlayId + static_cast<int>(random.below(static_cast<uint64_t>(space().size() - kFirstPlayId)));
        if (space().play(id).type != type) continue;
        std::vector<int> cards;
        // The trick comes from a whole deck, so it may name cards that the tested hand also holds;
        // only its ranks matter to the comparison.
        space().cardsOf(wholeDeck(), id, cards);
        return cards;
    }
}

// A null trick asks for the leads. The ids are turned into rank counts so that they compare with
// sets built without any ids.
std::set<RankCounts> legalRanks(const std::vector<int>& hand, const std::vector<int>* trick) {
    const RankMove target = trick ? master::rankMoveOf(*trick) : RankMove{};
    std::vector<int32_t> ids;
    space().legalPlays(master::rankCountsOf(hand), trick ? &target : nullptr, ids);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    std::set<RankCounts> ranks;
    for (const int32_t id : ids) ranks.insert(space().play(id).cards);
    // The sort check lets equal neighbours pass, so a repeated id shows only here, as a set
    // smaller than the list.
    EXPECT_EQ(ranks.size(), ids.size()) << "an id twice";
    return ranks;
}

}  // namespace

TEST(ActionSpace, EveryPlayIdIsTheClassifiersCombinationOfItsRanksAndNoRanksHaveTwoIds) {
    EXPECT_EQ(space().size(), 12699);
    std::set<RankCounts> seen;
    std::vector<int> cards;
    for (int id = kFirstPlayId; id < space().size(); ++id) {
        const RankMove& play = space().play(id);
        // Taken from all 54 cards, a play never lacks a card of its ranks.
        space().cardsOf(wholeDeck(), id, cards);
        const int type = AIUtil::getPokeType(cards.begin(), cards.end());
        EXPECT_EQ(type, play.type) << space().describe(id);
        EXPECT_EQ(AIUtil::getPokeTypeValue(cards, type), play.value) << space().describe(id);
        EXPECT_EQ(static_cast<int>(cards.size()), play.length) << space().describe(id);
        EXPECT_LE(play.length, 20) << "no hand holds more than 20 cards";
        // insert reports false for rank counts already seen, which would mean a second id for the
        // same play.
        EXPECT_TRUE(seen.insert(play.cards).second) << space().describe(id);
        EXPECT_EQ(space().idOf(master::rankMoveOf(cards)), id) << space().describe(id);
    }
}

TEST(ActionSpace, EveryLegalCardPlayOfASmallHandMapsToALegalIdAndBack) {
    SplitMix64 random(11);
    for (int round = 0; round < 240; ++round) {
        // Hands run from 6 to 13 cards, so there are at most 8191 subsets. Sizes repeat every 8
        // rounds and leads every 3, so each size both leads and follows: 6 cards come in rounds 0,
        // 8 and 16, of which only 0 leads.
        const std::vector<int> hand = randomHand(random, 6 + round % 8);
        const std::vector<int> trickCards = randomTrick(random);
        const bool lead = round % 3 == 0;
        const Card trick = cardOf(trickCards);
        // Every subset of the hand the round itself would accept: a combination beating the trick.
        std::set<RankCounts> expected;
        // Bit i takes hand[i], and counting from 1 leaves out the empty play. Subset 5 takes the
        // first and third cards, still in descending order.
        for (uint32_t subset = 1; subset < (1u << hand.size()); ++subset) {
            std::vector<int> cards;
            for (std::size_t i = 0; i < hand.size(); ++i) {
                if (subset & (1u << i)) cards.push_back(hand[i]);
            }
            const Card play = cardOf(cards);
            if (play.getPokeType() == 0 || (!lead && !AIUtil::compare(&play, &trick))) continue;
            // Subsets that differ only in suits fall into one entry, as they share one id.
            expected.insert(master::rankCountsOf(cards));
            const int id = space().idOf(master::rankMoveOf(cards));
            ASSERT_GE(id, kFirstPlayId) << "no id for a legal play";
            std::vector<int> back;
            // The id does not keep the suits of the subset, so the cards that come back are
            // compared by rank.
            space().cardsOf(hand, id, back);
            EXPECT_EQ(master::rankCountsOf(back), master::rankCountsOf(cards)) << space().describe(id);
        }
        EXPECT_EQ(legalRanks(hand, lead ? nullptr : &trickCards), expected)
            << "hand of " << hand.size()
            << (lead ? ", a lead" : ", following " + space().describe(space().idOf(master::rankMoveOf(trickCards))));
    }
}

TEST(ActionSpace, TheLegalIdsOfAFullHandAreEveryPlayOfItByRank) {
    SplitMix64 random(12);
    for (int round = 0; round < 400; ++round) {
        // A hand of 20 cards has over a million subsets, so here the expected plays come from the
        // rank enumeration instead.
        const std::vector<int> hand = randomHand(random, 17 + round % 4);
        const std::vector<int> trickCards = randomTrick(random);
        const bool lead = round % 2 == 0;
        const RankMove target = master::rankMoveOf(trickCards);
        std::vector<RankMove> moves;
        master::rankMoves(master::rankCountsOf(hand), lead ? nullptr : &target, moves);
        std::set<RankCounts> expected;
        for (const RankMove& move : moves) expected.insert(move.cards);
        EXPECT_EQ(legalRanks(hand, lead ? nullptr : &trickCards), expected);
    }
}

TEST(ActionSpace, APlaysCardsAreTheHandsLowestOfEachRank) {
    // Four sevens (codes 16..19) and two fours (6, 7): the triple with one takes the lowest of each rank.
    const std::vector<int> hand = {53, 19, 18, 17, 16, 7, 6};
    // The id is looked up with 19 and 7, the highest seven and four, yet the hand gives 18, 17, 16
    // and 6: an id carries ranks, not the cards it was made from.
    const int id = space().idOf(master::rankMoveOf({19, 17, 16, 7}));
    std::vector<int> cards;
    space().cardsOf(hand, id, cards);
    EXPECT_EQ(cards, (std::vector<int>{18, 17, 16, 6}));
    EXPECT_EQ(space().describe(id), "triple with one 7 7 7 4");
}
