#pragma once
// The card decks a player picks in the settings (牌面): 经典, the classic
// black and red faces; 四色, four colours (spades black, hearts red, clubs
// green, diamonds blue), so the index alone tells the suit; and 大字, large
// indices over a smaller centre, which stay legible in a small window where
// the cards of a hand show little more than their corners.
//
// A deck is the classic atlas with some frames drawn again: its own atlas
// holds only the frames it draws differently (drawsOwnFrame), under the same
// frame names, and is registered over the classic one. The four-colour deck
// keeps the classic spades and hearts and draws clubs and diamonds again; the
// large-index deck draws every ordinary card again and keeps the jokers, whose
// faces are legible already. English draws again only what carries Chinese: the
// two jokers' names, in an atlas of their own registered over any deck; the
// install size counts every picture, so nothing is drawn twice that looks the same.
//
// The four colours are chosen to stay apart for the common colour-vision
// deficiencies: under simulated protanopia, deuteranopia and tritanopia every
// two suit inks differ by a CIEDE2000 distance of at least 15 (checked by the
// content tests). Classic red and black are kept; the green leans to teal and
// is lighter than the red, which a red-green deficient eye sees as olive.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tolvane::game {

// In the order the settings show them; the values are the ones the profile stores.
enum class CardDeck { Classic = 0, FourColour = 1, LargeIndex = 2 };

struct CardDeckSpec {
    CardDeck deck = CardDeck::Classic;
    std::string_view atlasFile;              // the property list of the frames the deck draws
    std::string_view atlasTexture;           // the picture they are cut from
    std::array<std::uint32_t, 4> suitInk{};  // 0xRRGGBB of each suit, by code % 4
    bool largeIndex = false;
};

// Every deck, the classic one first.
std::span<const CardDeckSpec> cardDecks();
// The spec of deck.
const CardDeckSpec& cardDeckSpec(CardDeck deck);
// True when deck draws card code (0..53) otherwise than the classic deck does, so its own atlas holds
// that frame; the classic deck draws every frame.
bool drawsOwnFrame(const CardDeckSpec& deck, int code);

}  // namespace tolvane::game
