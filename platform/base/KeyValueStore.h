#pragma once
// The persistent key-value store as the game sees it: typed reads with a
// default and typed writes. Each key remembers the type it was written with;
// reading it as another type answers the reader's default, so a key can never
// be misread as a different kind of value. The durable implementation is the
// SQLite store in platform/store; MemoryStore serves the rules, tests and tools.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace tolvane {

// Every value a store holds is one of these; the index is the type a key was written with.
using StoredValue = std::variant<bool, int32_t, float, double, std::string>;
enum class StoredType { Bool, Int, Float, Double, String };

// One value of any stored type, for writes of several keys at once.
struct StoreWrite {
    std::string key;
    StoredValue value;
};

// A text a store keeps in one of its lists (beside its keys), with the second it was written at.
struct ListedText {
    int64_t seconds = 0;
    std::string text;

    bool operator==(const ListedText&) const = default;
};

// One text added at the end of a named list, which then keeps its last keepLast texts only (the oldest
// go first); 0 keeps them all.
struct ListAppend {
    std::string list;
    ListedText entry;
    std::size_t keepLast = 0;
};

// Keys and lists changed as one: a durable store keeps all of it or none of it, whatever happens to the
// process (a round's coins, the end of its saved state and the round kept among the finished ones). The
// lists named in clearedLists are emptied first, then the appends are made.
struct StoreChange {
    std::vector<StoreWrite> writes;
    std::vector<std::string> clearedLists;
    std::vector<ListAppend> appends;
};

// The texts of list after append, oldest first: the new text at the end, the oldest dropped beyond keepLast.
void appendKeepingLast(std::deque<ListedText>& list, ListedText entry, std::size_t keepLast);

// What a key holds, for a reader that must tell a value never written from one it cannot use (a balance
// stored as text, a row of an unknown type) and range-check what it gets.
struct StoredEntry {
    enum class State {
        Absent,           // never written: the reader's default applies
        Typed,            // of the asked type: value holds it
        WholeNumberText,  // of another type, but its text spells a whole number: wholeNumber
        Unreadable,       // anything else: text is the stored value as text
    };
    State state = State::Absent;
    StoredValue value;
    int64_t wholeNumber = 0;
    std::string text;  // WholeNumberText and Unreadable
};

// Whether the store's values reach lasting storage. While failing the values are kept in memory
// and saved again at every change, so the profile catches up once the cause goes away.
struct SavingState {
    enum class Status { Saving, Failing };
    enum class Cause { None, DiskFull, ReadOnly, Other };
    Status status = Status::Saving;
    Cause cause = Cause::None;
    std::string reason;  // Failing: a phrase for a log line ("the disk is full")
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
    // Forgets key, so that it reads as its readers' default again, as if never written (durable
    // where the store is). Only the launch check uses it, on a value its key cannot use.
    virtual void remove(const std::string& key) = 0;

    // Sets every key of writes as one change (apply with keys only).
    void setMany(const std::vector<StoreWrite>& writes) { apply({writes, {}, {}}); }
    // Makes change as one (see StoreChange). This default sets the keys one by one and keeps the lists in
    // memory: right for a store in memory, which has nothing to keep together.
    virtual void apply(const StoreChange& change);
    // The texts of list, oldest first; empty for a list never written. Never touches the disk.
    virtual std::vector<ListedText> listed(const std::string& list) const;

    // Makes every set so far durable (a no-op where each set already is).
    virtual void flush() = 0;

    // True when what is set here outlives the process (a file on disk); false for a store in memory,
    // where keeping state only for a restart (a round in progress) would be wasted work.
    virtual bool isDurable() const { return false; }
    // What key holds when read as type. This default can only tell a readable value from
    // anything else, which it answers as Absent; stores that keep types answer exactly.
    virtual StoredEntry inspect(const std::string& key, StoredType type) const;
    // Whether sets reach lasting storage now; a store in memory by design is always saving.
    virtual SavingState savingState() const { return {}; }
    // Keeps a copy of the stored file, as a damaged one is kept, before a bad entry is overwritten;
    // once per run (later calls answer the first copy). Its path, or empty when there is nothing to copy.
    virtual std::string keepDamagedCopy(const std::string& why) {
        (void)why;
        return {};
    }

private:
    std::map<std::string, std::deque<ListedText>> memoryLists_;  // the default apply's lists
};

// The entry for a value found under a key (null: none) read as type.
StoredEntry inspectStored(const StoredValue* found, StoredType type);
// The entry for a stored value only known as text (a row the store could not decode) read as type.
StoredEntry inspectStoredText(const std::string& text, StoredType type);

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
    void remove(const std::string& key) override { values_.erase(key); }

    void flush() override {}
    StoredEntry inspect(const std::string& key, StoredType type) const override;

private:
    template <typename T>
    T read(const std::string& key, T fallback) const;
    std::map<std::string, StoredValue> values_;
};

}  // namespace tolvane
