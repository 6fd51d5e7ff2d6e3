/*
 * Keeps the table of decks, whose first row is both the fallback for a deck value without a row
 * and the baseline the other decks' suit inks are compared with, so the classic deck must stay
 * first.
 */
#include "CardDecks.h"

#include "PictureCatalogue.h"

namespace tolvane::game {

namespace {

constexpr std::uint32_t kBlack = 0x1b1b22;
constexpr std::uint32_t kRed = 0xd11f2f;
constexpr std::uint32_t kGreen = 0x339974;
constexpr std::uint32_t kBlue = 0x1754cf;

// Suits by code % 4: spades, hearts, clubs, diamonds.
constexpr CardDeckSpec kDecks[] = {
    {CardDeck::Classic, kCardAtlasFile, kCardAtlasTexture, {kBlack, kRed, kBlack, kRed}, false},
    {CardDeck::FourColour, "poker_card_four.plist", "poker_card_four.png", {kBlack, kRed, kGreen, kBlue}, false},
    {CardDeck::LargeIndex, "poker_card_large.plist", "poker_card_large.png", {kBlack, kRed, kBlack, kRed}, true},
};

constexpr int kJokerCodes = 52;

}  // namespace

std::span<const CardDeckSpec> cardDecks() { return kDecks; }

const CardDeckSpec& cardDeckSpec(CardDeck deck) {
    for (const CardDeckSpec& spec : kDecks) {
        if (spec.deck == deck) return spec;
    }
    return kDecks[0];
}

bool drawsOwnFrame(const CardDeckSpec& deck, int code) {
    if (code < 0 || code >= kCardCodeCount) return false;
    if (deck.deck == CardDeck::Classic) return true;
    if (code >= kJokerCodes) return false;  // the jokers' faces carry no suit and no index to enlarge
    // Codes run four suits to a rank. For the four-colour deck, code 6 gives 6 % 4 = 2, clubs,
    // green against the classic black, so the frame is its own; code 5, hearts, has the same red
    // and is not.
    return deck.largeIndex || deck.suitInk[code % 4] != kDecks[0].suitInk[code % 4];
}

}  // namespace tolvane::game
