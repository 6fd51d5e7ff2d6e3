/*
 * Translates between a toggle's place in its row and the value its key stores. Each ChoiceSetting
 * points at one of the constant tables, storeOption turns an index into a value, and chosenOption
 * searches the table to get the index back. Bool keys pass through as 0 and 1, so one search
 * serves both types of key.
 */
#include "profile/SettingChoices.h"

#include <algorithm>

#include "RoundEvents.h"

namespace tolvane::game {

namespace {

using keys::KeyType;

// The settings below keep spans over these arrays, which therefore need static storage. None of
// them names a defaultOption, so the first entry of each table is also its default.
constexpr int kOffOn[] = {0, 1};
constexpr int kLevels[] = {keys::aiLevelStandard, keys::aiLevelExpert, keys::aiLevelMaster};
constexpr int kBidModes[] = {keys::bidModeScore, keys::bidModeRob};
constexpr int kHintLevels[] = {keys::aiLevelStandard, keys::aiLevelMaster};
// Moving the 0 to the front would make no clock the default.
constexpr int kTurnClocks[] = {kTurnSeconds, 2 * kTurnSeconds, 0};  // 0: no clock
constexpr int kLanguages[] = {keys::languageChinese, keys::languageEnglish};
constexpr int kDecks[] = {keys::cardDeckClassic, keys::cardDeckFourColour, keys::cardDeckLargeIndex};

int storedValue(const tolvane::KeyValueStore& store, const ChoiceSetting& setting) {
    const int fallback = setting.values[setting.defaultOption];
    if (setting.type == KeyType::Bool) return store.getBool(setting.key, fallback != 0) ? 1 : 0;
    return store.getInt(setting.key, fallback);
}

}  // namespace

namespace choices {

const ChoiceSetting computerLevel{keys::aiLevel, KeyType::Int, kLevels};
const ChoiceSetting hostOnTimeouts{keys::hostOnTimeouts, KeyType::Bool, kOffOn};
const ChoiceSetting turnClock{keys::turnClock, KeyType::Int, kTurnClocks};
const ChoiceSetting hintLevel{keys::hintLevel, KeyType::Int, kHintLevels};
const ChoiceSetting cardDeck{keys::cardDeck, KeyType::Int, kDecks};
const ChoiceSetting bidMode{keys::bidMode, KeyType::Int, kBidModes};
const ChoiceSetting doubling{keys::doubling, KeyType::Bool, kOffOn};
const ChoiceSetting showCards{keys::showCards, KeyType::Bool, kOffOn};
const ChoiceSetting noShuffle{keys::noShuffle, KeyType::Bool, kOffOn};
const ChoiceSetting language{keys::language, KeyType::Int, kLanguages};

}  // namespace choices

std::size_t chosenOption(const tolvane::KeyValueStore& store, const ChoiceSetting& setting) {
    const int value = storedValue(store, setting);
    // A value outside the table is not found: keys::aiLevelExpert under hintLevel, whose table has
    // just standard and master, gives option 0.
    const auto found = std::find(setting.values.begin(), setting.values.end(), value);
    return found == setting.values.end() ? setting.defaultOption
                                         : static_cast<std::size_t>(found - setting.values.begin());
}

int chosenValue(const tolvane::KeyValueStore& store, const ChoiceSetting& setting) {
    return setting.values[chosenOption(store, setting)];
}

void storeOption(tolvane::KeyValueStore& store, const ChoiceSetting& setting, std::size_t option) {
    // The index is unsigned, so a negative number passed by mistake arrives as a huge one and is
    // turned away here too.
    if (option >= setting.values.size()) return;
    const int value = setting.values[option];
    if (setting.type == KeyType::Bool) {
        store.setBool(setting.key, value != 0);
    } else {
        store.setInt(setting.key, value);
    }
}

}  // namespace tolvane::game
