// What the window shows is what a whole redraw would show. The real game is
// played through its own buttons while every frame that redraws in part (and
// every frame that redraws nothing) is drawn again whole on the same renderer
// and compared pixel for pixel (RedrawCheck). The frame is a window's, on the
// software renderer of SDL's dummy video driver, in every run but one, which
// draws offscreen through the device's own raster. A run goes through the
// start screen and its star, the daily wheel, a round with a bomb and a rocket
// (seed 35), raised cards, the settings and the shop opening and closing, the
// free-coin clip, a resize across picture sets, the result dialog and the next
// deal; the game is closed in the middle of that round and started again at
// another size on the same profile, which resumes the round and plays it out.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "autoplay/Autoplay.h"
#include "dialogs/GameSettings1.h"
#include "dialogs/GameShop.h"
#include "journal/RoundJournal.h"
#include "plugins/LocalServices.h"
#include "sdl/SdlRenderDevice.h"
#include "store/SqliteStore.h"
#include "ui/TableNodes.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using namespace table_nodes;
using game::Phase;

struct FrameSize {
    int width = 0, height = 0;  // 0 x 0: none
};

struct RedrawCase {
    const char* what;
    bool onWindow;
    FrameSize first;    // the first game's frame
    FrameSize resized;  // the first game's frame once the panels have closed (none offscreen)
    FrameSize resumed;  // the second game's, which resumes the round the first left
};

const RedrawCase kCases[] = {
    {"window_1x_resized_to_2x_resumed_at_1x", true, {1138, 640}, {1280, 720}, {1024, 768}},
    {"window_2x_resized_to_1x_resumed_at_2x", true, {1280, 720}, {1138, 640}, {1280, 720}},
    {"window_letterboxed_1x_resized_tall_resumed_wide", true, {1024, 768}, {900, 900}, {1500, 640}},
    {"offscreen_1x_resumed_at_2x", false, {1138, 640}, {}, {1280, 720}},
};

constexpr long kBombAndRocketSeed = 35;
// A rewarded clip plays this long, so its turning card backs are drawn.
constexpr double kClipSec = 2;

GameDef gameAt(const RedrawCase& c, FrameSize size, KeyValueStore& profile) {
    GameDef def;
    def.profile = &profile;
    def.seed = kBombAndRocketSeed;
    def.startSeconds = kAutoplayStart;
    def.utcOffsetSec = 0;
    def.skipIdleFrames = true;
    def.frameOnWindow = c.onWindow;
    def.checkRedraws = true;
    def.frameWidth = size.width;
    def.frameHeight = size.height;
    def.services.clipSec = kClipSec;
    return def;
}

Button* barButton(GameMain& table, const char* name) {
    Node* bar = table.getChildByName(kBottomBarLayout);
    return bar ? dynamic_cast<Button*>(bar->findDescendantByName(name)) : nullptr;
}

// The first game's script beyond what the autoplay does: once the human first plays a card, each panel
// opens and closes in turn, then the free-coin clip plays, then the frame is resized; the game ends in
// the second round once a few cards of it were played.
class FirstGameScript {
public:
    FirstGameScript(GameHarness& game, FrameSize resized) : game_(game), resized_(resized) {}

    // Acts between frames; false once the game should close.
    bool poll(GameMain* table) {
        if (!table) return true;
        const game::Round& round = table->round();
        switch (step_) {
            case Step::WaitForPlay:
                if (RoundJournal::round() == 1 && round.phase() == Phase::Playing && round.landlordPlays() > 0)
                    step_ = Step::OpenSettings;
                break;
            case Step::OpenSettings:
                if (game_.tap(barButton(*table, kSettingsButton))) step_ = Step::CloseSettings;
                break;
            case Step::CloseSettings:
                if (shownScreen<GameSettings1>() != nullptr) {
                    game_.runner.pressKey(KeyCode::Back);
                    step_ = Step::OpenShop;
                }
                break;
            case Step::OpenShop:
                if (shownScreen<GameSettings1>() == nullptr && game_.tap(barButton(*table, kShopButton)))
                    step_ = Step::CloseShop;
                break;
            case Step::CloseShop:
                if (shownScreen<GameShop>() != nullptr) {
                    game_.runner.pressKey(KeyCode::Back);
                    step_ = Step::FreeCoins;
                }
                break;
            case Step::FreeCoins:
                if (shownScreen<GameShop>() == nullptr && !table->isPaused() && game_.tap(table->freeCoinButton()))
                    step_ = Step::Resize;
                break;
            case Step::Resize:
                if (currentPresentation().kind == Presentation::Kind::None && !table->isPaused()) {
                    if (resized_.width > 0) game_.runner.resizeFrame(resized_.width, resized_.height);
                    step_ = Step::PlayOn;
                }
                break;
            case Step::PlayOn:
                return !(RoundJournal::round() == 2 && round.phase() == Phase::Playing && round.landlordPlays() > 1);
        }
        return true;
    }
    bool reachedTheEnd() const { return step_ == Step::PlayOn; }

private:
    enum class Step { WaitForPlay, OpenSettings, CloseSettings, OpenShop, CloseShop, FreeCoins, Resize, PlayOn };
    GameHarness& game_;
    FrameSize resized_;
    Step step_ = Step::WaitForPlay;
};

void expectNoDifference(GameHarness& game, const char* which) {
    const RedrawCheck& check = game.runner.device().redrawCheck();
    EXPECT_GT(check.framesCompared, 500u) << which << ": " << check.describe();
    EXPECT_EQ(check.framesDiffering, 0u) << which << ": " << check.describe();
}

class WindowRedraws : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(WindowRedraws, EveryPartialRedrawOfAScriptedGameLeavesTheWholeRedrawsPixels) {
    const RedrawCase& c = GetParam();
    TempDir folder("redraw-check");
    LogCapture quiet;
    SqliteStoreDef storeDef;
    storeDef.directory = folder.path();
    {
        SqliteStore profile(storeDef);
        GameHarness game(gameAt(c, c.first, profile));
        ASSERT_TRUE(game.launch());
        AutoplayDef playDef;
        playDef.rounds = 2;
        playDef.human = AutoplayDef::Human::Buttons;
        Autoplay autoplay(playDef);
        FirstGameScript script(game, c.resized);
        game.runner.runWhile(
            [&] {
                autoplay.poll();
                return script.poll(game.table()) && !autoplay.isFinished();
            },
            3600);
        EXPECT_TRUE(script.reachedTheEnd()) << "the first game stopped before its script ended";
        expectNoDifference(game, "the first game");
    }
    SqliteStore profile(storeDef);
    GameHarness game(gameAt(c, c.resumed, profile));
    ASSERT_TRUE(game.launch());
    ASSERT_NE(game.table(), nullptr) << "the round left goes straight to the table";
    AutoplayDef playDef;
    playDef.human = AutoplayDef::Human::Buttons;
    Autoplay autoplay(playDef);
    game.runner.runWhile(
        [&] {
            autoplay.poll();
            return !autoplay.isFinished();
        },
        3600);
    EXPECT_TRUE(autoplay.isFinished()) << "the resumed round was played to its end";
    expectNoDifference(game, "the resumed game");
}

std::string caseName(const ::testing::TestParamInfo<RedrawCase>& row) { return row.param.what; }

INSTANTIATE_TEST_SUITE_P(Runs, WindowRedraws, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace tolvane::testing
