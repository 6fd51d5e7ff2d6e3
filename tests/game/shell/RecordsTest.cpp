// The records (战绩) of rounds autoplayed at the table across a midnight:
// every round is kept by the store write that pays it (its coins, the end of
// its saved round and its records counted on, all in one change); every figure
// for all time and for today, in all and by level, is what the kept rounds
// count again; the records page shows them and the rounds newest first, its
// replays on only between rounds; a confirmed reset clears the records and
// the kept rounds and leaves the balance alone.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "RecordsTally.h"
#include "autoplay/Autoplay.h"
#include "dialogs/RecordsPage.h"
#include "profile/KeptRounds.h"
#include "profile/ProfileKeys.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

// A profile in memory that keeps every change made as one.
class ChangeRecordingStore final : public KeyValueStore {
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
    void apply(const StoreChange& change) override {
        changes.push_back(change);
        inner.apply(change);
    }
    std::vector<ListedText> listed(const std::string& list) const override { return inner.listed(list); }

    MemoryStore inner;
    std::vector<StoreChange> changes;
};

bool writes(const StoreChange& change, const char* key) {
    return std::any_of(change.writes.begin(), change.writes.end(), [key](const StoreWrite& w) { return w.key == key; });
}

std::string keptText(const std::vector<kept_rounds::KeptRound>& kept, int64_t onDay = -1) {
    std::string text;
    for (const kept_rounds::KeptRound& round : kept) {
        if (onDay >= 0 && localDayStart(round.paidAt) != onDay) continue;
        for (const std::string& line : round.round.lines) text += line;
    }
    return text;
}

TEST(Records, EveryFigureIsWhatTheKeptRoundsCountAgain) {
    ChangeRecordingStore profile;
    profile.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    def.skipIdleFrames = true;
    def.profile = &profile;
    def.startSeconds = kSomeMorning + 17 * 3600 + 1200;  // 23:33 local: the rounds run past midnight
    GameHarness game(def);
    ASSERT_TRUE(game.launch());
    AutoplayDef play;
    play.rounds = 40;
    play.human = AutoplayDef::Human::Buttons;
    {
        Autoplay autoplay(play);
        game.runner.runWhile(
            [&] {
                autoplay.poll();
                return !autoplay.isFinished();
            },
            40 * 3600.0);
        ASSERT_TRUE(autoplay.isFinished());
    }

    // Each round kept is kept by the change that pays it.
    int keptByPayment = 0;
    for (const StoreChange& change : profile.changes) {
        if (change.appends.empty()) continue;
        EXPECT_EQ(change.appends.size(), 1u);
        EXPECT_EQ(change.appends.front().list, kept_rounds::kList);
        EXPECT_TRUE(writes(change, keys::coinCount) && writes(change, keys::roundInProgress) &&
                    writes(change, keys::records));
        ++keptByPayment;
    }
    EXPECT_EQ(keptByPayment, 40);

    const std::vector<kept_rounds::KeptRound> kept = kept_rounds::read(profile);
    ASSERT_EQ(kept.size(), 40u);
    const PlayerRecords records = kept_rounds::records(profile);
    RecordsTally allTime;
    allTime.count(keptText(kept));
    EXPECT_EQ(figuresText(records.allTime.all), figuresText(allTime.all));
    for (const auto& [level, figures] : allTime.byLevel)
        EXPECT_EQ(figuresText(records.allTime.byLevel.at(level)), figuresText(figures));
    EXPECT_GT(allTime.all.landlordPlayed, 0);
    EXPECT_GT(allTime.all.farmerPlayed, 0);

    const int64_t now = clock::nowSeconds();
    ASSERT_NE(localDayStart(kept.front().paidAt), localDayStart(now)) << "the rounds ran past midnight";
    RecordsTally today;
    today.count(keptText(kept, localDayStart(now)));
    ASSERT_GT(today.all.played, 0);
    EXPECT_LT(today.all.played, 40);
    EXPECT_EQ(figuresText(records.todayAsOf(now).all), figuresText(today.all));
    EXPECT_EQ(records.todayAsOf(now + 86400).all.played, 0) << "a day with no round shows none";

    // The page shows what the profile holds; its replays only between rounds.
    for (const bool between : {false, true}) {
        RecordsPageDef pageDef;
        pageDef.replayAllowed = between;
        auto page = RecordsPage::create({900, 450}, pageDef, nullptr);
        const std::vector<std::string> figures = page->figureLines();
        EXPECT_EQ(figures.front().rfind(
                      "局数 " + std::to_string(allTime.all.played) + "   胜 " + std::to_string(allTime.all.won), 0),
                  0u)
            << figures.front();
        ASSERT_EQ(page->roundRows().size(), static_cast<std::size_t>(RecordsPage::kRoundsPerPage));
        EXPECT_EQ(page->replayButton(0)->isEnabled(), between);
        page->showRoundsPage(7);
        EXPECT_EQ(page->roundRows().size(), 5u) << "the last page of 40 rounds";
        page->showSpan(true);
        EXPECT_EQ(page->figureLines().front().rfind("局数 " + std::to_string(today.all.played) + " ", 0), 0u);
    }

    // A confirmed reset: no records, no kept rounds, the balance as it was.
    const int balance = UserData1::shared()->coin();
    auto page = RecordsPage::create({900, 450}, {}, nullptr);
    page->askReset();
    EXPECT_TRUE(page->confirmButton()->isVisible());
    page->confirmReset();
    EXPECT_TRUE(kept_rounds::read(profile).empty());
    EXPECT_EQ(kept_rounds::records(profile).allTime.all.played, 0);
    EXPECT_EQ(UserData1::shared()->coin(), balance);
    EXPECT_EQ(profile.getInt(keys::coinCount, 200), balance);
    EXPECT_TRUE(page->roundRows().empty());
}

}  // namespace
}  // namespace tolvane::testing
