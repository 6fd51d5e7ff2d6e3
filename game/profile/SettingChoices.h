#pragma once
// The settings a player picks among a few options on a row of toggles: the
// computer seats' level, hosting after timeouts, the card deck and the four
// rules of play.
// Each is one key of the catalogue, and its options are the values that key
// may hold, in the order the toggles show them; a third computer level is one
// more value here and one more toggle in the row. A panel asks which option is
// chosen and stores another; what a value does is its reader's (the table
// reads the level and the rules when a round starts, hosting when it is built,
// and the deck's pictures are registered on the way into it).
#include <cstddef>
#include <span>

#include "base/KeyValueStore.h"
#include "profile/ProfileKeys.h"

namespace tolvane::game {

struct ChoiceSetting {
    const char* key = nullptr;
    keys::KeyType type = keys::KeyType::Int;  // Int, or Bool with the options false and true
    std::span<const int> values;              // the value each option stores, in the order shown
    std::size_t defaultOption = 0;            // shown for a fresh profile and for a value no option stores
};

namespace choices {

extern const ChoiceSetting computerLevel;   // 标准, 高手, 大师
extern const ChoiceSetting hostOnTimeouts;  // 关闭, 开启
extern const ChoiceSetting turnClock;       // 20秒, 40秒, 关闭
extern const ChoiceSetting hintLevel;       // 标准, 大师
extern const ChoiceSetting cardDeck;        // 经典, 四色, 大字
extern const ChoiceSetting bidMode;         // 叫分, 抢地主
extern const ChoiceSetting doubling;        // 关闭, 开启
extern const ChoiceSetting showCards;       // 关闭, 开启
extern const ChoiceSetting noShuffle;       // 洗牌, 不洗牌
extern const ChoiceSetting language;        // 中文, English

}  // namespace choices

// The option whose value the setting's key holds; the default option while it holds none of them.
std::size_t chosenOption(const tolvane::KeyValueStore& store, const ChoiceSetting& setting);
// The value of the chosen option: what the key holds, or the default option's value for anything else.
int chosenValue(const tolvane::KeyValueStore& store, const ChoiceSetting& setting);
// Stores option's value under the setting's key; an option the setting does not have stores nothing.
void storeOption(tolvane::KeyValueStore& store, const ChoiceSetting& setting, std::size_t option);

}  // namespace tolvane::game
