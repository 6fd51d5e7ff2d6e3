// What the window shows is what a whole redraw would show. The real game is
// played through its own buttons while every frame that redraws in part (and
// every frame that redraws nothing) is drawn again whole on the same renderer
// and compared pixel for pixel (RedrawCheck). The frame is a window's, on the
// software renderer of SDL's dummy video driver, in every run but one, which
// draws offscreen through the device's own raster. A run goes through the
// start screen and its star, the daily wheel, a round with a bomb and a rocket
// (seed 35), raised cards, the settings and the shop opening and closing, the
// free-coin clip and a resize across picture sets; the game is closed in the
// middle of the round and started again at another size on the same profile,
// which resumes the round and plays it out (the bomb, the rocket, the result
// dialog and its coins).
#include <gtest/gtest.h>

#include <ostream>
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

// Frames small enough that each comparison stays cheap, on both sides of the picture sets' boundary: from
// 0.5 to 0.94 pixels per design unit the 1x set is drawn, at 1.05 the 2x set.
const RedrawCase kCases[] = {
    {"window_1x_resized_to_2x_resumed_letterboxed", true, {854, 480}, {1200, 675}, {800, 600}},
    {"window_2x_resized_tall_resumed_wide", true, {1200, 675}, {700, 700}, {1400, 600}},
    {"offscreen_1x_resumed_letterboxed", false, {569, 320}, {}, {480, 360}},
};

void PrintTo(const RedrawCase& c, std::ostream* out) { *out << c.what; }

constexpr long kBombAndRocketSeed = 35;
// A rewarded clip plays this long, so its turning card backs are drawn.
constexpr double kClipSec = 1.5;
// A panel stays open this long: its pop-in has ended.
constexpr double kPanelOpenSec = 0.8;
// The first game is closed once the landlord has played this often, before seed 35's bomb and rocket,
// which the resumed game plays before the round's end and its result.
constexpr int kLandlordPlaysBeforeClosing = 3;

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

// The first game's script beyond what the autoplay does: once the landlord has played, the settings and
// then the shop open, stay a moment and close, the free-coin clip plays, and the frame is resized; the game
// is closed a few plays later, in the middle of the round.
class FirstGameScript {
public:
    FirstGameScript(GameHarness& game, FrameSize resized) : game_(game), resized_(resized) {}

    // Acts between frames; false once the game should close.
    bool poll(GameMain* table) {
        if (!table) return true;
        const game::Round& round = table->round();
        const double now = game_.runner.elapsedSec();
        switch (step_) {
            case Step::WaitForPlay:
                if (RoundJournal::round() == 1 && round.phase() == Phase::Playing && round.landlordPlays() > 0)
                    step_ = Step::OpenSettings;
                break;
            case Step::OpenSettings: open(barButton(*table, kSettingsButton), Step::CloseSettings, now); break;
            case Step::CloseSettings:
                closeAfterAWhile(shownScreen<GameSettings1>() != nullptr, Step::OpenShop, now);
                break;
            case Step::OpenShop:
                if (shownScreen<GameSettings1>() == nullptr) open(barButton(*table, kShopButton), Step::CloseShop, now);
                break;
            case Step::CloseShop: closeAfterAWhile(shownScreen<GameShop>() != nullptr, Step::FreeCoins, now); break;
            case Step::FreeCoins:
                if (shownScreen<GameShop>() == nullptr && !table->isPaused())
                    open(table->freeCoinButton(), Step::Resize, now);
                break;
            case Step::Resize:
                if (currentPresentation().kind == Presentation::Kind::None && !table->isPaused()) {
                    if (resized_.width > 0) game_.runner.resizeFrame(resized_.width, resized_.height);
                    step_ = Step::PlayOn;
                }
                break;
            case Step::PlayOn: return round.landlordPlays() < kLandlordPlaysBeforeClosing;
        }
        return true;
    }
    bool reachedTheEnd() const { return step_ == Step::PlayOn; }

private:
    enum class Step { WaitForPlay, OpenSettings, CloseSettings, OpenShop, CloseShop, FreeCoins, Resize, PlayOn };

    void open(Button* button, Step next, double now) {
        if (!game_.tap(button)) return;
        step_ = next;
        openedAtSec_ = now;
    }
    void closeAfterAWhile(bool shown, Step next, double now) {
        if (!shown || now - openedAtSec_ < kPanelOpenSec) return;
        game_.runner.pressKey(KeyCode::Back);
        step_ = next;
    }

    GameHarness& game_;
    FrameSize resized_;
    Step step_ = Step::WaitForPlay;
    double openedAtSec_ = 0;
};

void expectNoDifference(GameHarness& game, const char* which) {
    const RedrawCheck& check = game.runner.device().redrawCheck();
    EXPECT_GT(check.framesCompared, 300u) << which << ": " << check.describe();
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
    EXPECT_TRUE(autoplay.isFinished()) << "the resumed round was played to its end and its result";
    expectNoDifference(game, "the resumed game");
}

std::string caseName(const ::testing::TestParamInfo<RedrawCase>& row) { return row.param.what; }

INSTANTIATE_TEST_SUITE_P(Runs, WindowRedraws, ::testing::ValuesIn(kCases), caseName);

}  // namespace
}  // namespace tolvane::testing
