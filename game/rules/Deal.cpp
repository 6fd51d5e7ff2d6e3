#include "Deal.h"

#include <algorithm>
#include <utility>

#include "AIUtil.h"
#include "base/Random.h"

namespace tolvane::game {

namespace {

int draw(int modulus) { return static_cast<int>(random::next() % modulus); }

// Moves the four cards of rank value `rank` to deck positions 0..3 by swapping
// each one forward as the walk meets it (the cards it displaces move with the
// swaps), then swaps them into `seat`'s block, its first four cards.
void giveFourOfAKind(Deck& deck, int rank, int seat) {
    int gathered = 0;
    for (int i = 0; i < kDeckSize; ++i) {
        if (AIUtil::getPokeValue(deck[i]) == rank) std::swap(deck[i], deck[gathered++]);
    }
    for (int i = 0; i < 4; ++i) std::swap(deck[i], deck[kHandSize * seat + i]);
}

// Seven deals in ten give two different seats a four of a kind of two
// different ranks from 3 to the two; the higher seat gets the first rank drawn.
void arrangeBombs(Deck& deck) {
    if (draw(10) > 6) return;
    const int a = draw(3);
    int b = draw(3);
    while (b == a) b = draw(3);
    const int x = draw(13) + 3;
    int y = draw(13) + 3;
    while (y == x) y = draw(13) + 3;
    giveFourOfAKind(deck, x, std::max(a, b));
    giveFourOfAKind(deck, y, std::min(a, b));
}

}  // namespace

Deck shuffledDeck() {
    Deck deck{};
    for (int i = 0; i < kDeckSize; ++i) deck[i] = i;
    for (int i = 0; i < kDeckSize; ++i) std::swap(deck[i], deck[draw(kDeckSize)]);
    arrangeBombs(deck);
    return deck;
}

Deal dealFrom(const Deck& deck) {
    Deal deal;
    for (int seat = 0; seat < 3; ++seat) {
        auto& hand = deal.hands[seat];
        hand.assign(deck.begin() + kHandSize * seat, deck.begin() + kHandSize * (seat + 1));
        AIUtil::sort(hand.begin(), hand.end());
    }
    deal.bottomCards = {deck[51], deck[52], deck[53]};
    return deal;
}

Deal dealRound() { return dealFrom(shuffledDeck()); }

Deck unshuffledDeck(const std::vector<std::vector<int>>& plays, const std::array<std::vector<int>, 3>& handsLeft) {
    std::vector<int> cards;
    cards.reserve(kDeckSize);
    auto takeDescending = [&cards](std::vector<int> group) {
        std::sort(group.begin(), group.end(), std::greater<>());
        cards.insert(cards.end(), group.begin(), group.end());
    };
    for (const std::vector<int>& play : plays) takeDescending(play);
    for (const std::vector<int>& hand : handsLeft) takeDescending(hand);
    Deck deck{};
    if (cards.size() != deck.size()) return shuffledDeck();
    // One cut at a random point, as a player cuts a deck that was not shuffled.
    const int cut = 1 + draw(kDeckSize - 1);
    std::rotate(cards.begin(), cards.begin() + cut, cards.end());
    std::copy(cards.begin(), cards.end(), deck.begin());
    return deck;
}

Deal dealInRuns(const Deck& deck) {
    Deal deal;
    int next = 0;
    auto give = [&](int seat, int count) {
        for (int i = 0; i < count; ++i) deal.hands[seat].push_back(deck[next++]);
    };
    for (int run = 0; run < 5; ++run) {
        for (int seat = 0; seat < 3; ++seat) give(seat, 3);
    }
    for (int seat = 0; seat < 3; ++seat) give(seat, 2);
    for (auto& hand : deal.hands) AIUtil::sort(hand.begin(), hand.end());
    deal.bottomCards = {deck[next], deck[next + 1], deck[next + 2]};
    return deal;
}

int computerBid() { return draw(3) + 1; }

BidStep recordBid(std::array<bool, 3>& canBid, int score, int seat, int bid) {
    BidStep step;
    if (bid > score) {
        step.recorded = bid;
    } else {
        canBid[seat] = false;
    }
    if (bid == 3) {
        step.landlord = seat;
    } else if (std::count(canBid.begin(), canBid.end(), false) == 2) {
        step.landlord = static_cast<int>(std::find(canBid.begin(), canBid.end(), true) - canBid.begin());
    }
    return step;
}

BidResult bidForLandlord() {
    std::array<bool, 3> canBid = {true, true, true};
    BidResult result;
    int seat = draw(3);
    // Every turn raises the score or drops a seat, so this ends within four turns.
    while (true) {
        const BidStep step = recordBid(canBid, result.score, seat, computerBid());
        if (step.recorded > 0) result.score = step.recorded;
        result.bids.push_back({seat, step.recorded});
        if (step.landlord >= 0) {
            result.landlord = step.landlord;
            return result;
        }
        do {
            seat = (seat + 1) % 3;
        } while (!canBid[seat]);
    }
}

void giveBottomCards(Deal& deal, int landlord) {
    auto& hand = deal.hands[landlord];
    hand.insert(hand.end(), deal.bottomCards.begin(), deal.bottomCards.end());
    AIUtil::sort(hand.begin(), hand.end());
}

void linkSeats(std::array<Person, 3>& persons, std::array<std::vector<int>, 3>& hands) {
    for (int seat = 0; seat < 3; ++seat) {
        Person& person = persons[seat];
        person.position = seat;
        person.pokers = &hands[seat];
        person.playedCard = Card{};
        person.playedCard.owner = seat;
        person.downPerson = &persons[(seat + 1) % 3];
        person.upPerson = &persons[(seat + 2) % 3];
    }
}

}  // namespace tolvane::game
