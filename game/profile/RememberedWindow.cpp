/*
 * Converts between one window geometry and the separate window keys of the profile. Reading checks
 * each number's stored type and range and falls back to the geometry's own defaults, while writing
 * clamps into the same ranges, so what rememberWindow stores is accepted by rememberedWindow. Both
 * take the ranges from the key catalogue through rangeOf.
 */
#include "profile/RememberedWindow.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile/ProfileCheck.h"
#include "profile/ProfileKeys.h"

namespace tolvane::game {

namespace {

// The int under key when it is stored as an int inside its range.
std::optional<int> usableInt(const tolvane::KeyValueStore& store, const char* key) {
    const tolvane::StoredEntry entry = store.inspect(key, tolvane::StoredType::Int);
    // Tested before std::get, which throws when the variant holds another type.
    if (entry.state != tolvane::StoredEntry::State::Typed) return std::nullopt;
    const int value = std::get<int32_t>(entry.value);
    const keys::KeyRange* range = keys::rangeOf(key);
    // A key without a range accepts any int.
    if (range && (value < range->min || value > range->max)) return std::nullopt;
    return value;
}

int intoRange(const char* key, int value) {
    const keys::KeyRange* range = keys::rangeOf(key);
    return range ? static_cast<int>(std::clamp<double>(value, range->min, range->max)) : value;
}

}  // namespace

tolvane::WindowGeometry rememberedWindow(const tolvane::KeyValueStore& store) {
    tolvane::WindowGeometry geometry;
    geometry.width = usableInt(store, keys::windowWidth).value_or(geometry.width);
    geometry.height = usableInt(store, keys::windowHeight).value_or(geometry.height);
    const std::optional<int> x = usableInt(store, keys::windowX), y = usableInt(store, keys::windowY);
    // A place needs both numbers; with only one usable, the position stays as a fresh geometry has
    // it.
    if (x && y) geometry.position = tolvane::ScreenPoint{*x, *y};
    geometry.maximised = store.getBool(keys::windowMaximised, false);
    geometry.fullscreen = store.getBool(keys::windowFullscreen, false);
    return geometry;
}

void rememberWindow(tolvane::KeyValueStore& store, const tolvane::WindowGeometry& geometry) {
    std::vector<tolvane::StoreWrite> writes;
    auto write = [&](const char* key, tolvane::StoredValue value) {
        // The variant's index is used as the StoredType, so both must list their types in the same
        // order.
        const tolvane::StoredEntry held = store.inspect(key, static_cast<tolvane::StoredType>(value.index()));
        if (held.state == tolvane::StoredEntry::State::Typed && held.value == value) return;
        writes.push_back({key, std::move(value)});
    };
    write(keys::windowWidth, static_cast<int32_t>(intoRange(keys::windowWidth, geometry.width)));
    write(keys::windowHeight, static_cast<int32_t>(intoRange(keys::windowHeight, geometry.height)));
    // Without a position the x and y stored earlier are left as they are.
    if (geometry.position) {
        write(keys::windowX, static_cast<int32_t>(intoRange(keys::windowX, geometry.position->x)));
        write(keys::windowY, static_cast<int32_t>(intoRange(keys::windowY, geometry.position->y)));
    }
    write(keys::windowMaximised, geometry.maximised);
    write(keys::windowFullscreen, geometry.fullscreen);
    if (!writes.empty()) store.setMany(writes);
}

}  // namespace tolvane::game
