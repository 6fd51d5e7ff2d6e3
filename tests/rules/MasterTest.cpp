// The master seat: it decides from its own view only, in play and in bidding, and every move it
// makes is one the round accepts.
#include <gtest/gtest.h>

#include "Deal.h"
#include "Duel.h"
#include "ExpertRandom.h"
#include "Master.h"
#include "Match.h"
#include "RoundRules.h"
#include "RulesTestCards.h"
#include "SampledDeal.h"
#include "SeatView.h"
#include "SeatViewPositions.h"

using namespace tolvane::game;

namespace {

using seatviewtest::positionAfter;
using seatviewtest::withHiddenCardsMoved;
using tolvane::game::master::MasterDef;

// A small budget that still reaches every part: the inference, the exact endgame and the race.
MasterDef smallBudget() {
    MasterDef def;
    def.seed = 7;
    def.round = 3;
    def.race = {48, 2};
    def.inference.pool = 24;
    def.endgameCards = 22;  // a standard round rarely gets lower before a hand is empty
    def.endgameDeals = 6;
    def.endgameNodes = 200000;
    def.bidDeals = 6;
    return def;
}

int cardsInHands(const Round& round) {
    int cards = 0;
    for (const auto& hand : round.hands()) cards += static_cast<int>(hand.size());
    return cards;
}

TEST(Master, TheHiddenCardsDoNotChangeItsPlay) {
    int moved = 0;
    int endgames = 0;
    for (const long seed : {1L, 2L, 3L, 4L, 5L, 6L}) {
        // Positions early and late in the round, and the first that is solved exactly.
        std::vector<int> moveCounts{0, 1, 2, 5, 9, 14, 24};
        for (int moves = 25; moves < 80; ++moves) {
            const seatviewtest::Position position = positionAfter(seed, moves);
            if (position.round.isOver()) break;
            if (cardsInHands(position.round) <= smallBudget().endgameCards) {
                moveCounts.push_back(moves);
                break;
            }
        }
        for (const int moves : moveCounts) {
            const seatviewtest::Position position = positionAfter(seed, moves);
            if (position.round.isOver()) continue;
            const int seat = position.round.seatToAct();
            const Round other = withHiddenCardsMoved(position.round, static_cast<uint64_t>(seed * 31 + moves));
            moved += other.hands() != position.round.hands();
            endgames += cardsInHands(position.round) <= smallBudget().endgameCards;
            const auto first =
                master::masterMove(expert::seatView(position.round, seat, position.history), smallBudget());
            const auto second = master::masterMove(expert::seatView(other, seat, position.history), smallBudget());
            EXPECT_EQ(first.kind, second.kind) << "seed " << seed << " after " << moves;
            EXPECT_EQ(first.cards, second.cards) << "seed " << seed << " after " << moves;
        }
    }
    EXPECT_GT(moved, 20) << "the hidden cards really moved";
    EXPECT_GE(endgames, 4) << "some positions were solved exactly";
}

TEST(DealInference, TheTrueHandsExplainTheStandardSeatsMovesBetterThanGuesses) {
    // Positions the standard choice played into: under its own model the true deal loses nothing
    // but the odd bomb draw, while a uniform guess at the hidden cards contradicts many moves.
    int beaten = 0;
    int compared = 0;
    for (const long seed : {1L, 2L, 3L, 4L, 5L}) {
        const seatviewtest::Position position = positionAfter(seed, 18);
        if (position.round.isOver()) continue;
        const int seat = position.round.seatToAct();
        const expert::SeatView view = expert::seatView(position.round, seat, position.history);
        const master::InferenceDef def;
        const auto logLikelihood = [&](const Round& deal) {
            const master::ModelFit fit = master::standardModelFit(view, deal, def, 1);
            return fit.logLikelihood[0] + fit.logLikelihood[1] + fit.logLikelihood[2];
        };
        const double truth = logLikelihood(position.round);
        expert::SplitMix64 dealer(static_cast<uint64_t>(seed));
        for (int guess = 0; guess < 20; ++guess) {
            const Round guessed = expert::sampledRound(view, dealer);
            beaten += logLikelihood(guessed) < truth;
            ++compared;
        }
    }
    EXPECT_GT(beaten, compared * 9 / 10) << beaten << " of " << compared;
}

TEST(Master, TheHiddenCardsDoNotChangeItsBid) {
    for (const long seed : {1L, 2L, 3L, 4L}) {
        tolvane::Lrand48Random stream(seed);
        Deal deal;
        {
            const tolvane::ScopedRandom useStream(stream);
            deal = dealFrom(shuffledDeck());
        }
        Round::State state;
        state.phase = Phase::Bidding;
        state.canBid = {true, true, true};
        state.seatToAct = static_cast<int>(seed % 3);
        state.hands = deal.hands;
        state.bottom = deal.bottomCards;
        const Round round = Round::fromState(state);
        // The other seats' hands and the bottom cards dealt again from the same unseen cards.
        Round::State moved = state;
        std::vector<int> unseen(deal.bottomCards.begin(), deal.bottomCards.end());
        for (int other = 0; other < 3; ++other) {
            if (other != state.seatToAct)
                unseen.insert(unseen.end(), deal.hands[other].begin(), deal.hands[other].end());
        }
        expert::SplitMix64 random(static_cast<uint64_t>(seed));
        expert::shuffle(unseen, random);
        std::size_t next = 0;
        for (int other = 0; other < 3; ++other) {
            if (other == state.seatToAct) continue;
            moved.hands[other].assign(unseen.begin() + static_cast<std::ptrdiff_t>(next),
                                      unseen.begin() + static_cast<std::ptrdiff_t>(next + kHandSize));
            std::sort(moved.hands[other].begin(), moved.hands[other].end(), std::greater<>());
            next += kHandSize;
        }
        std::copy(unseen.begin() + static_cast<std::ptrdiff_t>(next), unseen.end(), moved.bottom.begin());
        const tolvane::game::RoundRecord history;
        const auto first = master::masterBid(expert::seatView(round, state.seatToAct, history), smallBudget());
        const auto second =
            master::masterBid(expert::seatView(Round::fromState(moved), state.seatToAct, history), smallBudget());
        EXPECT_EQ(first.kind, ComputerMove::Kind::Bid);
        EXPECT_EQ(first.bid, second.bid) << "seed " << seed;
    }
}

TEST(Master, BidsThreeOnAHandThatWinsAsLandlordAndNothingOnOneThatLoses) {
    const struct {
        const char* what;
        const char* hand;
        int bid;
    } rows[] = {
        {"the rocket, four twos and long runs", "BJ SJ 2 2 2 2 A A A K K K Q Q J J 10", 3},
        {"low loose cards, no two, no joker, no run", "3 3 4 5 5 6 8 8 9 10 10 J Q 4 6 7 9", 0},
    };
    for (const auto& row : rows) {
        Round::State state;
        state.phase = Phase::Bidding;
        state.canBid = {true, true, true};
        state.hands[0] = rulestest::cards(row.hand);
        // The others' cards: what is left of the deck, in any order (the view never shows them).
        std::vector<int> rest;
        for (int code = 53; code >= 0; --code) {
            if (std::find(state.hands[0].begin(), state.hands[0].end(), code) == state.hands[0].end())
                rest.push_back(code);
        }
        state.hands[1].assign(rest.begin(), rest.begin() + kHandSize);
        state.hands[2].assign(rest.begin() + kHandSize, rest.begin() + 2 * kHandSize);
        std::copy(rest.begin() + 2 * kHandSize, rest.end(), state.bottom.begin());
        MasterDef def = smallBudget();
        def.bidDeals = 48;
        const ComputerMove move = master::masterBid(expert::seatView(Round::fromState(state), 0, {}), def);
        EXPECT_EQ(move.bid, row.bid) << row.what;
    }
}

// Seat 0 holding `hand` (the others the rest of the deck) under calling, robbing, doubling and showing,
// brought to `due` with seat 0 to decide: it speaks first; for doubling and showing it has called, the
// others said no to robbing and doubling.
struct VariantPosition {
    Round round;
    RoundRecord record;
};

VariantPosition variantPosition(const char* hand, Decision due) {
    DealtRound dealt;
    dealt.hands[0] = rulestest::cards(hand);
    std::vector<int> rest;
    for (int code = 53; code >= 0; --code) {
        if (std::find(dealt.hands[0].begin(), dealt.hands[0].end(), code) == dealt.hands[0].end()) rest.push_back(code);
    }
    dealt.hands[1].assign(rest.begin(), rest.begin() + kHandSize);
    dealt.hands[2].assign(rest.begin() + kHandSize, rest.begin() + 2 * kHandSize);
    std::copy(rest.begin() + 2 * kHandSize, rest.end(), dealt.bottom.begin());
    dealt.names = {"0", "1", "2"};
    RoundRules rules;
    rules.bidding = RoundRules::Bidding::Rob;
    rules.doubling = rules.showCards = true;
    VariantPosition position;
    position.round.setRules(rules);
    position.record.record(position.round, position.round.deal(dealt));
    position.record.record(position.round, position.round.openBidding(0));
    while (position.round.decision() != due || position.round.seatToAct() != 0) {
        const int seat = position.round.seatToAct();
        position.record.record(position.round, position.round.decide(seat, seat == 0));
    }
    return position;
}

TEST(Master, SaysYesToTheVariantsOnAHandThatWinsAndNoOnOneThatLoses) {
    const char* strong = "BJ SJ 2 2 2 2 A A A K K K Q Q J J 10";
    const char* weak = "3 3 4 5 5 6 8 8 9 10 10 J Q 4 6 7 9";
    const struct {
        const char* what;
        const char* hand;
        Decision due;
        bool yes;
    } rows[] = {
        {"calls on a hand that wins as landlord", strong, Decision::Call, true},
        {"leaves loose low cards to the others", weak, Decision::Call, false},
        {"the landlord doubles a winning hand", strong, Decision::Double, true},
        {"the landlord keeps its stake on a losing hand", weak, Decision::Double, false},
        {"shows a hand that wins whatever the farmers see", strong, Decision::Show, true},
        {"hides a hand that loses", weak, Decision::Show, false},
    };
    for (const auto& row : rows) {
        const VariantPosition position = variantPosition(row.hand, row.due);
        MasterDef def = smallBudget();
        def.bidDeals = 48;
        const ComputerMove move =
            master::masterDecision(expert::seatView(position.round, 0, position.record), row.due, def);
        EXPECT_EQ(move.kind, ComputerMove::Kind::Decide) << row.what;
        EXPECT_EQ(move.yes, row.yes) << row.what;
    }
}

TEST(Master, EveryMoveItMakesIsAcceptedByTheRound) {
    // Masters on all six seats of every duel game, then masters bidding and playing against the
    // standard level; either run stops at the first move the round refuses.
    tolvane::console::DuelDef duel;
    duel.deals = 150;
    duel.seed = 11;
    duel.a = duel.b = tolvane::game::ComputerLevel::Master;
    duel.threads = 2;
    duel.budgets.master = smallBudget();
    duel.budgets.master.race = {8, 1};
    duel.budgets.master.endgameCards = 18;
    duel.budgets.master.endgameNodes = 50000;
    const tolvane::console::DuelResult duelResult = tolvane::console::runDuel(duel);
    EXPECT_EQ(duelResult.fault, "");
    EXPECT_EQ(duelResult.games, 300);

    tolvane::console::MatchDef match;
    match.deals = 40;
    match.seed = 12;
    match.a = tolvane::game::ComputerLevel::Master;
    match.b = tolvane::game::ComputerLevel::Standard;
    match.threads = 2;
    match.budgets.master = duel.budgets.master;
    const tolvane::console::MatchResult matchResult = tolvane::console::runMatch(match);
    EXPECT_EQ(matchResult.fault, "");
    EXPECT_EQ(matchResult.games, 120);

    // The same under calling, robbing, doubling and showing, thrown-in deals among them.
    match.rules = *rulesFromList("rob,double,show");
    const tolvane::console::MatchResult variantsResult = tolvane::console::runMatch(match);
    EXPECT_EQ(variantsResult.fault, "");
    EXPECT_EQ(variantsResult.games, 120);
}

}  // namespace
