#include "table/CardSprites.h"

#include "table/TableNodes.h"

namespace card_sprites {

std::string frameName(int code) { return "poke" + std::to_string(code) + ".png"; }

std::shared_ptr<tolvane::Sprite> make(int code) { return tolvane::Sprite::createWithFrameName(frameName(code)); }

tolvane::Node* handCard(tolvane::Node* layer, int index) {
    return layer ? layer->getChildByTag(table_nodes::kHandCard + index) : nullptr;
}

}  // namespace card_sprites
