// What the profile keeps: every type exactly, across a reopen, and nothing
// misread as another type.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "StoreTestSupport.h"

namespace tolvane {
namespace {

using store_test::inFolder;
using store_test::LogCapture;
using store_test::TempDir;
using Value = SqliteStore::Value;

// Compares the bytes, not the values: == would call -0.0 and 0.0 equal and a NaN different from
// itself, and both kinds of value are among those stored here.
template <typename T>
bool sameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The alternative that value holds decides which setter writes the key and which getter reads it
// back.
struct Entry {
    std::string key;
    Value value;
};

// std::visit hands the lambda the alternative held, and if constexpr drops the four branches that
// do not match. With a plain if, each setter call would have to compile for each type, and a
// string does not convert to a bool.
void write(KeyValueStore& store, const Entry& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) store.setBool(entry.key, value);
            if constexpr (std::is_same_v<T, int32_t>) store.setInt(entry.key, value);
            if constexpr (std::is_same_v<T, float>) store.setFloat(entry.key, value);
            if constexpr (std::is_same_v<T, double>) store.setDouble(entry.key, value);
            if constexpr (std::is_same_v<T, std::string>) store.setString(entry.key, value);
        },
        entry.value);
}

// Reads the key back as the type it was written with; fallbacks are chosen to differ from every value.
void expectStored(const KeyValueStore& store, const Entry& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                EXPECT_EQ(store.getBool(entry.key, !value), value);
            } else if constexpr (std::is_same_v<T, int32_t>) {
                // Flipping the lowest bit gives a different number for each int without overflow:
                // 2147483647 becomes 2147483646, where adding one would overflow.
                EXPECT_EQ(store.getInt(entry.key, value ^ 1), value);
            } else if constexpr (std::is_same_v<T, float>) {
                // 42.5 is exact in float and double alike and is not among the stored values, so a
                // fallback cannot pass for a value read.
                EXPECT_TRUE(sameBits(store.getFloat(entry.key, 42.5f), value)) << store.getFloat(entry.key, 42.5f);
            } else if constexpr (std::is_same_v<T, double>) {
                EXPECT_TRUE(sameBits(store.getDouble(entry.key, 42.5), value)) << store.getDouble(entry.key, 42.5);
            } else {
                EXPECT_EQ(store.getString(entry.key, "fallback"), value);
            }
        },
        entry.value);
}

// The values sit at the edges of each type. For floating types min() is the smallest positive
// normal number, so the most negative one needs lowest(). The text with a nul is built with its
// length, 3, since the constructor would otherwise stop at the nul and leave one character.
std::vector<Entry> everyKindOfValue() {
    using D = std::numeric_limits<double>;
    using F = std::numeric_limits<float>;
    using I = std::numeric_limits<int32_t>;
    std::string longText;
    // Each round adds 20 bytes of UTF-8 (four characters of three bytes, then eight of one),
    // 400,000 in all. That is more than SQLite's largest page of 65,536 bytes, so the row has to
    // spread over several pages.
    for (int i = 0; i < 20000; ++i) longText += "音乐音量 volume ";
    return {
        {"bool true", true},
        {"bool false", false},
        {"int min", I::min()},
        {"int max", I::max()},
        {"int minus one", int32_t{-1}},
        {"float max", F::max()},
        {"float lowest", F::lowest()},
        {"float smallest normal", F::min()},
        {"float denormal", F::denorm_min()},
        {"float minus zero", -0.0f},
        {"float a tenth", 0.1f},
        {"float infinity", -F::infinity()},
        {"double max", D::max()},
        {"double lowest", D::lowest()},
        {"double smallest normal", D::min()},
        {"double denormal", D::denorm_min()},
        {"double negative denormal", -D::denorm_min() * 3},
        {"double minus zero", -0.0},
        {"double third", 1.0 / 3.0},
        {"double day stamp", 1766448000.123456789},
        {"double integral", 86400.0},
        {"double infinity", D::infinity()},
        {"double nan with payload", std::bit_cast<double>(uint64_t{0x7ff8000000000123})},
        {"string empty", std::string()},
        {"string utf8", std::string("人1 退出 ✓ 🂡")},
        {"string with nul", std::string("a\0b", 3)},
        {"string long", longText},
        {"", std::string("the empty key is a key too")},
        {"键 名", int32_t{7}},
    };
}

// All entries are written before the first is read, so a key that overwrote another would show.
// The inner scope ends the first store, which leaves the file as the second one's source.
TEST(SqliteStore, KeepsEveryTypeExactlyInMemoryAndAfterReopen) {
    TempDir dir;
    const std::vector<Entry> entries = everyKindOfValue();
    {
        SqliteStore store(inFolder(dir.path()));
        for (const Entry& entry : entries) write(store, entry);
        for (const Entry& entry : entries) {
            // expectStored is shared by all entries, so without the trace a failure would not say
            // which key it was about.
            SCOPED_TRACE("in memory: " + entry.key);
            expectStored(store, entry);
        }
        EXPECT_TRUE(store.isSaved());
    }
    SqliteStore reopened(inFolder(dir.path()));
    for (const Entry& entry : entries) {
        SCOPED_TRACE("after reopen: " + entry.key);
        expectStored(reopened, entry);
    }
}

// One key is overwritten with the same type, the other with a new type. After the reopen the float
// must be gone, not kept beside the string: the last check wants the default 1.0, not the old
// 0.37.
TEST(SqliteStore, LastWriteWinsAndMayChangeTheType) {
    TempDir dir;
    {
        SqliteStore store(inFolder(dir.path()));
        store.setInt("coinCount", 200);
        store.setInt("coinCount", 1450);
        store.setFloat("Music_volume", 0.37f);
        store.setString("Music_volume", "loud");
    }
    SqliteStore store(inFolder(dir.path()));
    EXPECT_EQ(store.getInt("coinCount", 200), 1450);
    EXPECT_EQ(store.getString("Music_volume"), "loud");
    EXPECT_EQ(store.getFloat("Music_volume", 1.0f), 1.0f);
}

// A batch is one change: every key of it is there after a reopen, and a profile in a file is durable
// while one in memory is not (so nothing is saved there only for a restart).
TEST(SqliteStore, ABatchOfKeysIsKeptTogetherAndTheStoreSaysItIsDurable) {
    TempDir dir;
    {
        SqliteStore store(inFolder(dir.path()));
        EXPECT_TRUE(store.isDurable());
        store.setString("roundInProgress", "{\"version\":1}");
        // The empty string is written as a value of its own and does not remove the key. The later
        // read passes "none" as its default, so an absent key would be noticed.
        store.setMany({{"coinCount", int32_t{1290}}, {"roundInProgress", std::string()}});
        EXPECT_EQ(store.getInt("coinCount"), 1290);
    }
    SqliteStore store(inFolder(dir.path()));
    EXPECT_EQ(store.getInt("coinCount"), 1290);
    EXPECT_EQ(store.getString("roundInProgress", "none"), "");
    tolvane::MemoryStore memory;
    EXPECT_FALSE(memory.isDurable());
    memory.setMany({{"coinCount", int32_t{5}}, {"key_jpq", true}});
    EXPECT_EQ(memory.getInt("coinCount"), 5);
    EXPECT_TRUE(memory.getBool("key_jpq"));
}

// A list keeps its texts in order with the seconds they were written at, its last few only, across a
// reopen; it changes with the keys of the same change and is emptied by name, alike in a file and in
// memory.
TEST(SqliteStore, AListKeepsItsLastTextsInOrderWithTheKeysOfItsChange) {
    // Change i sets the balance to 100 + i and appends a text stamped 1000 + i to a list cut to
    // its last 3. For i = 5 that is 105 and {1005, "round 5"}.
    auto change = [](int i) {
        StoreChange c;
        c.writes = {{"coinCount", int32_t{100 + i}}};
        c.appends = {{"rounds", {1000 + i, "round " + std::to_string(i)}, 3}};
        return c;
    };
    // Five changes with a limit of 3 push out rounds 1 and 2 and leave these, oldest first.
    const std::vector<ListedText> lastThree = {{1003, "round 3"}, {1004, "round 4"}, {1005, "round 5"}};
    TempDir dir;
    tolvane::MemoryStore memory;
    {
        SqliteStore store(inFolder(dir.path()));
        for (int i = 1; i <= 5; ++i) {
            store.apply(change(i));
            memory.apply(change(i));
        }
        // The limit here is 0, yet the text is still in its list after the reopen, so 0 does not
        // mean that nothing is kept.
        store.apply({{}, {}, {{"other", {7, "a text of another list"}, 0}}});
        EXPECT_EQ(store.listed("rounds"), lastThree);
        EXPECT_EQ(memory.listed("rounds"), lastThree);
    }
    {
        SqliteStore store(inFolder(dir.path()));
        EXPECT_EQ(store.getInt("coinCount"), 105);
        EXPECT_EQ(store.listed("rounds"), lastThree);
        EXPECT_EQ(store.listed("other").size(), 1u);
        EXPECT_TRUE(store.listed("never written").empty());
        StoreChange reset;
        reset.writes = {{"coinCount", int32_t{7}}};
        // The same change clears the list and appends to it. The result is the appended text
        // alone, so the clearing has to come first; the other way round the list would end up
        // empty.
        reset.clearedLists = {"rounds"};
        reset.appends = {{"rounds", {2000, "after the reset"}, 3}};
        store.apply(reset);
        memory.apply(reset);
        EXPECT_EQ(memory.listed("rounds"), (std::vector<ListedText>{{2000, "after the reset"}}));
    }
    SqliteStore store(inFolder(dir.path()));
    EXPECT_EQ(store.listed("rounds"), (std::vector<ListedText>{{2000, "after the reset"}}));
    EXPECT_EQ(store.listed("other").size(), 1u) << "another list is left alone";
}

// A key read with another type than it was stored with answers the reader's default.
TEST(SqliteStore, ReadingAnotherTypeAnswersTheReadersDefault) {
    TempDir dir;
    {
        // Each value is some form of one or true, so a getter that converted between types would
        // return something other than the defaults asked for below.
        SqliteStore store(inFolder(dir.path()));
        store.setBool("b", true);
        store.setInt("i", 1);
        store.setFloat("f", 1.0f);
        store.setDouble("d", 1.0);
        store.setString("s", "1");
    }
    SqliteStore store(inFolder(dir.path()));
    const char* const all[] = {"b", "i", "f", "d", "s", "never written"};
    for (const char* key : all) {
        SCOPED_TRACE(key);
        // A std::string compares by content; comparing the char pointers themselves would compare
        // addresses.
        const std::string name = key;
        if (name != "b") {
            EXPECT_FALSE(store.getBool(key, false));
        }
        if (name != "i") {
            EXPECT_EQ(store.getInt(key, -9), -9);
        }
        if (name != "f") {
            EXPECT_EQ(store.getFloat(key, -9.5f), -9.5f);
        }
        if (name != "d") {
            EXPECT_EQ(store.getDouble(key, -9.5), -9.5);
        }
        if (name != "s") {
            EXPECT_EQ(store.getString(key, "none"), "none");
        }
    }
}

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // The old value is copied before set() runs, because the pointer from getenv may no longer be
    // valid once the variable changes.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
    // A null value removes the variable, which is how the destructor restores one that was not set
    // before.
    void set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty when the variable was not set at all, which differs from one set to an empty string.
    std::optional<std::string> old_;
};

TEST(SqliteStore, CreatesItsFoldersAndLivesUnderXdgDataHome) {
    TempDir dir;
    const std::string dataHome = dir / "data";
    ScopedEnv xdg("XDG_DATA_HOME", dataHome.c_str());
    // HOME points into the temporary folder as well, so the fallback path checked further down
    // does not lead to the real home of whoever runs the tests.
    ScopedEnv home("HOME", dir.path().c_str());
    EXPECT_EQ(defaultProfileDirectory(), dataHome + "/tolvane");
    {
        // A store made without a definition takes its folder from the environment, so both
        // variables have to be set before this line.
        SqliteStore store;
        EXPECT_EQ(store.path(), dataHome + "/tolvane/profile.sqlite");
        store.setBool("key_jpq", true);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dataHome + "/tolvane/profile.sqlite"));
    EXPECT_TRUE(SqliteStore().getBool("key_jpq"));

    // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
    xdg.set("relative/data");
    EXPECT_EQ(defaultProfileDirectory(), dir.path() + "/.local/share/tolvane");
    xdg.set(nullptr);
    EXPECT_EQ(defaultProfileDirectory(), dir.path() + "/.local/share/tolvane");
}

TEST(SqliteStore, BothJournalModesKeepEverySet) {
    for (const bool writeAheadLog : {true, false}) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
        TempDir dir;
        SqliteStoreDef def = inFolder(dir.path());
        def.writeAheadLog = writeAheadLog;
        // The capture spans the writes and the reopen, so neither may log a line in either mode.
        // The last of the 50 sets writes 49, the value the reopened store must give.
        LogCapture log;
        {
            SqliteStore store(def);
            for (int32_t i = 0; i < 50; ++i) store.setInt("counter", i);
        }
        EXPECT_EQ(SqliteStore(def).getInt("counter", -1), 49);
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
}  // namespace tolvane
