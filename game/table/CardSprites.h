#pragma once
// Card pictures: the atlas frame of a card code and the human's card sprites.
#include <memory>
#include <string>

#include "scene/Node.h"
#include "widgets/Sprite.h"

namespace tolvane::game {

namespace card_sprites {

// "poke<code>.png", the atlas frame of a card.
std::string frameName(int code);
// A face-up card.
std::shared_ptr<tolvane::Sprite> make(int code);
// The sprite of hand index i in the human's hand layer, or null.
tolvane::Node* handCard(tolvane::Node* layer, int index);
// Moves the human's card at hand index i onto the hand's base line, or 12 above it when raised, over
// seconds (0: at once). A move of this kind still running on the card is dropped first, so however
// quickly taps, hints and re-selects follow each other the card ends where its flag says.
void placeHandCard(tolvane::Node* layer, int index, bool raised, double seconds);

}  // namespace card_sprites

}  // namespace tolvane::game
