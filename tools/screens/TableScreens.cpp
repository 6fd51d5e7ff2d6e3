// table-screens: the table as a player sees it, from the real game on the
// headless backend with the autoplay at the human's seat: the deal, bidding
// with the crown flying to the landlord, a trick with a bomb in flight, the
// card counter, a won and a lost result dialog, all at 1138 x 640, a trick
// at 1280 x 640 and at 3440 x 1440, a 1138 x 640 crop of a trick drawn at
// 3840 x 2160 (the hand at full resolution, as a 4K player sees it), and a
// trick with the four-colour deck and with the large-index deck in a small
// window. Fixed seeds and start times make every run draw the same.
//
//   table-screens OUTPUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "GameHarness.h"
#include "ScreensLanguage.h"
#include "autoplay/Autoplay.h"
#include "dialogs/DialogSucceed.h"
#include "profile/ProfileKeys.h"
#include "ui/LayerBase.h"
#include "ui/ShownScreens.h"
#include "ui/TableNodes.h"
#include "widgets/Button.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane::game;

using namespace tolvane;
using namespace tolvane::testing;

namespace {

// The longest a wanted moment is waited for, in virtual seconds.
constexpr double kPatienceSec = 4 * 3600;

class Table {
public:
    Table(const screens::ScreensArguments& out, int width, int height, long seed, int deck = keys::cardDeckClassic)
        : game_(defOf(width, height, seed)) {
        out.speakIn(game_.store);
        // Today's wheel is already spun, so the table deals at once.
        game_.store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
        game_.store.setInt(keys::cardDeck, deck);
        game_.store.setInt(keys::coinCount, 5000);
        AutoplayDef play;
        play.human = AutoplayDef::Human::Buttons;
        play.rounds = 1000;
        autoplay_ = std::make_unique<Autoplay>(play);
        launched_ = game_.launch();
    }

    // Runs the game until moment() answers true; false when it never does.
    bool runUntil(const std::function<bool(GameMain&)>& moment) {
        bool reached = false;
        game_.runner.runWhile(
            [&] {
                autoplay_->poll();
                GameMain* table = game_.table();
                reached = table && moment(*table);
                return !reached;
            },
            kPatienceSec);
        return reached;
    }
    void advance(double seconds) { game_.runner.advance(seconds); }
    // Lets a result dialog come to rest: its review prompt, if any, is answered "later".
    void settleResult() {
        advance(2.1);
        const Presentation shown = currentPresentation();
        if (shown.kind == Presentation::Kind::ReviewPrompt) game_.tap(shown.later);
        advance(2.1);  // the coins have landed
    }
    bool shoot(const std::string& file) {
        const bool saved = launched_ && game_.runner.screenshot(file);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", file.c_str());
        return saved;
    }
    GameHarness& game() { return game_; }

private:
    static GameDef defOf(int width, int height, long seed) {
        GameDef def;
        def.firstScene = TolvaneAppDef::FirstScene::Table;
        def.frameWidth = width;
        def.frameHeight = height;
        def.seed = seed;
        def.services.readiness = AdReadiness::None;  // no interstitials over the pictures
        return def;
    }
    GameHarness game_;
    std::unique_ptr<Autoplay> autoplay_;
    bool launched_ = false;
};

// Keeps the w x h part of the picture at (x, y), counted from its top-left corner, in place of the whole.
bool crop(const std::string& file, int x, int y, int w, int h) {
    SDL_Surface* whole = IMG_Load(file.c_str());
    if (!whole) return false;
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect from{x, y, w, h};
    const bool ok = part && SDL_BlitSurface(whole, &from, part, nullptr) == 0 && IMG_SavePNG(part, file.c_str()) == 0;
    SDL_FreeSurface(part);
    SDL_FreeSurface(whole);
    std::printf("%s %s (cropped)\n", ok ? "wrote" : "FAILED", file.c_str());
    return ok;
}

bool lastPlayIs(const GameMain& table, int type) {
    const Card* trick = table.round().trick();
    return trick && trick->getPokeType() == type;
}

bool resultShows(bool won) {
    DialogSucceed* dialog = shownScreen<DialogSucceed>();
    return dialog && dialog->getChildByName(won ? "GameSuccess" : "GameOver");
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = screens::screensArguments(argc, argv, "table-screens");
    if (!arguments) return 2;
    const screens::ScreensArguments& out = *arguments;
    bool ok = true;
    {
        Table table(out, 1138, 640, 3);
        table.advance(0.9);  // the cards fan out
        ok &= table.shoot(out.file("table-deal.png"));
        ok &= table.runUntil([](GameMain& t) { return t.round().isLandlordDecided(); });
        table.advance(1.1);  // the crown on its way to the landlord
        ok &= table.shoot(out.file("table-landlord.png"));
        ok &= table.runUntil([](GameMain& t) { return lastPlayIs(t, TYPE_BOMB); });
        table.advance(0.45);  // the bomb in the air
        ok &= table.shoot(out.file("table-bomb.png"));
    }
    {
        Table table(out, 1138, 640, 8);
        ok &= table.runUntil([](GameMain& t) { return t.gameState() == GameMain::STATE_PLAYING; });
        // Buy the counter for the day, as the menu's counter button and the offer's buy button do.
        Node* bar = table.game().table()->getChildByName(table_nodes::kBottomBarLayout);
        ok &= table.game().tap(bar ? findByName<Button>(bar, table_nodes::kCounterButton) : nullptr);
        table.advance(1.2);
        Node* offer = table.game().table()->getChildByName(table_nodes::kCounterOffer);
        ok &= table.game().tap(offer ? findByName<Button>(offer, "Button_2") : nullptr);
        table.advance(1.2);
        ok &= LayerBase::pressTopmostCloseButton();  // the purchase's confirmation
        ok &=
            table.runUntil([](GameMain& t) { return t.round().hand(1).size() < 14 && t.round().hand(2).size() < 14; });
        ok &= table.shoot(out.file("table-counter.png"));
        ok &= table.runUntil([](GameMain&) { return resultShows(true); });
        table.settleResult();
        ok &= table.shoot(out.file("result-won.png"));
        ok &= table.runUntil([](GameMain&) { return resultShows(false); });
        table.settleResult();
        ok &= table.shoot(out.file("result-lost.png"));
    }
    {
        Table table(out, 1280, 640, 5);
        ok &= table.runUntil(
            [](GameMain& t) { return t.gameState() == GameMain::STATE_PLAYING && t.round().turnCount() >= 4; });
        table.advance(0.4);
        ok &= table.shoot(out.file("table-1280x640.png"));
    }
    {
        Table table(out, 3440, 1440, 5);
        ok &= table.runUntil(
            [](GameMain& t) { return t.gameState() == GameMain::STATE_PLAYING && t.round().turnCount() >= 4; });
        table.advance(0.4);
        ok &= table.shoot(out.file("table-3440x1440.png"));
    }
    {
        Table table(out, 3840, 2160, 5);
        ok &= table.runUntil(
            [](GameMain& t) { return t.gameState() == GameMain::STATE_PLAYING && t.round().turnCount() >= 4; });
        table.advance(0.4);
        const std::string file = out.file("table-3840x2160-crop.png");
        // The middle of the hand and the trick above it, at the window's own pixels.
        ok &= table.shoot(file) && crop(file, (3840 - 1138) / 2, 2160 - 640 - 120, 1138, 640);
    }
    for (const auto& [deck, width, height, name] :
         {std::tuple{keys::cardDeckFourColour, 1138, 640, "table-four-colour.png"},
          std::tuple{keys::cardDeckLargeIndex, 800, 450, "table-large-index-800x450.png"}}) {
        Table table(out, width, height, 5, deck);
        ok &= table.runUntil(
            [](GameMain& t) { return t.gameState() == GameMain::STATE_PLAYING && t.round().turnCount() >= 4; });
        table.advance(0.4);
        ok &= table.shoot(out.file(name));
    }
    return ok ? 0 : 1;
}
