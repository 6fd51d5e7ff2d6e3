// Draws the local services' presentations over a real table, headless, into
// PNG files for the docs (docs/screens/): the banner at the three design
// sizes, a tip card, a rewarded clip, the review prompt and the leaderboard.
// Frames are drawn at half the design size so the pictures stay small.
// Not a test: `cmake --build . --target services-screens` runs it after a
// change to a presentation (and shrinks the pictures to a palette):
//   services-screens OUTPUT_DIR
#include <cstdio>
#include <functional>
#include <string>

#include "GameHarness.h"
#include "ScreensLanguage.h"
#include "profile/ProfileKeys.h"
#include "services/IAPAdMob.h"
#include "services/OrvoTools.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// Opens the table at frame size w x h, lets it deal, runs show, waits waitSec, saves file.
bool shoot(const screens::ScreensArguments& out, const char* name, int w, int h,
           const std::function<void(GameHarness&)>& show, double waitSec) {
    const std::string file = out.file(name);
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    def.frameWidth = w;
    def.frameHeight = h;
    def.services.clipSec = 15;
    def.services.interstitialCloseSec = 3;
    GameHarness game(def);
    out.speakIn(game.store);
    game.store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
    IAPAdMob::reset();
    if (!game.launch()) return false;
    game.runner.advance(2.5);
    show(game);
    game.runner.advance(waitSec);
    const bool saved = game.runner.screenshot(file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", file.c_str());
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = screens::screensArguments(argc, argv, "services-screens");
    if (!arguments) return 2;
    const screens::ScreensArguments& dir = *arguments;
    auto nothing = [](GameHarness&) {};
    bool ok = true;
    ok &= shoot(dir, "banner.png", 569, 320, nothing, 0);
    ok &= shoot(dir, "banner-1280x640.png", 640, 320, nothing, 0);
    ok &= shoot(dir, "banner-1138x853.png", 512, 384, nothing, 0);
    ok &= shoot(
        dir, "interstitial.png", 569, 320, [](GameHarness&) { OrvoTools::showInterstitial(); }, 1.2);
    ok &= shoot(
        dir, "rewarded-clip.png", 569, 320, [](GameHarness&) { OrvoTools::showVideo("FiveVideo"); }, 6.2);
    ok &= shoot(
        dir, "review-prompt.png", 569, 320, [](GameHarness&) { OrvoTools::rateWithTip(); }, 0.2);
    ok &= shoot(
        dir, "leaderboard.png", 569, 320,
        [](GameHarness& game) {
            const int balances[] = {1450, 3200, 880, 2675, 5120, 1990, 760, 4300, 2210, 3650, 640};
            for (int balance : balances) {
                OrvoTools::updateGC("lab1", balance);
                game.runner.jumpClock(26 * 3600);
            }
            OrvoTools::showGameCenter();
        },
        0.2);
    return ok ? 0 : 1;
}
