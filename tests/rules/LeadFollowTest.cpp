// The computer seats' choice: which group leads, when a follow bombs or
// passes, and what the decision does to the seat's hand.
#include <gtest/gtest.h>

#include "AIUtil.h"
#include "RulesTestTable.h"
#include "base/Random.h"

using namespace tolvane::game;

using rulestest::cards;
using rulestest::ranks;
using rulestest::Table;

namespace {

// Seat 1 leads; `nextCards` is how many cards seat 2 holds (only the count is read).
struct LeadRow {
    const char* what;
    const char* hand;
    // Decides whether seat 2, the next to act, is an opponent. With the landlord at 1 or 2 it is;
    // with the landlord at 0, seats 1 and 2 are both farmers and so partners.
    int landlord;
    int nextCards;
    const char* expected;
};

// Groups compete by their top card, so the straight up to 7 leads before the pair of 9s and the Q,
// while a lone 3 leads before a triple of 7s. Two triples with singles 8 and K go alone, as two
// singles do not outnumber two triples; with 8, J and K they take 8 and J. Against two cards left,
// the 4 is led because it is below the J of the highest pair, but a Q is not, so J J goes instead.
TEST(ComputerLead, LeadsTheLowestGroupAndWatchesAnOpponentAboutToGoOut) {
    const LeadRow rows[] = {
        {"a straight competes by its top card", "3 4 5 6 7 9 9 Q", 1, 17, "7 6 5 4 3"},
        {"a triple takes the lowest pair", "4 4 4 7 7 9", 1, 17, "7 7 4 4 4"},
        {"the group with the lowest top card leads", "7 7 7 4 4 3", 1, 17, "3"},
        {"a triple run stays alone when singles do not outnumber its triples", "4 4 4 3 3 3 8 K", 1, 17, "4 4 4 3 3 3"},
        {"a triple run takes the lowest singles when they outnumber its triples", "4 4 4 3 3 3 8 J K", 1, 17,
         "J 8 4 4 4 3 3 3"},
        {"a hand of bombs leads the lowest bomb", "5 5 5 5 9 9 9 9", 1, 17, "5 5 5 5"},
        {"against one card left anything but a single", "5 9 9 K", 1, 1, "9 9"},
        {"against one card left with only singles, the highest single", "5 K", 2, 1, "K"},
        {"against two cards left, a single below the highest pair's top", "4 8 8 J J", 1, 2, "4"},
        {"against two cards left, else the highest pair", "Q 8 8 J J", 2, 2, "J J"},
        {"a partner about to go out is not watched", "5 K", 0, 1, "5"},
    };
    for (const LeadRow& row : rows) {
        Table table("3", row.hand, "3");
        // Replaces the hand of seat 2 with that many copies of code 0. This works for a lead
        // because the seat's cards are counted and not looked at.
        table.hands[2].assign(static_cast<std::size_t>(row.nextCards), 0);
        EXPECT_EQ(table.decide(1, nullptr, row.landlord), row.expected) << row.what;
    }
}

struct FollowRow {
    const char* what;
    // The owner made the play to beat. When neither `seat` nor `owner` is the landlord, the two
    // are partners and the partner rules apply.
    int seat, landlord, owner;
    const char* hands[3];
    const char* last;
    long draw;  // the bomb step's draw
    const char* expected;
    int groups;  // the group count the decision reports
};

// Paired rows sit on both sides of a threshold. A chance of 8 in 100 bombs on draw 7 and passes on
// draw 8; against a landlord with 10 cards, draw 10 bombs and draw 11 does not. Rows that bomb on
// draw 99 show a decision no such threshold could give, and rows that pass on draw 0 show a pass
// that the draw did not cause.
TEST(ComputerFollow, WillingnessDecidesBombsAndPartnersPassRules) {
    const FollowRow rows[] = {
        {"a farmer tops its partner's low single when the landlord acts next",
         2,
         0,
         1,
         {"3 4 6 8 9 Q", "3 4 5 6 7 8 9 J", "5 J K"},
         "10",
         0,
         "J",
         3},
        {"a farmer never tops its partner's queen",
         2,
         0,
         1,
         {"3 4 6 8 9 Q", "3 4 5 6 7 8 9 J", "5 J K"},
         "Q",
         0,
         "-",
         3},
        {"a landlord down to one pair makes the farmer bomb its partner's pair",
         2,
         0,
         1,
         {"8 8", "3 4 5 6 7 9 J", "9 9 9 9 3"},
         "5 5",
         99,
         "9 9 9 9",
         2},
        {"a landlord down to one single makes the farmer pass on a pair",
         2,
         0,
         1,
         {"8", "3 4 5 6 7 9 J", "9 9 9 9 3"},
         "5 5",
         0,
         "-",
         2},
        {"a partner with 10 cards leaves a bomb chance of 8 in 100 (draw 7)",
         2,
         0,
         1,
         {"3 4 6 8", "3 4 5 6 7 8 9 10 J Q", "9 9 9 9 3"},
         "5 5",
         7,
         "9 9 9 9",
         2},
        {"a partner with 10 cards leaves a bomb chance of 8 in 100 (draw 8)",
         2,
         0,
         1,
         {"3 4 6 8", "3 4 5 6 7 8 9 10 J Q", "9 9 9 9 3"},
         "5 5",
         8,
         "-",
         2},
        {"after the landlord passed, four groups pass on the partner's play",
         1,
         0,
         2,
         {"3 4 6", "5 7 9 K", "3 4 5 6"},
         "4",
         0,
         "-",
         4},
        {"after the landlord passed, three groups beat the partner's play",
         1,
         0,
         2,
         {"3 4 6", "5 7 K", "3 4 5 6"},
         "4",
         0,
         "5",
         3},
        {"a landlord with 17 cards is always bombed",
         1,
         0,
         0,
         {"3 3 4 4 5 5 6 6 7 7 8 8 10 10 J J Q", "9 9 9 9 3", "4"},
         "5 5",
         99,
         "9 9 9 9",
         2},
        {"a landlord with 10 cards is bombed on draws below 11",
         1,
         0,
         0,
         {"3 3 4 4 6 6 7 7 8 8", "9 9 9 9 3", "4"},
         "5 5",
         10,
         "9 9 9 9",
         2},
        {"a landlord with 10 cards is not bombed on draw 11",
         1,
         0,
         0,
         {"3 3 4 4 6 6 7 7 8 8", "9 9 9 9 3", "4"},
         "5 5",
         11,
         "-",
         2},
        {"the landlord always bombs a farmer with two cards left",
         0,
         0,
         1,
         {"9 9 9 9 3", "6 7", "3 4 5 6 8"},
         "5 5",
         99,
         "9 9 9 9",
         2},
        {"a hand that goes out in one play bombs whatever the partner holds",
         2,
         0,
         1,
         {"3 4 6 8", "3 4 6 7", "9 9 9 9"},
         "5 5",
         99,
         "9 9 9 9",
         1},
    };
    for (const FollowRow& row : rows) {
        Table table(row.hands[0], row.hands[1], row.hands[2]);
        const Card* last = table.play(row.owner, row.last);
        tolvane::ScriptedRandom draw{row.draw};
        // The scripted draw replaces the random source until the end of this row, so it has to be
        // in place before decide runs. It is declared after `draw` and therefore released before
        // it.
        tolvane::ScopedRandom useDraw(draw);
        EXPECT_EQ(table.decide(row.seat, last, row.landlord), row.expected) << row.what;
        // Has to follow the decide call above, which is the decision this count belongs to. The
        // count is checked on passes as well as on plays.
        EXPECT_EQ(table.lastGroups, row.groups) << row.what;
    }
}

TEST(ComputerDecision, PlayingRemovesExactlyThePlayedCardsAndPassingNothing) {
    Table table("3", "3 4 5 6 7 9 9 Q", "3");
    // Seventeen cards keep seat 2 far from going out, so the lead is the ordinary lowest group,
    // the straight.
    table.hands[2].assign(17, 0);
    const ComputerDecision leadDecision = table.persons[1].chupaiAI(nullptr, 1, table.persons.data());
    const Card* lead = leadDecision.play;
    // The decision points into the seat's own playedCard and hands over no ownership. The pointer
    // is good while the table lives, and its cards are those of the seat's latest decision. The
    // test stops here on a mismatch because the next lines read through it.
    ASSERT_EQ(lead, &table.persons[1].playedCard);
    EXPECT_EQ(lead->owner, 1);
    EXPECT_EQ(ranks(lead->pokes), "7 6 5 4 3");
    EXPECT_EQ(table.hands[1], cards("9 9 Q")) << "the rest of the hand keeps its order";
    EXPECT_EQ(leadDecision.groups, 0) << "a lead reports no group count";

    // Sets the hand and keeps a copy in one statement. A 3 and a 4 cannot answer a straight of
    // five, so seat 2 has to pass.
    const std::vector<int> before = table.hands[2] = cards("3 4");
    EXPECT_EQ(table.persons[2].chupaiAI(lead, 1, table.persons.data()).play, nullptr);
    EXPECT_EQ(table.hands[2], before);
    // A pass still writes playedCard: the cards are empty, but the owner becomes the seat that
    // passed.
    EXPECT_TRUE(table.persons[2].playedCard.pokes.empty());
    EXPECT_EQ(table.persons[2].playedCard.owner, 2);
}

// The answer is true under two conditions together: the play on the table belongs to another seat,
// and this hand has nothing to beat it. The same king therefore gives false for its owner, true
// for the seat with a 5 and false for the seat with a 2.
TEST(ComputerDecision, NoBigCardOnlyWhenAnotherSeatsPlayCannotBeBeaten) {
    Table table("3 4", "2", "5");
    const Card* own = table.play(0, "K");
    EXPECT_FALSE(table.persons[0].noBigCard(nullptr)) << "nothing on the table";
    EXPECT_FALSE(table.persons[0].noBigCard(own)) << "the seat's own play";
    EXPECT_TRUE(table.persons[2].noBigCard(own)) << "a five cannot beat a king";
    EXPECT_FALSE(table.persons[1].noBigCard(own)) << "a two beats a king";
}

}  // namespace
