#pragma once
// What the local ads show: short tips about the game, our own words. The
// banner cycles through them, a tip card shows one, a rewarded clip a few.
// Tips are taken in turn, never drawn at random: a random draw here would
// move the game's own draws and change its deals.
#include <cstddef>
#include <string>

namespace tolvane {

class GameTips {
public:
    // Tip number i, wrapping around the list, in the language of the texts shown (resources/ShownText.h).
    static std::string at(std::size_t i);
    // How many tips there are.
    static std::size_t count();
};

}  // namespace tolvane
