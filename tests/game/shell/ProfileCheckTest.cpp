// The profile read as its keys expect it at launch: a whole number stored as
// text in its key's range is taken and stored back typed; a value out of
// range, of another type or unreadable is named in one line with its key and
// what it holds, its readers take their default, and on a SQLite profile a
// copy of the file is kept as a damaged file is, before the first change.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameHarness.h"
#include "LogCapture.h"
#include "TempDir.h"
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
};

const StoredCase kCases[] = {
    {"a balance stored as text is taken", [](KeyValueStore& s) { s.setString(keys::coinCount, "1290"); }, 1290, 0},
    {"a balance stored as a plain int", [](KeyValueStore& s) { s.setInt(keys::coinCount, 812); }, 812, 0},
    {"a balance that is not a number", [](KeyValueStore& s) { s.setString(keys::coinCount, "a lot"); }, 200, 1},
    {"a balance out of its range", [](KeyValueStore& s) { s.setInt(keys::coinCount, -40); }, 0, 1},
    {"a balance as text past the largest int", [](KeyValueStore& s) { s.setString(keys::coinCount, "9999999999"); },
     200, 1},
    {"a streak day out of its range is named", [](KeyValueStore& s) { s.setInt(keys::loginStreak, 77); }, 200, 1},
    {"a window narrower than any is named", [](KeyValueStore& s) { s.setInt(keys::windowWidth, 50); }, 200, 1},
};

TEST(ProfileCheck, EachKeyTakesWhatItCanUseAndNamesWhatItCannot) {
    for (const StoredCase& c : kCases) {
        SCOPED_TRACE(c.what);
        GameHarness shell;
        c.store(shell.store);
        LogCapture log;
        ASSERT_TRUE(shell.launch());
        EXPECT_EQ(UserData1::shared()->coin(), c.startBalance);
        EXPECT_EQ(log.count("profile: \""), c.lines) << log.text();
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
