/*
 * Finds the picture of a card by its code and the sprite of a hand card by its tag, kHandCard +
 * index. placeHandCard changes only the card's height, and the tag it puts on its move lets the
 * next call cancel it.
 */
#include "table/CardSprites.h"

#include "actions/Actions.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"

namespace tolvane::game {

namespace card_sprites {

namespace {

// The tag of a hand card's raise or lower.
constexpr int kSelectionMove = 1;

}  // namespace

std::string frameName(int code) { return "poke" + std::to_string(code) + ".png"; }

std::shared_ptr<tolvane::Sprite> make(int code) { return tolvane::Sprite::createWithFrameName(frameName(code)); }

tolvane::Node* handCard(tolvane::Node* layer, int index) {
    return layer ? layer->getChildByTag(table_nodes::kHandCard + index) : nullptr;
}

void placeHandCard(tolvane::Node* layer, int index, bool raised, double seconds) {
    tolvane::Node* card = handCard(layer, index);
    if (!card) return;
    const double base = table_layout::handBaseY(table_layout::currentView());
    // The height is worked out from the base line and not from where the card is, so raising a
    // raised card adds nothing.
    const tolvane::Vec2 to{card->position().x, static_cast<float>(raised ? base + table_layout::kRaise : base)};
    // Needed for an immediate placement too: a move left running would carry the card off again.
    card->stopActionByTag(kSelectionMove);
    if (seconds <= 0) {
        card->setPosition(to);
        return;
    }
    auto move = tolvane::MoveTo::create(seconds, to);
    move->setTag(kSelectionMove);
    card->runAction(std::move(move));
}

}  // namespace card_sprites

}  // namespace tolvane::game
