/*
 * Supplies the in-memory store and the defaults a store inherits unless it overrides them. Each
 * value sits in a variant whose active alternative is its type, and typed reads, writes and
 * inspection all turn on that. Inspection tries the exact type first, then the value's text as a
 * whole number. A grouped change sends its keys through the virtual setters, while its lists stay
 * in the base class's own map.
 */
#include "KeyValueStore.h"

#include <cstdio>
#include <limits>
#include <type_traits>

#include "NumberParse.h"

namespace tolvane {
namespace {

// Nine significant digits are enough to tell any two floats apart, seventeen any two doubles. A
// float 3.0 becomes "3", which parses as a whole number; 1e9 becomes "1e+09", which does not.
std::string textOf(const StoredValue& value) {
    char text[64];
    switch (value.index()) {
        case 0: return std::get<bool>(value) ? "true" : "false";
        case 1: return std::to_string(std::get<int32_t>(value));
        case 2: std::snprintf(text, sizeof text, "%.9g", static_cast<double>(std::get<float>(value))); return text;
        case 3: std::snprintf(text, sizeof text, "%.17g", std::get<double>(value)); return text;
        default: return std::get<std::string>(value);
    }
}

// Two readings of one key with different defaults agree only when the key holds a value of the type.
template <typename T>
StoredEntry typedWhenBothAgree(const T& one, const T& other) {
    // Differing answers mean a reader got its own default back, so the key counts as Absent even
    // if it holds another type.
    if (one != other) return {};
    return StoredEntry{StoredEntry::State::Typed, StoredValue(one), 0, {}};
}

}  // namespace

// The parse takes the full int64_t range, so callers must check narrower bounds themselves. "250"
// asked as Int gives WholeNumberText with 250; asked as String it skips the parse and is
// Unreadable.
StoredEntry inspectStoredText(const std::string& text, StoredType type) {
    StoredEntry entry;
    entry.text = text;
    const auto number = type == StoredType::String ? std::nullopt
                                                   : parseWholeNumber(text, std::numeric_limits<int64_t>::min(),
                                                                      std::numeric_limits<int64_t>::max());
    entry.state = number ? StoredEntry::State::WholeNumberText : StoredEntry::State::Unreadable;
    entry.wholeNumber = number.value_or(0);
    return entry;
}

StoredEntry inspectStored(const StoredValue* found, StoredType type) {
    if (!found) return {};
    // Relies on StoredType listing its types in the variant's order. An int32_t 5 asked as Double
    // has index 1 against 3, so it goes on as the text "5".
    if (found->index() == static_cast<size_t>(type)) return StoredEntry{StoredEntry::State::Typed, *found, 0, {}};
    return inspectStoredText(textOf(*found), type);
}

StoredEntry KeyValueStore::inspect(const std::string& key, StoredType type) const {
    switch (type) {
        case StoredType::Bool: return typedWhenBothAgree(getBool(key, false), getBool(key, true));
        case StoredType::Int: return typedWhenBothAgree(getInt(key, 0), getInt(key, 1));
        case StoredType::Float: return typedWhenBothAgree(getFloat(key, 0.0f), getFloat(key, 1.0f));
        case StoredType::Double: return typedWhenBothAgree(getDouble(key, 0.0), getDouble(key, 1.0));
        default: return typedWhenBothAgree(getString(key, ""), getString(key, "\x01"));
    }
}

StoredEntry MemoryStore::inspect(const std::string& key, StoredType type) const {
    const auto found = values_.find(key);
    return inspectStored(found == values_.end() ? nullptr : &found->second, type);
}

void appendKeepingLast(std::deque<ListedText>& list, ListedText entry, std::size_t keepLast) {
    // With keepLast 3 and three texts held, the fourth goes in and the oldest leaves. Without the
    // zero test, a keepLast of 0 would empty the list.
    list.push_back(std::move(entry));
    while (keepLast > 0 && list.size() > keepLast) list.pop_front();
}

std::vector<ListedText> KeyValueStore::listed(const std::string& list) const {
    const auto found = memoryLists_.find(list);
    if (found == memoryLists_.end()) return {};
    return {found->second.begin(), found->second.end()};
}

void KeyValueStore::apply(const StoreChange& change) {
    // Clearing first lets one change empty a list and refill it; in the other order its own
    // appends would be lost.
    for (const std::string& list : change.clearedLists) memoryLists_.erase(list);
    for (const ListAppend& append : change.appends)
        appendKeepingLast(memoryLists_[append.list], append.entry, append.keepLast);
    for (const StoreWrite& write : change.writes) {
        std::visit(
            [this, &write](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The discarded branches are never compiled, which matters because a string could
                // not be passed to setBool.
                if constexpr (std::is_same_v<T, bool>) setBool(write.key, value);
                if constexpr (std::is_same_v<T, int32_t>) setInt(write.key, value);
                if constexpr (std::is_same_v<T, float>) setFloat(write.key, value);
                if constexpr (std::is_same_v<T, double>) setDouble(write.key, value);
                if constexpr (std::is_same_v<T, std::string>) setString(write.key, value);
            },
            write.value);
    }
}

template <typename T>
T MemoryStore::read(const std::string& key, T fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return fallback;
}

bool MemoryStore::getBool(const std::string& key, bool fallback) const { return read(key, fallback); }
int32_t MemoryStore::getInt(const std::string& key, int32_t fallback) const { return read(key, fallback); }
float MemoryStore::getFloat(const std::string& key, float fallback) const { return read(key, fallback); }
double MemoryStore::getDouble(const std::string& key, double fallback) const { return read(key, fallback); }
std::string MemoryStore::getString(const std::string& key, const std::string& fallback) const {
    return read(key, fallback);
}

// Assignment replaces the type as well, so after setInt then setString on one key, getInt answers
// its fallback.
void MemoryStore::setBool(const std::string& key, bool value) { values_[key] = value; }
void MemoryStore::setInt(const std::string& key, int32_t value) { values_[key] = value; }
void MemoryStore::setFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryStore::setDouble(const std::string& key, double value) { values_[key] = value; }
void MemoryStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

}  // namespace tolvane
