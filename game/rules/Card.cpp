/*
 * Delegates classification and ranking to AIUtil; getValue classifies first because ranking needs
 * the type.
 */
#include "Card.h"

#include "AIUtil.h"

namespace tolvane::game {

int Card::getPokeType() const { return AIUtil::getPokeType(pokes.begin(), pokes.end()); }

int Card::getValue() const { return AIUtil::getPokeTypeValue(pokes, getPokeType()); }

}  // namespace tolvane::game
