#pragma once
// The persistent key-value store as the game sees it: typed reads with a
// default and typed writes. Each key remembers the type it was written with;
// reading it as another type answers the reader's default, so a key can never
// be misread as a different kind of value. The durable implementation is the
// SQLite store in platform/store; MemoryStore serves the rules, tests and tools.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tolvane {

// One value of any stored type, for writes of several keys at once.
using StoredValue = std::variant<bool, int32_t, float, double, std::string>;

struct StoreWrite {
    std::string key;
    StoredValue value;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
    virtual int32_t getInt(const std::string& key, int32_t fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual double getDouble(const std::string& key, double fallback = 0.0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = {}) const = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setDouble(const std::string& key, double value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Sets every key of writes as one change: a durable store keeps either all of them or none,
    // whatever happens to the process (used where two keys must never disagree, such as a round's
    // coins and the end of its saved state). The default sets them one by one.
    virtual void setMany(const std::vector<StoreWrite>& writes);

    // Makes every set so far durable (a no-op where each set already is).
    virtual void flush() = 0;

    // True when what is set here outlives the process (a file on disk); false for a store in memory,
    // where keeping state only for a restart (a round in progress) would be wasted work.
    virtual bool isDurable() const { return false; }
};

// A store that lives in memory only.
class MemoryStore final : public KeyValueStore {
public:
    bool getBool(const std::string& key, bool fallback = false) const override;
    int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    double getDouble(const std::string& key, double fallback = 0.0) const override;
    std::string getString(const std::string& key, const std::string& fallback = {}) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setDouble(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;

    void flush() override {}

private:
    template <typename T>
    T read(const std::string& key, T fallback) const;
    std::map<std::string, StoredValue> values_;
};

}  // namespace tolvane
