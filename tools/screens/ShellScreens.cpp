// shell-screens: the app shell's screens as a new player meets them, taken
// from the real game on the headless backend at 1138 x 640: the start
// screen, the rules of play over it, the rules page over it at its top and at
// its keys, the daily wheel mid-spin and after
// collecting, the settings and the coin shop over the table. A fixed seed, start time and fresh
// in-memory profile make every run draw the same pictures.
//
//   shell-screens OUTPUT_DIR [--lang zh|en]
#include <cstdio>
#include <filesystem>
#include <string>

#include "ScreensLanguage.h"
#include "app/TolvaneApp.h"
#include "audio/SharedAudio.h"
#include "base/KeyValueStore.h"
#include "dialogs/GameLogin.h"
#include "headless/HeadlessRunner.h"
#include "scene/Director.h"
#include "start/GameWellcome1.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/ShownScreens.h"
#include "ui/TableNodes.h"
#include "widgets/Button.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane::game;

using namespace tolvane;

namespace {

constexpr int64_t kStartSeconds = 1700000000;  // a morning in UTC+8
constexpr int kUtcOffsetSec = 8 * 3600;
constexpr long kSeed = 11;
constexpr double kPopInSec = 1.2;  // an overlay's elastic pop-in has settled

class Shots {
public:
    Shots(HeadlessRunner& runner, screens::ScreensArguments arguments)
        : runner_(runner), arguments_(std::move(arguments)) {}
    void take(const char* name) {
        const std::string file = arguments_.file(name);
        if (runner_.screenshot(file)) {
            std::printf("shell-screens: %s\n", file.c_str());
        } else {
            ++failed_;
        }
    }
    // Presses a button as a tap would; a missing or refusing button counts as a failure.
    void press(Button* button, const char* what) {
        if (button && button->activate()) return;
        std::fprintf(stderr, "shell-screens: could not press %s\n", what);
        ++failed_;
    }
    int failed() const { return failed_; }

private:
    HeadlessRunner& runner_;
    screens::ScreensArguments arguments_;
    int failed_ = 0;
};

Button* menuButton(const char* name) {
    GameMain* table = shownScreen<GameMain>();
    Node* bar = table ? table->getChildByName(table_nodes::kBottomBarLayout) : nullptr;
    return bar ? findByName<Button>(bar, name) : nullptr;
}

GameWellcome1* startScreen() { return runningScreen<GameWellcome1>(); }

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = screens::screensArguments(argc, argv, "shell-screens");
    if (!arguments) return 2;
    std::filesystem::create_directories(arguments->out);

    MemoryStore profile;
    arguments->speakIn(profile);
    installSharedStore(&profile);
    HeadlessDef def;
    def.startSeconds = kStartSeconds;
    def.utcOffsetSec = kUtcOffsetSec;
    HeadlessRunner runner(def);
    installSharedAudio(&runner.audio());
    TolvaneAppDef appDef;
    appDef.contentRoot = TOLVANE_BUILT_ASSETS;
    appDef.seed = kSeed;
    TolvaneApp app(appDef);
    if (!runner.isReady() || !runner.launch(app)) {
        std::fprintf(stderr, "shell-screens: the game did not launch\n");
        return 1;
    }
    Shots shots(runner, *arguments);

    runner.advance(1.6);  // a few stars are lit
    shots.take("start.png");
    shots.press(startScreen() ? startScreen()->rulesButton() : nullptr, "rules of play");
    runner.advance(kPopInSec);
    shots.take("rules.png");
    if (!LayerBase::pressTopmostCloseButton()) std::fprintf(stderr, "shell-screens: the rules did not close\n");
    runner.advance(0.2);
    shots.press(startScreen() ? startScreen()->howToPlayButton() : nullptr, "rules page");
    runner.advance(kPopInSec);
    shots.take("howto.png");
    runner.pressKey(KeyCode::End);
    runner.step();
    shots.take("howto-keys.png");
    if (!LayerBase::pressTopmostCloseButton()) std::fprintf(stderr, "shell-screens: the rules page did not close\n");
    runner.advance(0.2);
    shots.press(startScreen() ? startScreen()->startButton() : nullptr, "start");
    runner.advance(1.0 + kPopInSec);  // the table, and the wheel a fresh profile is offered

    GameLogin* login = GameLogin::shown();
    if (!login) {
        std::fprintf(stderr, "shell-screens: no daily wheel at the first table entry\n");
        return 1;
    }
    shots.press(login->spinButton(), "spin");
    runner.advance(1.8);
    shots.take("wheel-spinning.png");
    runner.advance(2.4);
    shots.press(login->collectButton(), "collect");
    runner.advance(1.6);
    shots.take("wheel-collected.png");
    shots.press(login->closeButton(), "close");
    runner.advance(1.0);

    shots.press(menuButton(table_nodes::kSettingsButton), "settings");
    runner.advance(kPopInSec);
    shots.take("settings.png");
    if (!LayerBase::pressTopmostCloseButton()) std::fprintf(stderr, "shell-screens: settings did not close\n");
    runner.advance(0.2);
    shots.press(menuButton(table_nodes::kShopButton), "shop");
    runner.advance(kPopInSec);
    shots.take("shop.png");

    installSharedAudio(nullptr);
    installSharedStore(nullptr);
    return shots.failed() ? 1 : 0;
}
