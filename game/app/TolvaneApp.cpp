#include "app/TolvaneApp.h"

#include <memory>
#include <string>

#include "ContentManifest.h"
#include "app/ShowAll.h"
#include "audio/AudioUtil.h"
#include "audio/SharedAudio.h"
#include "base/Log.h"
#include "base/Random.h"
#include "profile/ProfileCheck.h"
#include "profile/ProfileKeys.h"
#include "profile/RememberedWindow.h"
#include "profile/SavedRoundCheck.h"
#include "profile/UserData1.h"
#include "resources/FileUtils.h"
#include "resources/FontResolver.h"
#include "scene/Director.h"
#include "services/OrvoTools.h"
#include "start/GameWellcome1.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/Navigation.h"
#include "ui/ShownLanguage.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr double kFrameIntervalSec = 1.0 / 60.0;
constexpr const char* kMusicFiles[] = {"Sound/gameback.mp3", "sound/music/game_music.mp3"};

// Every scene change cross-fades this long.
constexpr double kCrossFadeSec = 0.5;

// The table's card atlas and animations are registered on the way to it, not by the start screen, so a
// player who presses start at once waits for the start screen alone; the registering runs inside the
// start button's wait, whose time it takes from.
std::shared_ptr<Scene> tableScene() {
    if (!GameWellcome1::registerContent())
        log("TolvaneApp: the card atlas could not be read; the table will show no cards");
    return GameMain::scene();
}

// The replay a run was asked for, alone in its scene; leaving it goes to the start screen.
std::shared_ptr<Scene> replayScene(const JournalRound& kept) {
    if (!GameWellcome1::registerContent())
        log("TolvaneApp: the card atlas could not be read; the replay will show no cards");
    GameMain::ReplayDef def;
    def.kept = kept;
    def.onLeave = [] {
        if (navigation().toStart) navigation().toStart();
    };
    auto replay = GameMain::createReplay(std::move(def));
    if (!replay) return nullptr;
    auto scene = Scene::create();
    scene->addChild(replay);
    return scene;
}

}  // namespace

TolvaneApp::TolvaneApp(TolvaneAppDef def) : def_(std::move(def)) {}

bool TolvaneApp::launchFinished() {
    Director& director = Director::shared();
    windowResized(director.frameSize());

    tolvane::random::seed(def_.seed);
    OrvoTools::initAdSdk();
    // Before anything reads the profile: a balance stored as text is taken, what a key cannot use is named
    // and dropped, so every path of every run sees the profile as its keys expect it.
    keys::checkStoredValues(sharedStore());
    // A round left in progress (the window closed, a crash, a kill) that replays is resumed at once: past
    // the start screen.
    const bool roundInProgress = checkSavedRound(sharedStore());
    // A round in progress was dealt against the balance it holds; it resumes with that balance.
    if (def_.startCoins && roundInProgress)
        log("TolvaneApp: the starting balance asked for is ignored: the profile holds a round in progress, which "
            "resumes");
    UserData1::shared()->startRun(roundInProgress ? std::nullopt : def_.startCoins);
    director.setAnimationInterval(kFrameIntervalSec);

    FileUtils& files = FileUtils::shared();
    if (!def_.contentRoot.empty()) files.setRoot(def_.contentRoot);
    for (std::string_view folder : kContentSearchFolders) files.addSearchPath(std::string(folder));
    for (const FontAlias& font : kFontAliases) setFontAlias(std::string(font.alias), std::string(font.file));
    showLanguage(def_.language.value_or(storedLanguage(sharedStore())));

    for (const char* music : kMusicFiles) sharedAudio().preloadMusic(music);
    AudioUtil::setVolume();

    installNavigation();
    std::shared_ptr<Scene> first;
    if (def_.replay) {
        first = replayScene(*def_.replay);
    } else if (def_.firstScene == TolvaneAppDef::FirstScene::Table || roundInProgress) {
        first = tableScene();
    } else {
        first = GameWellcome1::scene();
    }
    if (!first) {
        log("TolvaneApp: the first scene could not be built (is the content tree complete?)");
        return false;
    }
    director.runWithScene(std::move(first));
    return true;
}

void TolvaneApp::installNavigation() {
    navigation().toTable = [] {
        if (auto table = tableScene()) {
            Director::shared().replaceScene(std::move(table), kCrossFadeSec);
            return true;
        }
        log("TolvaneApp: the table could not be built");
        return false;
    };
    navigation().toStart = [] {
        if (auto start = GameWellcome1::scene()) Director::shared().replaceScene(std::move(start), kCrossFadeSec);
    };
    navigation().openReplay = [](const JournalRound& kept) {
        // Over the screen shown (the start screen, or the table between rounds), which waits beneath it. From
        // the start screen the cards and animations are not registered yet.
        if (!GameWellcome1::registerContent())
            log("TolvaneApp: the card atlas could not be read; the replay will show no cards");
        Scene* scene = Director::shared().runningScene();
        Node* screen = scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
        return screen && GameMain::openReplay(*screen, kept);
    };
}

void TolvaneApp::windowResized(Size framePixels) {
    Director::shared().setDesignResolution(designResolutionFor(framePixels.width, framePixels.height));
}

void TolvaneApp::windowGeometrySettled(const WindowGeometry& geometry) { rememberWindow(sharedStore(), geometry); }

void TolvaneApp::enteredBackground() { Director::shared().stopAnimation(); }

void TolvaneApp::willEnterForeground() {
    Director::shared().startAnimation();
    AudioUtil::getMusicPlay();
}

}  // namespace tolvane::game
