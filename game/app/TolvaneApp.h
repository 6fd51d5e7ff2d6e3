#pragma once
// The application object: the platform calls it when launching has finished,
// when the window goes to the background and when it comes back, when the
// window has settled at a new shape and when it has come to rest somewhere
// else. Launch does, in this order: the design resolution from the frame size
// (640 high on frames wider than 1.77:1, 1138 wide on the others), the one
// seeding of the random generator, the outside services, the launch check of
// the profile (ProfileCheck.h: nothing reads the profile before it) and of its
// saved round (SavedRoundCheck.h), the coin balance (the starting balance set,
// the journal's start line), the 1/60 s frame interval, the content search
// folders, the preloaded
// music, the stored volumes and the first scene.
//
// Any window shape: the design size follows the window. When the window has
// settled at a new shape the same rule gives the design size again, and the
// director lays the running screens out for it (Director.h), so a window
// resized, maximised or made fullscreen shows what one opened at that shape
// shows; the felt and the bars cover it, with no band of black. Where the
// window came to rest is remembered in the profile (RememberedWindow.h).
//
// The host decides what cannot be known here: where the content is, the seed
// (--seed, or the time in milliseconds) and, for tests, whether to skip the
// start screen. It installs the backend, the shared audio player and the
// shared profile store before it launches.
#include <optional>
#include <string>

#include "JournalRead.h"
#include "Language.h"
#include "app/Application.h"

namespace tolvane::game {

struct TolvaneAppDef {
    // The content tree ("assets" in the build or share/tolvane/assets installed); empty keeps
    // whatever root the file lookup already has.
    std::string contentRoot;
    // The one srand48 seed of the run.
    long seed = 0;
    enum class FirstScene { Start, Table };
    // The start screen, as a player sees it; the table directly, for tests and benchmarks.
    FirstScene firstScene = FirstScene::Start;
    // The balance the run starts with (--coins), stored through the coin holder after the launch check;
    // ignored when a round in progress resumes. Nothing: the profile's balance.
    std::optional<int> startCoins = std::nullopt;
    // A round to replay first (--replay): the first scene is its replay, and leaving it goes to the start
    // screen. A round in progress in the profile waits for the next run.
    std::optional<JournalRound> replay = std::nullopt;
    // The language of the run (--lang), not stored. Nothing: the profile's language.
    std::optional<Language> language = std::nullopt;
};

class TolvaneApp : public tolvane::Application {
public:
    explicit TolvaneApp(TolvaneAppDef def = {});

    // Runs the launch sequence; false when the first scene could not be built.
    bool launchFinished() override;
    // Stops the frame loop (drawing and callbacks); music and effects play on.
    void enteredBackground() override;
    // Restarts the frame loop, then resumes or pauses the music by the stored voice setting.
    void willEnterForeground() override;
    // The design resolution for the window's new shape, by the launch's rule.
    void windowResized(tolvane::Size framePixels) override;
    // Remembers where the window is in the profile.
    void windowGeometrySettled(const tolvane::WindowGeometry& geometry) override;

    const TolvaneAppDef& def() const { return def_; }

private:
    // The scene changes the screens ask for (the start screen's start, the result dialog's back, a replay
    // opened from the records).
    static void installNavigation();
    TolvaneAppDef def_;
};

}  // namespace tolvane::game
