#pragma once
// The card pictures the game shows, and the one place that chooses their
// deck. The classic atlas's frames "poke<code>.png" go into the sprite-frame
// cache, then the frames the chosen deck draws otherwise (CardDecks.h) over
// them under the same names, so every card sprite made afterwards shows that
// deck and whoever draws cards (the table, the rules page) knows nothing of
// decks. The deck is read from the profile (keys::cardDeck) each time the
// frames are registered: on every way into the table, and when the rules page
// opens over the start screen.
//
// Sprites already made keep the frames they were made with, so the table is
// never a mix of two decks: a deck chosen in the table's settings shows from
// the next time a table is opened.
#include "CardDecks.h"
#include "base/KeyValueStore.h"

namespace tolvane::game {

namespace card_pictures {

// The deck store holds under keys::cardDeck; the classic deck for a value no deck has.
CardDeck chosenDeck(const tolvane::KeyValueStore& store);
// Registers every card frame of deck; false (logged) when one of its atlases could not be read.
bool registerDeck(CardDeck deck);
// Registers the card frames of the profile's deck (sharedStore()); false as registerDeck.
bool registerChosenDeck();

}  // namespace card_pictures

}  // namespace tolvane::game
