/*
 * Turns the stored deck number into a CardDeck, then loads atlases into the shared sprite-frame
 * cache in a fixed order: classic, the deck's own, the English jokers. The order matters because a
 * later atlas replaces frames of the same name. An atlas that cannot be read makes the result
 * false, but the ones after it are still tried.
 */
#include "ui/CardPictures.h"

#include <string>

#include "Language.h"
#include "PictureCatalogue.h"
#include "base/Log.h"
#include "profile/ProfileKeys.h"
#include "resources/SpriteFrameCache.h"
#include "store/SharedStore.h"

namespace tolvane::game {

namespace card_pictures {

// chosenDeck compares the stored number with the enum's value, so both numberings must agree; a
// change on one side alone stops the build here.
static_assert(static_cast<int>(CardDeck::Classic) == keys::cardDeckClassic &&
              static_cast<int>(CardDeck::FourColour) == keys::cardDeckFourColour &&
              static_cast<int>(CardDeck::LargeIndex) == keys::cardDeckLargeIndex);

CardDeck chosenDeck(const tolvane::KeyValueStore& store) {
    const int stored = store.getInt(keys::cardDeck, keys::cardDeckClassic);
    // The number is matched against the catalogue instead of being cast, so a value outside it
    // never becomes a CardDeck.
    for (const CardDeckSpec& deck : cardDecks()) {
        if (static_cast<int>(deck.deck) == stored) return deck.deck;
    }
    return CardDeck::Classic;
}

bool registerDeck(CardDeck deck) {
    tolvane::SpriteFrameCache& frames = tolvane::SpriteFrameCache::shared();
    const CardDeckSpec& classic = cardDeckSpec(CardDeck::Classic);
    bool complete = frames.addFramesFromFile(std::string(classic.atlasFile));
    if (deck != CardDeck::Classic) {
        const CardDeckSpec& own = cardDeckSpec(deck);
        if (!frames.addFramesFromFile(std::string(own.atlasFile))) {
            // The classic faces stay in its place: a card of some deck is better than a blank one.
            tolvane::logWarning("card pictures: the deck's atlas " + std::string(own.atlasFile) +
                                " could not be read; the classic faces show");
            complete = false;
        }
    }
    // Over the deck, whatever it draws of its own: only the jokers carry words.
    if (currentLanguage() == Language::English && !frames.addFramesFromFile(std::string(kEnglishJokerAtlasFile))) {
        tolvane::logWarning("card pictures: the English jokers' atlas could not be read; the Chinese ones show");
        complete = false;
    }
    return complete;
}

bool registerChosenDeck() { return registerDeck(chosenDeck(tolvane::sharedStore())); }

}  // namespace card_pictures

}  // namespace tolvane::game
