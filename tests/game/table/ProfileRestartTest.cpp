// Every key of the profile catalogue, written by the game's own writers on a
// SQLite profile (the start screen, the daily wheel, the settings' sliders and toggles, the rules
// of play, a free-coin video, the counter purchase, the hint and the computer turns, two
// rounds with the review reward and the ad pacing, a low-balance video),
// reads back after a restart as it was written, through the type and the
// default its readers use. "key_music_ddz" and "key_name" have no writer in
// the game and are left out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <variant>

#include "Language.h"
#include "TableScenario.h"
#include "dialogs/GameLogin.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/LowBalanceNotice.h"
#include "dialogs/RulesOfPlayPanel.h"
#include "plugins/LocalLeaderboard.h"
#include "scene/Director.h"
#include "start/GameWellcome1.h"
#include "store/SqliteStore.h"
#include "ui/ShownScreens.h"
#include "widgets/Slider.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;
using Value = std::variant<bool, int32_t, float, double, std::string>;

// Passes everything to the profile and remembers the last value set under each key, with its type.
class RecordingStore final : public KeyValueStore {
public:
    explicit RecordingStore(KeyValueStore& profile) : profile_(profile) {}

    bool getBool(const std::string& key, bool fallback) const override { return profile_.getBool(key, fallback); }
    int32_t getInt(const std::string& key, int32_t fallback) const override { return profile_.getInt(key, fallback); }
    float getFloat(const std::string& key, float fallback) const override { return profile_.getFloat(key, fallback); }
    double getDouble(const std::string& key, double fallback) const override {
        return profile_.getDouble(key, fallback);
    }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return profile_.getString(key, fallback);
    }
    void setBool(const std::string& key, bool value) override { record(key, value), profile_.setBool(key, value); }
    void setInt(const std::string& key, int32_t value) override { record(key, value), profile_.setInt(key, value); }
    void setFloat(const std::string& key, float value) override { record(key, value), profile_.setFloat(key, value); }
    void setDouble(const std::string& key, double value) override {
        record(key, value), profile_.setDouble(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        record(key, value), profile_.setString(key, value);
    }
    void remove(const std::string& key) override { written.erase(key), profile_.remove(key); }
    void apply(const StoreChange& change) override {
        for (const StoreWrite& write : change.writes) record(write.key, write.value);
        profile_.apply(change);
    }
    std::vector<ListedText> listed(const std::string& list) const override { return profile_.listed(list); }
    void flush() override { profile_.flush(); }
    bool isDurable() const override { return profile_.isDurable(); }

    std::map<std::string, Value> written;

private:
    void record(const std::string& key, Value value) { written[key] = std::move(value); }
    KeyValueStore& profile_;
};

// The defaults the game's readers pass (two where two readers differ); absent keys use the store's own.
std::vector<Value> readerDefaults(std::string_view key) {
    static const std::map<std::string_view, std::vector<Value>> defaults = {
        {keys::coinCount, {int32_t{200}}},
        {keys::musicVolume, {1.0f}},
        {keys::effectsVolume, {1.0f}},
        {keys::loginStreak, {int32_t{1}, int32_t{0}}},
        {keys::loginReceived, {true, false}},
        {keys::fiveVideo, {int32_t{1}}},
        {keys::hintLast, {int32_t{0}, int32_t{15}}},  // the value of what is to be beaten
        {keys::windowWidth, {int32_t{1138}}},
        {keys::windowHeight, {int32_t{640}}},
    };
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return {};
}

Value readBack(const KeyValueStore& store, const std::string& key, keys::KeyType type, const Value* fallback) {
    switch (type) {
        case keys::KeyType::Bool: return store.getBool(key, fallback ? std::get<bool>(*fallback) : false);
        case keys::KeyType::Int: return store.getInt(key, fallback ? std::get<int32_t>(*fallback) : 0);
        case keys::KeyType::Float: return store.getFloat(key, fallback ? std::get<float>(*fallback) : 0.0f);
        case keys::KeyType::Double: return store.getDouble(key, fallback ? std::get<double>(*fallback) : 0.0);
        case keys::KeyType::String: return store.getString(key, fallback ? std::get<std::string>(*fallback) : "");
    }
    return {};
}

std::size_t indexOf(keys::KeyType type) { return static_cast<std::size_t>(type); }

// Taps the slider where its ball stands at percent.
void tapSlider(GameHarness& game, Node* panel, const char* name, int percent) {
    auto* slider = panel ? dynamic_cast<Slider*>(panel->findDescendantByName(name)) : nullptr;
    ASSERT_NE(slider, nullptr) << name;
    const Size size = slider->contentSize();
    const Vec2 at = slider->convertToWorldSpace({size.width * static_cast<float>(percent) / 100, size.height / 2});
    game.runner.tap(at.x, at.y);
}

Button* named(Node* root, const char* name) {
    return root ? dynamic_cast<Button*>(root->findDescendantByName(name)) : nullptr;
}

// One session of play that runs every writer of the catalogue.
void playEveryWriter(GameHarness& game) {
    // The start screen (it clears "videoName"), then the table on the first day: the daily wheel.
    ASSERT_TRUE(game.launch());
    auto* start = dynamic_cast<GameWellcome1*>(Director::shared().runningScene()->children().front().get());
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(game.tap(start->startButton()));
    game.runner.runWhile([] { return !GameLogin::shown() || Director::shared().isInTransition(); }, 5);
    GameMain* table = game.table();
    GameLogin* wheel = GameLogin::shown();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(game.tap(wheel->spinButton()));
    game.runner.runWhile([&] { return wheel->state() != GameLogin::State::Spun; }, 10);
    ASSERT_TRUE(game.tap(wheel->collectButton()));
    game.runner.runWhile([&] { return wheel->state() != GameLogin::State::Collected; }, 5);
    ASSERT_TRUE(game.tap(wheel->closeButton()));
    game.runner.advance(0.5);

    // The settings' sliders.
    Node* bar = table->getChildByName(kBottomBarLayout);
    ASSERT_TRUE(game.tap(named(bar, kSettingsButton)));
    game.runner.advance(1.2);
    tapSlider(game, shownScreen<GameSettings1>(), "Slider_1", 37);
    tapSlider(game, shownScreen<GameSettings1>(), "Slider_1_0", 5);
    // The level toggles: expert, then standard again, so the rounds below are the standard ones.
    Node* settings = shownScreen<GameSettings1>();
    ASSERT_FALSE(named(settings, "Button_Level_0")->isEnabled()) << "a fresh profile plays the standard level";
    ASSERT_TRUE(game.tap(named(settings, "Button_Level_1")));
    EXPECT_EQ(GameMain::computerLevel(), keys::aiLevelExpert);
    EXPECT_FALSE(named(settings, "Button_Level_1")->isEnabled()) << "the chosen level shows as chosen";
    ASSERT_TRUE(game.tap(named(settings, "Button_Level_0")));
    EXPECT_EQ(GameMain::computerLevel(), keys::aiLevelStandard);
    // Hosting after timeouts, the hint, the turn clock and the four rules of play, each chosen and set back, so the
    // rounds below are the table's own game.
    ASSERT_TRUE(game.tap(named(settings, "Button_Hosting_1")));
    ASSERT_TRUE(game.tap(named(settings, "Button_Hosting_0")));
    ASSERT_TRUE(game.tap(named(settings, "Button_Clock_2")));
    EXPECT_EQ(GameMain::turnSeconds(), 0);
    ASSERT_TRUE(game.tap(named(settings, "Button_Clock_0")));
    EXPECT_EQ(GameMain::turnSeconds(), 20);
    ASSERT_TRUE(game.tap(named(settings, "Button_Hint_1")));
    EXPECT_TRUE(GameMain::hintsByMaster());
    ASSERT_TRUE(game.tap(named(settings, "Button_Hint_0")));
    EXPECT_FALSE(GameMain::hintsByMaster());
    // Hosting after timeouts, the deck, the language and the four rules of play, each chosen and set back,
    // so the rounds below are the table's own game.
    ASSERT_TRUE(game.tap(named(settings, "Button_Hosting_1")));
    ASSERT_TRUE(game.tap(named(settings, "Button_Hosting_0")));
    ASSERT_TRUE(game.tap(named(settings, "Button_Deck_2")));
    ASSERT_TRUE(game.tap(named(settings, "Button_Deck_0")));
    ASSERT_TRUE(game.tap(named(settings, "Button_Language_1")));
    EXPECT_EQ(currentLanguage(), Language::English);
    ASSERT_TRUE(game.tap(named(settings, "Button_Language_0")));
    EXPECT_EQ(currentLanguage(), Language::Chinese);
    ASSERT_TRUE(game.tap(named(settings, "Button_Rules")));
    game.runner.advance(1.2);
    Node* rules = shownScreen<RulesOfPlayPanel>();
    ASSERT_NE(rules, nullptr);
    for (const char* rule : {"Button_BidMode", "Button_Doubling", "Button_ShowCards", "Button_NoShuffle"}) {
        ASSERT_TRUE(game.tap(named(rules, (std::string(rule) + "_1").c_str()))) << rule;
        ASSERT_TRUE(game.tap(named(rules, (std::string(rule) + "_0").c_str()))) << rule;
    }
    game.runner.pressKey(KeyCode::Back);  // the rules
    game.runner.step();
    game.runner.pressKey(KeyCode::Back);  // the settings
    game.runner.step();
    ASSERT_EQ(shownScreen<GameSettings1>(), nullptr);

    // A free-coin video and its reward.
    ASSERT_TRUE(game.tap(table->freeCoinButton()));
    game.runner.step();
    dismissPresentations();
    game.runner.advance(2);

    // The counter, bought.
    ASSERT_TRUE(game.tap(named(bar, kCounterButton)));
    game.runner.advance(1.2);
    ASSERT_TRUE(game.tap(named(table->getChildByName(kCounterOffer), "Button_2")));
    game.runner.advance(1.2);
    game.runner.pressKey(KeyCode::Back);  // the purchase's confirmation

    // Two rounds: the human asks for a hint when following, then lets the clock play; the first
    // result's review prompt is rated, the second result paces the interstitials.
    bool humanTurn = false;
    GameMain::setHumanTurnObserver([&](GameMain&) { humanTurn = true; });
    for (int round = 0; round < 2; ++round) {
        while (!shownScreen<DialogSucceed>()) {
            humanTurn = false;
            game.runner.runWhile([&] { return !humanTurn && !shownScreen<DialogSucceed>(); }, 120);
            if (!humanTurn) continue;
            if (table->gameState() == GameMain::STATE_PLAYING && table->round().trick())
                game.runner.pressKey(KeyCode::H);
            if (table->round().seatToAct() == 0) table->humanTimeout();
        }
        game.runner.advance(4.5);
        const Presentation shown = currentPresentation();
        if (shown.kind == Presentation::Kind::ReviewPrompt) {
            ASSERT_TRUE(game.tap(shown.rate));
            game.runner.advance(2);
        }
        dismissPresentations();
        UserData1::shared()->setCoin(std::max(UserData1::shared()->coin(), 400));
        DialogSucceed* dialog = shownScreen<DialogSucceed>();
        ASSERT_TRUE(game.tap(named(dialog, "Button_1_0")));
        ASSERT_EQ(shownScreen<DialogSucceed>(), nullptr);
    }
    GameMain::setHumanTurnObserver(nullptr);

    // A low-balance video.
    UserData1::shared()->setCoin(150);
    table->showLowBalanceNotice();
    ASSERT_TRUE(game.tap(named(table->getChildByName(low_balance::kPanelName), "Button_2")));
    game.runner.step();
    dismissPresentations();
    game.runner.advance(2);
    EXPECT_EQ(UserData1::shared()->coin(), 250);

    // The window come to rest maximised somewhere: a window run's backend tells the app so (headless has none).
    game.app.windowGeometrySettled(WindowGeometry{1500, 900, ScreenPoint{40, 30}, true, false});
}

TEST(ProfileRestart, EveryCatalogueKeyReadsBackAsItsWriterLeftIt) {
    TempDir dir("table-profile");
    std::map<std::string, Value> written;
    {
        SqliteStore profile(SqliteStoreDef{dir.path()});
        RecordingStore recording(profile);
        GameDef def = tableGame();
        def.firstScene = TolvaneAppDef::FirstScene::Start;
        def.profile = &recording;
        {
            GameHarness game(def);
            playEveryWriter(game);
        }
        written = recording.written;
    }

    // The restart: the profile opened again from its file.
    SqliteStore reopened(SqliteStoreDef{dir.path()});
    const std::set<std::string_view> noWriter = {keys::voiceOn, keys::playerName};
    std::set<std::string> outside;
    for (const auto& entry : written) outside.insert(entry.first);
    for (const keys::KeySpec& spec : keys::catalogue()) {
        const std::string key(spec.name);
        outside.erase(key);
        if (noWriter.count(spec.name)) continue;
        const auto it = written.find(key);
        if (it == written.end()) {
            ADD_FAILURE() << "no writer ran for \"" << key << "\"";
            continue;
        }
        EXPECT_EQ(it->second.index(), indexOf(spec.type)) << "\"" << key << "\" was written with another type";
        const std::vector<Value> defaults = readerDefaults(spec.name);
        if (defaults.empty()) {
            EXPECT_EQ(readBack(reopened, key, spec.type, nullptr), it->second) << "\"" << key << "\"";
        }
        for (const Value& fallback : defaults) {
            EXPECT_EQ(readBack(reopened, key, spec.type, &fallback), it->second) << "\"" << key << "\"";
        }
    }
    outside.erase(LocalLeaderboard::kStoreKey);  // the platform's own board, not the game's
    EXPECT_TRUE(outside.empty()) << "keys written outside the catalogue, first: \"" << *outside.begin() << "\"";
}

}  // namespace
}  // namespace tolvane::testing
