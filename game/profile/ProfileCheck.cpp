#include "profile/ProfileCheck.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "base/Log.h"
#include "profile/ProfileKeys.h"

namespace tolvane::game {

namespace keys {

namespace {

constexpr double kMaxInt = std::numeric_limits<int32_t>::max();
constexpr double kMinInt = std::numeric_limits<int32_t>::min();
// Seconds since the epoch, as the stamps hold them, up to the year 9999.
constexpr double kLatestStamp = 253402300799.0;
// A window's side and place in screen units: X11 and the other window systems count them in 16 bits.
constexpr double kSmallestWindowSide = 200;
constexpr double kLargestWindowSide = 32767;
constexpr double kFarthestWindowPlace = 32767;

const std::map<std::string_view, KeyRange>& ranges() {
    static const std::map<std::string_view, KeyRange> kRanges = {
        {coinCount, {0, kMaxInt}},
        {aiLevel, {aiLevelStandard, aiLevelExpert}},
        {musicVolume, {0, 1}},
        {effectsVolume, {0, 1}},
        {counterStamp, {0, kLatestStamp}},
        {loginStreak, {0, 20}},
        {loginStamp, {0, kLatestStamp}},
        {loginPrize, {0, 100000}},
        {loginBonus, {0, 1200}},
        {resultStamp, {0, kLatestStamp}},
        {resultsToday, {0, kMaxInt}},
        {intervalTaken, {0, kMaxInt}},
        {adCount, {0, kMaxInt}},
        {fiveVideo, {0, kMaxInt}},
        {fiveVideoStamp, {0, kLatestStamp}},
        {cooldownDeadline, {kMinInt, kMaxInt}},  // the low 32 bits of a millisecond count: any int
        {threeVideo, {0, kMaxInt}},
        {threeVideoStamp, {0, kLatestStamp}},
        {hintTarget, {0, 17}},
        {hintLast, {0, 17}},
        {windowWidth, {kSmallestWindowSide, kLargestWindowSide}},
        {windowHeight, {kSmallestWindowSide, kLargestWindowSide}},
        {windowX, {-kFarthestWindowPlace, kFarthestWindowPlace}},
        {windowY, {-kFarthestWindowPlace, kFarthestWindowPlace}},
    };
    return kRanges;
}

tolvane::StoredType storedType(KeyType type) {
    switch (type) {
        case KeyType::Bool: return tolvane::StoredType::Bool;
        case KeyType::Int: return tolvane::StoredType::Int;
        case KeyType::Float: return tolvane::StoredType::Float;
        case KeyType::Double: return tolvane::StoredType::Double;
        case KeyType::String: return tolvane::StoredType::String;
    }
    return tolvane::StoredType::String;
}

double numberOf(const tolvane::StoredValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return 0;
}

bool inRange(const KeyRange* range, double value) { return !range || (value >= range->min && value <= range->max); }

// Stores a whole number read from text back as the key's own type.
void storeTyped(tolvane::KeyValueStore& store, const KeySpec& spec, int64_t number) {
    if (spec.type == KeyType::Int) store.setInt(std::string(spec.name), static_cast<int32_t>(number));
    if (spec.type == KeyType::Double) store.setDouble(std::string(spec.name), static_cast<double>(number));
    if (spec.type == KeyType::Float) store.setFloat(std::string(spec.name), static_cast<float>(number));
}

void reportUnusable(tolvane::KeyValueStore& store, const KeySpec& spec, const std::string& held) {
    tolvane::logWarning("profile: \"" + std::string(spec.name) + "\" holds " + held +
                        ", which it cannot use; its readers take their default until it next changes");
    store.keepDamagedCopy("an entry its key cannot use");
}

}  // namespace

const KeyRange* rangeOf(std::string_view key) {
    const auto found = ranges().find(key);
    return found == ranges().end() ? nullptr : &found->second;
}

int checkStoredValues(tolvane::KeyValueStore& store) {
    int unusable = 0;
    for (const KeySpec& spec : catalogue()) {
        const tolvane::StoredEntry entry = store.inspect(std::string(spec.name), storedType(spec.type));
        const KeyRange* range = rangeOf(spec.name);
        switch (entry.state) {
            case tolvane::StoredEntry::State::Absent: break;
            case tolvane::StoredEntry::State::Typed:
                if (inRange(range, numberOf(entry.value))) break;
                reportUnusable(store, spec, std::to_string(numberOf(entry.value)) + ", out of its range");
                ++unusable;
                break;
            case tolvane::StoredEntry::State::WholeNumberText:
                if (spec.type != KeyType::String && spec.type != KeyType::Bool &&
                    inRange(range, static_cast<double>(entry.wholeNumber))) {
                    storeTyped(store, spec, entry.wholeNumber);
                    break;
                }
                reportUnusable(store, spec, "\"" + entry.text + "\"");
                ++unusable;
                break;
            case tolvane::StoredEntry::State::Unreadable:
                reportUnusable(store, spec, "\"" + entry.text + "\"");
                ++unusable;
                break;
        }
    }
    return unusable;
}

}  // namespace keys

}  // namespace tolvane::game
