#pragma once
// Card pictures: the atlas frame of a card code and the human's card sprites.
#include <memory>
#include <string>

#include "scene/Node.h"
#include "widgets/Sprite.h"

namespace card_sprites {

// "poke<code>.png", the atlas frame of a card.
std::string frameName(int code);
// A face-up card.
std::shared_ptr<tolvane::Sprite> make(int code);
// The sprite of hand index i in the human's hand layer, or null.
tolvane::Node* handCard(tolvane::Node* layer, int index);

}  // namespace card_sprites
