#pragma once
// The rules page's content (HowToPlayCatalogue.h) laid out down a column of a
// given width: headings, wrapped paragraphs, rows of card pictures composed
// from the card frames (so they show the deck the table shows), each
// combination's picture beside its name and what it is, and the key guide.
// The blocks of a rule of play show only while it is chosen in the profile.
//
// The numbers the texts speak of are worked out here by the game's own rules
// (the settlement, the coin rate, the coins a round and the counter ask), so
// the page cannot tell a player something the table does otherwise.
#include <map>
#include <string>

#include "HowToPlayCatalogue.h"
#include "base/KeyValueStore.h"
#include "scene/Node.h"

namespace tolvane::game {

namespace how_to_play {

inline constexpr float kCardScale = 0.4f;  // a card picture on the page, of its 160 x 200 frame

// The value of every placeholder the page's texts may hold, by name.
std::map<std::string, std::string> placeholderValues();
// True when a block shown with when belongs on the page under store's rules of play.
bool isShown(ShownWith when, const tolvane::KeyValueStore& store);
// Lays the page's blocks out in content from its top down, width wide, under store's rules, and sets
// content's size to the width and the height they take; answers that height.
float layOut(tolvane::Node& content, float width, const tolvane::KeyValueStore& store);

}  // namespace how_to_play

}  // namespace tolvane::game
