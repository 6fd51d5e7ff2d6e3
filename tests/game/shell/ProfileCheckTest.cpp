// The profile read as its keys expect it at launch: a whole number stored as
// text in its key's range is taken and stored back typed; a value out of
// range, of another type or unreadable is named in one line with its key and
// what it holds, its readers take their default, and on a SQLite profile a
// copy of the file is kept as a damaged file is, before the first change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "GameHarness.h"
#include "LogCapture.h"
#include "RoundSave.h"
#include "TempDir.h"
#include "journal/RoundJournal.h"
#include "profile/ProfileCheck.h"
#include "profile/ProfileKeys.h"
#include "store/SqliteStore.h"
#include "ui/TableNodes.h"
#include "widgets/Label.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

struct StoredCase {
    const char* what;
    std::function<void(KeyValueStore&)> store;
    int startBalance;  // what the player starts with
    int lines;         // log lines naming the key
    const char* key;   // the key the case is about
    bool kept;         // whether the key still holds its value after the check
};

const StoredCase kCases[] = {
    {"a balance stored as text is taken", [](KeyValueStore& s) { s.setString(keys::coinCount, "1290"); }, 1290, 0,
     keys::coinCount, true},
    {"a balance stored as a plain int", [](KeyValueStore& s) { s.setInt(keys::coinCount, 812); }, 812, 0,
     keys::coinCount, true},
    {"a balance that is not a number", [](KeyValueStore& s) { s.setString(keys::coinCount, "a lot"); }, 200, 1,
     keys::coinCount, false},
    {"a balance out of its range starts at the default", [](KeyValueStore& s) { s.setInt(keys::coinCount, -5); }, 200,
     1, keys::coinCount, false},
    {"a balance as text past the largest int", [](KeyValueStore& s) { s.setString(keys::coinCount, "9999999999"); },
     200, 1, keys::coinCount, false},
    {"a streak day out of its range is named", [](KeyValueStore& s) { s.setInt(keys::loginStreak, 77); }, 200, 1,
     keys::loginStreak, false},
    {"a name of 32 characters, four bytes each, is kept",
     [](KeyValueStore& s) {
         std::string name;
         for (int i = 0; i < 32; ++i) name += "\U0001F0A1";
         s.setString(keys::playerName, name);
     },
     200, 0, keys::playerName, true},
    {"a name of 33 characters is too long",
     [](KeyValueStore& s) { s.setString(keys::playerName, std::string(33, 'n')); }, 200, 1, keys::playerName, false},
    {"a name of ten megabytes is too long",
     [](KeyValueStore& s) { s.setString(keys::playerName, std::string(10 << 20, 'n')); }, 200, 1, keys::playerName,
     false},
    {"a name that is not UTF-8", [](KeyValueStore& s) { s.setString(keys::playerName, "Li\xff"); }, 200, 1,
     keys::playerName, false},
    {"a name with an overlong character", [](KeyValueStore& s) { s.setString(keys::playerName, "\xc0\xaf"); }, 200, 1,
     keys::playerName, false},
    {"a name cut inside a character", [](KeyValueStore& s) { s.setString(keys::playerName, "\xe4\xb8"); }, 200, 1,
     keys::playerName, false},
    {"a window narrower than any is named", [](KeyValueStore& s) { s.setInt(keys::windowWidth, 50); }, 200, 1,
     keys::windowWidth, false},
};

TEST(ProfileCheck, EachKeyTakesWhatItCanUseAndDropsWhatItCannot) {
    for (const StoredCase& c : kCases) {
        SCOPED_TRACE(c.what);
        GameHarness shell;
        c.store(shell.store);
        LogCapture log;
        ASSERT_TRUE(shell.launch());
        EXPECT_EQ(UserData1::shared()->coin(), c.startBalance);
        EXPECT_EQ(log.count("profile: \""), c.lines) << log.text();
        EXPECT_LT(log.text().size(), 1000u) << "a long text was quoted whole";
        const bool present = shell.store.inspect(c.key, StoredType::Int).state != StoredEntry::State::Absent;
        EXPECT_EQ(present, c.kept);
    }
}

// A text key without a length would have every value of it dropped at launch.
TEST(ProfileCheck, EveryTextKeyHasALength) {
    for (const keys::KeySpec& spec : keys::catalogue()) {
        if (spec.type == keys::KeyType::String) {
            EXPECT_GT(spec.maxLength, 0u) << spec.name;
        }
    }
}

struct StartCase {
    const char* what;
    std::function<void(KeyValueStore&)> store;
    std::optional<int> startCoins;  // --coins
    int startBalance;               // the balance, the journal's start line and the stored value
};

// The starting balance is read and written only after the launch check, on
// whatever path the run takes: a balance in text is the player's, a value out
// of range gives way to the default or to the balance asked for, and a round
// in progress keeps the balance it was dealt against.
TEST(ProfileCheck, TheRunStartsFromTheCheckedProfile) {
    auto roundInProgress = [](KeyValueStore& s) {
        game::Round round;
        game::SavedRound saved;
        saved.record.record(round, round.deal({"0", "1", "2"}));
        saved.record.record(round, round.openBidding());
        s.setString(keys::roundInProgress, game::saveRound(saved));
        s.setInt(keys::coinCount, 640);
    };
    const StartCase cases[] = {
        {"a balance in text", [](KeyValueStore& s) { s.setString(keys::coinCount, "820"); }, std::nullopt, 820},
        {"a balance in text and a balance asked for", [](KeyValueStore& s) { s.setString(keys::coinCount, "820"); },
         5000, 5000},
        {"a balance out of range", [](KeyValueStore& s) { s.setInt(keys::coinCount, -5); }, std::nullopt, 200},
        {"a balance out of range and a balance asked for", [](KeyValueStore& s) { s.setInt(keys::coinCount, -5); }, 70,
         70},
        {"a round in progress and a balance asked for", roundInProgress, 5000, 640},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* journal = open_memstream(&text, &size);
        GameDef def;
        def.startCoins = c.startCoins;
        {
            LogCapture quiet;
            GameHarness shell(def);
            c.store(shell.store);
            RoundJournal::open(journal);
            ASSERT_TRUE(shell.launch());
            EXPECT_EQ(UserData1::shared()->coin(), c.startBalance);
            // Stored typed, or not at all where the default stands.
            EXPECT_NE(shell.store.inspect(keys::coinCount, StoredType::Int).state, StoredEntry::State::WholeNumberText);
            EXPECT_EQ(shell.store.getInt(keys::coinCount, 200), c.startBalance);
            RoundJournal::open(nullptr);
        }
        std::fclose(journal);
        const std::string lines(text, size);
        std::free(text);
        EXPECT_EQ(lines.substr(0, lines.find('\n')), R"({"event":"coins","round":0,"balance":)" +
                                                         std::to_string(c.startBalance) + R"(,"source":"start"})");
    }
}

TEST(ProfileCheck, AnUnusableEntryLeavesACopyOfTheProfileBeforeItIsOverwritten) {
    TempDir dir("profile-check");
    {
        SqliteStoreDef def;
        def.directory = dir.path();
        SqliteStore profile(def);
        profile.setString(keys::coinCount, "a lot");
    }
    SqliteStoreDef def;
    def.directory = dir.path();
    SqliteStore profile(def);
    LogCapture log;
    EXPECT_EQ(keys::checkStoredValues(profile), 1);
    profile.setInt(keys::coinCount, 300);
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        copies += entry.path().filename().string().rfind("profile.sqlite.corrupt-", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(copies, 1) << "the damaged entry's profile was kept";
    EXPECT_EQ(log.count("\"coinCount\" holds \"a lot\""), 1) << log.text();
}

}  // namespace
}  // namespace tolvane::testing

namespace tolvane::testing {
namespace {

// A profile in memory that can be told its disk is full.
class FillableStore final : public KeyValueStore {
public:
    bool getBool(const std::string& k, bool f) const override { return inner.getBool(k, f); }
    int32_t getInt(const std::string& k, int32_t f) const override { return inner.getInt(k, f); }
    float getFloat(const std::string& k, float f) const override { return inner.getFloat(k, f); }
    double getDouble(const std::string& k, double f) const override { return inner.getDouble(k, f); }
    std::string getString(const std::string& k, const std::string& f) const override { return inner.getString(k, f); }
    void setBool(const std::string& k, bool v) override { inner.setBool(k, v); }
    void setInt(const std::string& k, int32_t v) override { inner.setInt(k, v); }
    void setFloat(const std::string& k, float v) override { inner.setFloat(k, v); }
    void setDouble(const std::string& k, double v) override { inner.setDouble(k, v); }
    void setString(const std::string& k, const std::string& v) override { inner.setString(k, v); }
    void remove(const std::string& k) override { inner.remove(k); }
    void flush() override {}
    SavingState savingState() const override {
        SavingState state;
        if (full) {
            state.status = SavingState::Status::Failing;
            state.cause = SavingState::Cause::DiskFull;
            state.reason = "the disk is full";
        }
        return state;
    }
    MemoryStore inner;
    bool full = false;
};

TEST(SaveNotice, TheTableSaysSavingStoppedUntilASaveSucceedsAgain) {
    FillableStore profile;
    profile.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    def.profile = &profile;
    GameHarness game(def);
    ASSERT_TRUE(game.launch());
    GameMain* table = game.table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getChildByName(table_nodes::kSaveNotice), nullptr) << "nothing while saving works";
    profile.full = true;
    UserData1::shared()->addCoin(10, CoinSource::Purchase);
    auto* notice = dynamic_cast<Label*>(table->getChildByName(table_nodes::kSaveNotice));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->string(), "无法保存进度：磁盘已满");
    profile.full = false;
    UserData1::shared()->addCoin(10, CoinSource::Purchase);
    EXPECT_FALSE(notice->isVisible()) << "gone once a save succeeds";
}

}  // namespace
}  // namespace tolvane::testing
