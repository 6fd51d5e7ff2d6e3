// A round survives a kill: an autoplayed run on a SQLite profile is stopped
// dead at a chosen moment (its profile files copied as they stand on disk,
// which is what a kill leaves, since every write is durable when it
// returns), and a new game started on the copy resumes that round exactly:
// the journal's resume line holds what the killed run's round held, and the
// round plays on to its end, with the avatars at rest and the crown wearing
// its medallion from the first frame. A kill once the round is over deals a
// new one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LogCapture.h"
#include "TableScenario.h"
#include "TempDir.h"
#include "actions/Animation.h"
#include "autoplay/Autoplay.h"
#include "store/SqliteStore.h"
#include "widgets/Sprite.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using game::Phase;

struct KillCase {
    const char* what;
    std::function<bool(const game::Round&)> moment;
    bool resumes;
};

const KillCase kKills[] = {
    {"while bidding", [](const game::Round& r) { return r.phase() == Phase::Bidding && !r.canBid()[0]; }, true},
    {"mid-trick", [](const game::Round& r) { return r.phase() == Phase::Playing && r.trick() && r.passes() == 1; },
     true},
    {"on a free lead after a trick",
     [](const game::Round& r) {
         return r.phase() == Phase::Playing && !r.trick() && r.landlordPlays() > 0 && r.turnCount() == 0;
     },
     true},
    {"with a won round's result dialog just open",
     [](const game::Round& r) { return r.isOver() && r.settlement()->points[0] > 0; }, false},
};

void copyProfile(const std::string& from, const std::string& to) {
    for (const char* file : {"profile.sqlite", "profile.sqlite-wal", "profile.sqlite-shm"}) {
        std::error_code missing;
        std::filesystem::copy_file(from + "/" + file, to + "/" + file, missing);
    }
}

struct Killed {
    game::Round round;
    int coins = 0;  // the balance as the killed run held it
};

// Plays a run on the profile in `dir` until the moment, then copies the profile to `killedDir`.
std::optional<Killed> playUntil(const KillCase& c, const std::string& dir, const std::string& killedDir) {
    LogCapture quiet;
    SqliteStoreDef storeDef;
    storeDef.directory = dir;
    SqliteStore profile(storeDef);
    GameDef def;
    def.profile = &profile;
    def.startSeconds = kAutoplayStart;
    def.skipIdleFrames = true;
    GameHarness game(def);
    if (!game.launch()) return std::nullopt;
    AutoplayDef playDef;
    playDef.rounds = 5;
    Autoplay autoplay(playDef);
    std::optional<Killed> seen;
    game.runner.runWhile(
        [&] {
            autoplay.poll();
            GameMain* table = game.table();
            // The round has reached the moment once its events were handled (and saved).
            if (table && RoundJournal::round() >= 2 && c.moment(table->round())) {
                seen = Killed{table->round(), UserData1::shared()->coin()};
            }
            return !seen;
        },
        3600);
    if (seen) copyProfile(dir, killedDir);
    return seen;
}

class Resume : public ::testing::TestWithParam<KillCase> {};

TEST_P(Resume, AKilledRoundResumesExactlyWhereItStood) {
    const KillCase& c = GetParam();
    TempDir running("resume-run"), killed("resume-killed");
    const std::optional<Killed> killedRun = playUntil(c, running.path(), killed.path());
    ASSERT_TRUE(killedRun.has_value()) << "the run never reached the moment";
    const game::Round* before = &killedRun->round;

    LogCapture quiet;
    SqliteStoreDef storeDef;
    storeDef.directory = killed.path();
    SqliteStore profile(storeDef);
    GameDef def;
    def.profile = &profile;
    def.startSeconds = kAutoplayStart + 3600;
    def.skipIdleFrames = true;
    JournalCapture journal;
    GameHarness game(def);
    EXPECT_EQ(profile.getInt(keys::coinCount, 200), killedRun->coins) << "every coin of the killed run was stored";
    ASSERT_TRUE(game.launch());
    GameMain* table = game.table();
    ASSERT_EQ(table != nullptr, c.resumes) << "a round in progress goes straight to the table";
    if (c.resumes) {
        // Before anything moves, the resumed table shows both computer seats at rest and the crown with the
        // landlord's medallion, as the round showed them when it was left.
        for (int seat : {1, 2}) {
            const Sprite* avatar = table->avatarOf(seat);
            const auto deal = AnimationCache::shared().find(table->round().avatar(seat) + "fapai");
            ASSERT_TRUE(avatar && deal);
            EXPECT_EQ(avatar->spriteFrame(), deal->frames.front()) << "seat " << seat << " shows its rest pose";
        }
        const Node* crown = table->getChildByName(table_nodes::kCrown);
        ASSERT_EQ(crown != nullptr, before->isLandlordDecided());
        if (crown) {
            EXPECT_EQ(crown->children().size(), 1u) << "the crown wears the landlord's medallion";
        }
    }
    AutoplayDef playDef;
    playDef.rounds = 1;
    Autoplay autoplay(playDef);
    game.runner.runWhile(
        [&] {
            autoplay.poll();
            return !autoplay.isFinished();
        },
        3600);
    const std::vector<nlohmann::json> lines = journal.lines();
    auto resume = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.at("event") == "resume"; });
    if (!c.resumes) {
        EXPECT_EQ(resume, lines.end()) << "a settled round is not resumed";
        EXPECT_EQ(profile.getString(keys::roundInProgress), "") << "its settlement ended the saved round";
        return;
    }
    ASSERT_NE(resume, lines.end());
    EXPECT_EQ(resume->at("round"), 1) << "a resumed round counts as this run's first";
    EXPECT_EQ(resume->at("hands"), nlohmann::json(before->hands()));
    EXPECT_EQ(resume->at("turn"), before->seatToAct());
    EXPECT_EQ(resume->at("landlord"), before->isLandlordDecided() ? before->landlord() : -1);
    EXPECT_EQ(resume->at("score"), before->score());
    EXPECT_EQ(resume->at("multiple"), before->multiple());
    EXPECT_EQ(resume->at("passes"), before->passes());
    EXPECT_EQ(resume->at("landlordPlays"), before->landlordPlays());
    EXPECT_EQ(resume->at("canBid"), nlohmann::json(before->canBid()));
    EXPECT_EQ(resume->at("trick").is_null(), before->trick() == nullptr);
    EXPECT_EQ(resume->at("flags").at("bigCardFlag"), before->flags().bigCard);
    const auto over = std::find_if(resume, lines.end(), [](const auto& l) { return l.at("event") == "over"; });
    EXPECT_NE(over, lines.end()) << "the resumed round was played to its end";
    EXPECT_EQ(std::count_if(lines.begin(), over, [](const auto& l) { return l.at("event") == "deal"; }), 0)
        << "nothing dealt before the resumed round ended";
}

INSTANTIATE_TEST_SUITE_P(Kills, Resume, ::testing::ValuesIn(kKills), rowName<KillCase>);

struct RefusedCase {
    const char* what;
    const char* saved;
    const char* reason;
};

// A bidding no seat may bid in, saved by the format that kept positions: it made the round spin at every start.
constexpr const char* kOldDeadlock =
    R"({"version":1,"phase":-1,"turn":0,"landlord":0,"landlordDecided":false,"score":0,"multiple":1,)"
    R"("trickSeat":-1,"passes":0,"turnCount":0,"landlordPlays":0,"canBid":[false,false,false],"hands":[[],[],[]],)"
    R"("played":[[],[],[]],"bottom":[0,1,2],"names":["","",""],"sexes":[0,0,0],"avatars":["","nv","nan"],)"
    R"("flags":{},"table":{}})";

TEST(SavedRoundAtLaunch, ARefusedRoundIsNamedKeptAsideAndANewOneIsDealtWithTheCoinsAsTheyWere) {
    const RefusedCase rows[] = {
        {"a round saved by the version that kept positions", kOldDeadlock, "older version"},
        {"not a saved round at all", "{\"version\":2}", "not a saved round"},
    };
    for (const RefusedCase& c : rows) {
        SCOPED_TRACE(c.what);
        TempDir dir("refused-round");
        SqliteStoreDef storeDef;
        storeDef.directory = dir.path();
        SqliteStore profile(storeDef);
        profile.setInt(keys::coinCount, 820);
        profile.setString(keys::roundInProgress, c.saved);
        LogCapture log;
        GameDef def;
        def.profile = &profile;
        def.startSeconds = kAutoplayStart;
        def.skipIdleFrames = true;
        GameHarness game(def);
        ASSERT_TRUE(game.launch()) << "the loader returned";
        ASSERT_EQ(log.count("tolvane: the saved round was refused ("), 1) << log.text();
        EXPECT_EQ(log.count(c.reason), 1) << log.text();
        EXPECT_EQ(log.count("; kept as " + profile.path() + ".corrupt-"), 1) << log.text();
        EXPECT_EQ(log.count("; a new round is dealt"), 1);
        EXPECT_EQ(profile.getString(keys::roundInProgress), "") << "refused once, not at every start";
        EXPECT_EQ(game.table(), nullptr) << "nothing to resume: the start screen";
        game.runner.advance(2);
        EXPECT_EQ(UserData1::shared()->coin(), 820) << "the coins are untouched";
    }
}

}  // namespace
}  // namespace tolvane::testing
