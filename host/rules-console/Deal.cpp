#include "Deal.h"

#include <algorithm>
#include <utility>

#include "AIUtil.h"
#include "base/Random.h"

namespace tolvane::console {

namespace {

constexpr int kDeckSize = 54;
constexpr int kHandSize = 17;

int draw(int modulus) { return static_cast<int>(random::next() % modulus); }

// Moves the four cards of rank value `rank` to deck positions 0..3 by swapping
// each one forward as the walk meets it (the cards it displaces move with the
// swaps, exactly as the table's deal moves them), then swaps them into
// `seat`'s block.
void giveFourOfAKind(std::array<int, kDeckSize>& deck, int rank, int seat) {
    int gathered = 0;
    for (int i = 0; i < kDeckSize; ++i) {
        if (AIUtil::getPokeValue(deck[i]) == rank) std::swap(deck[i], deck[gathered++]);
    }
    for (int i = 0; i < 4; ++i) std::swap(deck[i], deck[kHandSize * seat + i]);
}

// Seven deals in ten give two different seats a four of a kind of two
// different ranks; the higher seat gets the first rank drawn.
void arrangeBombs(std::array<int, kDeckSize>& deck) {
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

Deal dealRound() {
    std::array<int, kDeckSize> deck{};
    for (int i = 0; i < kDeckSize; ++i) deck[i] = i;
    for (int i = 0; i < kDeckSize; ++i) std::swap(deck[i], deck[draw(kDeckSize)]);
    arrangeBombs(deck);

    Deal deal;
    for (int seat = 0; seat < 3; ++seat) {
        auto& hand = deal.hands[seat];
        hand.assign(deck.begin() + kHandSize * seat, deck.begin() + kHandSize * (seat + 1));
        AIUtil::sort(hand.begin(), hand.end());
    }
    deal.bottomCards = {deck[51], deck[52], deck[53]};
    return deal;
}

BidResult bidForLandlord() {
    std::array<bool, 3> canBid = {true, true, true};
    BidResult result;
    int seat = draw(3);
    // Every turn raises the score or drops a seat, so this ends within four turns.
    while (true) {
        const int bid = draw(3) + 1;
        const bool raises = bid > result.score;
        if (raises) {
            result.score = bid;
        } else {
            canBid[seat] = false;
        }
        result.bids.push_back({seat, raises ? bid : 0});
        if (bid == 3) {
            result.landlord = seat;
            return result;
        }
        if (std::count(canBid.begin(), canBid.end(), false) == 2) {
            result.landlord = static_cast<int>(std::find(canBid.begin(), canBid.end(), true) - canBid.begin());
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

}  // namespace tolvane::console
