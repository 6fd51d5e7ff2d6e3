// records-screens: the records and the replay as a player meets them, taken
// from the real game on the headless backend at 1138 x 640 after six
// autoplayed rounds: the last result with its 回放本局, the 战绩 tab beside the leaderboard, a replay of the
// newest kept round opened from it, and the replay with the expert's review
// (复盘) on. A fixed seed, start time and fresh in-memory profile make every
// run draw the same pictures.
//
//   records-screens OUTPUT_DIR
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Review.h"
#include "ScreensLanguage.h"
#include "app/TolvaneApp.h"
#include "audio/SharedAudio.h"
#include "autoplay/Autoplay.h"
#include "base/KeyValueStore.h"
#include "dialogs/RecordsPage.h"
#include "headless/HeadlessRunner.h"
#include "plugins/LeaderboardOverlay.h"
#include "plugins/LocalServices.h"
#include "profile/KeptRounds.h"
#include "profile/ProfileKeys.h"
#include "scene/Director.h"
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
constexpr int kRounds = 6;

int failed = 0;

void take(HeadlessRunner& runner, const screens::ScreensArguments& out, const char* name) {
    const std::string file = out.file(name);
    if (runner.screenshot(file)) {
        std::printf("records-screens: %s\n", file.c_str());
    } else {
        ++failed;
    }
}

void press(Button* button, const char* what) {
    if (button && button->activate()) return;
    std::fprintf(stderr, "records-screens: could not press %s\n", what);
    ++failed;
}

template <class T>
T* topmost() {
    Scene* scene = Director::shared().runningScene();
    if (!scene) return nullptr;
    for (auto it = scene->children().rbegin(); it != scene->children().rend(); ++it) {
        if (auto* found = dynamic_cast<T*>(it->get())) return found;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = screens::screensArguments(argc, argv, "records-screens");
    if (!arguments) return 2;
    const screens::ScreensArguments& out = *arguments;
    std::filesystem::create_directories(out.out);

    MemoryStore profile;
    out.speakIn(profile);
    profile.setDouble(keys::loginStamp, static_cast<double>(kStartSeconds));  // no daily wheel at the table
    installSharedStore(&profile);
    HeadlessDef def;
    def.startSeconds = kStartSeconds;
    def.utcOffsetSec = kUtcOffsetSec;
    def.skipIdleFrames = true;
    HeadlessRunner runner(def);
    installSharedAudio(&runner.audio());
    LocalServicesDef services;
    services.clipSec = 0;
    services.interstitialCloseSec = 0;
    installLocalServices(services);
    TolvaneAppDef appDef;
    appDef.contentRoot = TOLVANE_BUILT_ASSETS;
    appDef.seed = kSeed;
    appDef.firstScene = TolvaneAppDef::FirstScene::Table;
    TolvaneApp app(appDef);
    if (!runner.isReady() || !runner.launch(app)) {
        std::fprintf(stderr, "records-screens: the game did not launch\n");
        return 1;
    }
    {
        AutoplayDef play;
        play.rounds = kRounds;
        play.human = AutoplayDef::Human::Buttons;
        Autoplay autoplay(play);
        runner.runWhile(
            [&] {
                autoplay.poll();
                return !autoplay.isFinished();
            },
            kRounds * 3600.0);
    }
    // The newest round's result is up, with its 回放本局: the table is between rounds.
    closeTopmostPresentation();
    runner.advance(0.5);
    take(runner, out, "result-replay.png");
    GameMain* table = runningScreen<GameMain>();
    Node* bar = table ? table->getChildByName(table_nodes::kBottomBarLayout) : nullptr;
    press(bar ? findByName<Button>(bar, table_nodes::kLeaderboardButton) : nullptr, "排行");
    runner.advance(0.5);
    auto* board = topmost<LeaderboardOverlay>();
    press(board ? board->tab(1) : nullptr, "战绩");
    runner.advance(0.5);
    take(runner, out, "records.png");

    // The round of the first page whose review finds the most mistakes, and its first one.
    const std::vector<kept_rounds::KeptRound> kept = kept_rounds::read(profile);
    int row = 0, mostMistakes = -1;
    std::size_t firstMistake = 0;
    for (int r = 0; r < RecordsPage::kRoundsPerPage && r < static_cast<int>(kept.size()); ++r) {
        const JournalRound& round = kept[kept.size() - 1 - static_cast<std::size_t>(r)].round;
        int mistakes = 0;
        std::size_t first = 0;
        for (const std::size_t index : expert::reviewedIndexes(round.deals.back(), kHumanSeat)) {
            if (!expert::reviewMove(round.deals.back(), index, round.number).isMistake()) continue;
            if (mistakes++ == 0) first = index;
        }
        if (mistakes > mostMistakes) {
            mostMistakes = mistakes;
            row = r;
            firstMistake = first;
        }
    }
    auto* page = board ? dynamic_cast<RecordsPage*>(board->getChildByName(RecordsPage::kName)) : nullptr;
    press(page ? page->replayButton(row) : nullptr, "回放");
    runner.advance(20);
    take(runner, out, "replay.png");

    GameMain* replay = topmost<GameMain>();
    if (!replay || !replay->isReplay()) {
        std::fprintf(stderr, "records-screens: no replay opened\n");
        return 1;
    }
    replay->toggleReplayPlaying();
    replay->seekReplayTo(static_cast<int>(firstMistake) + 1);
    runner.advance(1.5);
    replay->setReviewing(true);
    // The review runs on its worker in real time; the replay stands paused meanwhile.
    for (int wait = 0; wait < 600 && replay->reviewPanelLines().empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        runner.advance(0.25);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    runner.advance(0.5);
    take(runner, out, "replay-review.png");

    Director::shared().reset();
    removeLocalServices();
    installSharedAudio(nullptr);
    installSharedStore(nullptr);
    return failed ? 1 : 0;
}
