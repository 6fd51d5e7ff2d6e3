#include "profile/ProfileCheck.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
        {aiLevel, {aiLevelStandard, aiLevelMaster}},
        {bidMode, {bidModeScore, bidModeRob}},
        {turnClock, {0, 40}},
        {hintLevel, {aiLevelStandard, aiLevelMaster}},
        {cardDeck, {cardDeckClassic, cardDeckLargeIndex}},
        {language, {languageChinese, languageEnglish}},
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

// Bool and string values come out as 0. That does no harm in checkStoredValues, since keys of
// those types have no range and inRange accepts any number for them.
double numberOf(const tolvane::StoredValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return 0;
}

// A null range accepts everything. With a range, NaN is refused, because both comparisons with it
// are false.
bool inRange(const KeyRange* range, double value) { return !range || (value >= range->min && value <= range->max); }

// Stores a whole number read from text back as the key's own type.
void storeTyped(tolvane::KeyValueStore& store, const KeySpec& spec, int64_t number) {
    // The type matches at most one of these lines. The cast to int32_t keeps the value because the
    // caller has already tested the number against the key's range.
    if (spec.type == KeyType::Int) store.setInt(std::string(spec.name), static_cast<int32_t>(number));
    if (spec.type == KeyType::Double) store.setDouble(std::string(spec.name), static_cast<double>(number));
    if (spec.type == KeyType::Float) store.setFloat(std::string(spec.name), static_cast<float>(number));
}

// The Unicode code points of text, or nothing when it is not UTF-8 (a stray byte, a cut or overlong
// sequence, a surrogate).
std::optional<std::size_t> codePoints(std::string_view text) {
    constexpr uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xe  ? 3
                                   : (lead >> 3) == 0x1e ? 4
                                                         : 0;
        if (length == 0 || at + length > text.size()) return std::nullopt;
        uint32_t point = length == 1 ? lead : lead & (0x7fu >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xc0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3fu);
        }
        if (point < kSmallestOfLength[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return std::nullopt;
        at += length;
    }
    return count;
}

// A stored text as a log line quotes it: whole when short, else its start and its size, so a hostile
// profile's megabytes never reach the log.
std::string quoted(const std::string& text) {
    constexpr std::size_t kQuotedBytes = 40;
    if (text.size() <= kQuotedBytes) return "\"" + text + "\"";
    std::size_t cut = kQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;  // not inside a character
    return "\"" + text.substr(0, cut) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

// What the entry holds that its key cannot use, as a log line names it; empty when it is usable as it is
// or was made so (a whole number in text, stored back typed).
std::string unusable(tolvane::KeyValueStore& store, const KeySpec& spec, const tolvane::StoredEntry& entry) {
    using State = tolvane::StoredEntry::State;
    const KeyRange* range = rangeOf(spec.name);
    switch (entry.state) {
        case State::Absent: return {};
        case State::Typed:
            if (const auto* text = std::get_if<std::string>(&entry.value)) {
                const auto length = codePoints(*text);
                if (!length) return quoted(*text) + ", which is not UTF-8 text";
                if (*length <= spec.maxLength) return {};
                return quoted(*text) + ", " + std::to_string(*length) + " characters where at most " +
                       std::to_string(spec.maxLength) + " fit";
            }
            if (inRange(range, numberOf(entry.value))) return {};
            return std::to_string(numberOf(entry.value)) + ", out of its range";
        case State::WholeNumberText:
            if (spec.type != KeyType::String && spec.type != KeyType::Bool &&
                inRange(range, static_cast<double>(entry.wholeNumber))) {
                storeTyped(store, spec, entry.wholeNumber);
                return {};
            }
            return quoted(entry.text);
        case State::Unreadable: return quoted(entry.text);
    }
    return {};
}

// Names the entry, keeps the profile as it was, and forgets the entry so that its readers take their default.
void dropUnusable(tolvane::KeyValueStore& store, const KeySpec& spec, const std::string& held) {
    tolvane::logWarning("profile: \"" + std::string(spec.name) + "\" holds " + held +
                        ", which it cannot use; its readers take their default");
    store.keepDamagedCopy("an entry its key cannot use");
    store.remove(std::string(spec.name));
}

}  // namespace

const KeyRange* rangeOf(std::string_view key) {
    const auto found = ranges().find(key);
    return found == ranges().end() ? nullptr : &found->second;
}

int checkStoredValues(tolvane::KeyValueStore& store) {
    int dropped = 0;
    for (const KeySpec& spec : catalogue()) {
        const std::string held = unusable(store, spec, store.inspect(std::string(spec.name), storedType(spec.type)));
        if (held.empty()) continue;
        dropUnusable(store, spec, held);
        ++dropped;
    }
    return dropped;
}

}  // namespace keys

}  // namespace tolvane::game
