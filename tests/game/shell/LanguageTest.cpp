// The language setting: a fresh profile speaks Chinese, the start screen's
// switch stores the other language and builds the start screen in it at once,
// and a run's language (--lang) is shown without being stored.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "Language.h"
#include "profile/ProfileKeys.h"
#include "resources/FileUtils.h"
#include "start/GameWellcome1.h"
#include "ui/ShownScreens.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;
using namespace tolvane::game;
using namespace tolvane::testing;

namespace {

constexpr double kCrossFadeSec = 0.6;

// The start screen's tagline and the file its start button's picture came from.
struct StartScreenWords {
    std::string tagline;
    std::string startPicture;
};

StartScreenWords startScreenWords() {
    auto* start = runningScreen<GameWellcome1>();
    if (!start) return {};
    auto* tagline = findByName<Label>(start, "Tagline");
    return {tagline ? tagline->string() : "", FileUtils::shared().resolvePicture("btn_start.png").path};
}

Button* languageSwitch() {
    auto* start = runningScreen<GameWellcome1>();
    return start ? findByName<Button>(start, "LanguageButton") : nullptr;
}

TEST(Language, AFreshProfileSpeaksChineseAndTheStartScreensSwitchStoresAndShowsEnglishAtOnce) {
    GameHarness shell;
    ASSERT_TRUE(shell.launch());
    EXPECT_EQ(currentLanguage(), Language::Chinese);
    const StartScreenWords chinese = startScreenWords();
    EXPECT_EQ(chinese.tagline, "一人对战两位电脑玩家，叫分抢地主");
    EXPECT_EQ(chinese.startPicture.find("/en/"), std::string::npos);
    ASSERT_NE(languageSwitch(), nullptr);
    EXPECT_EQ(languageSwitch()->titleText(), "English") << "the switch names the other language";

    ASSERT_TRUE(shell.tap(languageSwitch()));
    shell.runner.advance(kCrossFadeSec);
    EXPECT_EQ(shell.store.getInt(keys::language, -1), keys::languageEnglish);
    const StartScreenWords english = startScreenWords();
    EXPECT_EQ(english.tagline, "You vs two computers: bid for landlord");
    // Stored as PNG or WebP, whichever is smaller.
    EXPECT_NE(english.startPicture.find("/en/ui/btn_start."), std::string::npos) << english.startPicture;
    EXPECT_EQ(languageSwitch()->titleText(), "中文");

    ASSERT_TRUE(shell.tap(languageSwitch()));
    shell.runner.advance(kCrossFadeSec);
    EXPECT_EQ(shell.store.getInt(keys::language, -1), keys::languageChinese);
    EXPECT_EQ(startScreenWords().tagline, chinese.tagline);
}

TEST(Language, ARunsLanguageIsShownWithoutBeingStored) {
    GameDef def;
    def.language = Language::English;
    GameHarness shell(def);
    shell.store.setInt(keys::language, keys::languageChinese);
    ASSERT_TRUE(shell.launch());
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(startScreenWords().tagline, "You vs two computers: bid for landlord");
    EXPECT_EQ(shell.store.getInt(keys::language, -1), keys::languageChinese);
}

}  // namespace
