#include "KeyValueStore.h"

#include <type_traits>

namespace tolvane {

void KeyValueStore::setMany(const std::vector<StoreWrite>& writes) {
    for (const StoreWrite& write : writes) {
        std::visit(
            [this, &write](const auto& value) {
                using T = std::decay_t<decltype(value)>;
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

void MemoryStore::setBool(const std::string& key, bool value) { values_[key] = value; }
void MemoryStore::setInt(const std::string& key, int32_t value) { values_[key] = value; }
void MemoryStore::setFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryStore::setDouble(const std::string& key, double value) { values_[key] = value; }
void MemoryStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

}  // namespace tolvane
