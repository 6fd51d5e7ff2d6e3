// table-idle-cpu: the CPU time per wall second of the real game's window at
// the table while the player thinks over a hand, with the window's idle
// pacing against the same table drawn at the full frame rate on the same
// renderer, and their ratio (goal: at most a quarter). The process's CPU
// time counts all its threads, a software GL's among them (not the X
// server's). Each window size asked for (--size, default 1138x640 and
// 3840x2160) is measured in turn.
//
// Each measurement launches the game as the program does (the application
// object, the local outside services, a profile in memory whose daily reward
// was already taken today, so no wheel holds the round) straight into the
// table, waits for the human's first turn and for the deal's animations to
// come to rest, lets the window's quiet delay pass (kQuietAfterSec) and
// measures from there for the asked time, within the 20 s turn clock: what
// runs then is the sway, the pulses, the ticking clock, the banner. Audio is
// the silent recording player: the figure is the window's, not the mixer's.
// Besides the window as it runs and at the full rate, a third run keeps the
// idle rate throughout (no quiet rate), as the window drew before it had one.
// A second set of runs leaves the outside services out (no banner), which
// shows what the table itself asks of the window. The last line of each is
// the goal: the idle table's share of one core.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "ChildProcess.h"
#include "app/TolvaneApp.h"
#include "audio/RecordedAudio.h"
#include "audio/SharedAudio.h"
#include "base/Clock.h"
#include "base/KeyValueStore.h"
#include "base/NumberParse.h"
#include "plugins/LocalServices.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "scene/Director.h"
#include "sdl/SdlApp.h"
#include "sdl/SdlRenderDevice.h"
#include "store/SharedStore.h"
#include "support/PacedFigures.h"
#include "table/GameMain.h"

using namespace tolvane::game;

using namespace tolvane;

namespace {

double processCpuSec() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Figures {
    bool measured = false;
    double cpuSecPerWallSec = 0;
    double drawsPerSec = 0;
    double damagedShare = 0;  // of the window's pixels, on average per draw that presented
};

// From the table's rest to the start of the measurement: past the window's quiet delay, so what is
// measured is the table left to itself.
constexpr double kQuietSettleSec = kQuietAfterSec + 0.5;

struct WindowSize {
    int width = 1138, height = 640;
};

// The window's draws per second while only idle loops run, and once quiet; 0 is every frame.
struct Pacing {
    double idleDrawsPerSecond = kIdleDrawsPerSecond;
    double quietDrawsPerSecond = kQuietDrawsPerSecond;
};

Figures measureTable(Pacing pacing, double wallSec, bool withServices, WindowSize size) {
    SdlAppDef windowDef;
    windowDef.idleDrawsPerSecond = pacing.idleDrawsPerSecond;
    windowDef.quietDrawsPerSecond = pacing.quietDrawsPerSecond;
    windowDef.window.width = size.width;
    windowDef.window.height = size.height;
    SdlApp window(windowDef);
    Figures figures;
    if (!window.isReady()) return figures;

    MemoryStore profile;
    profile.setDouble(keys::loginStamp, static_cast<double>(clock::nowSeconds()));
    profile.setBool(keys::loginReceived, true);
    RecordedAudio audio;
    installSharedStore(&profile);
    installSharedAudio(&audio);
    if (withServices) installLocalServices(LocalServicesDef{});
    UserData1::reset();

    bool thinking = false;
    GameMain::setHumanTurnObserver([&](GameMain&) { thinking = true; });
    using Wall = std::chrono::steady_clock;
    Wall::time_point wallStart;
    double cpuStart = 0;
    uint64_t drawsStart = 0;
    bool started = false;
    std::optional<Wall::time_point> restAt;
    double damagedPixels = 0;
    uint64_t lastPresented = 0;
    window.setAfterFrame([&](uint64_t) {
        // The pixels each presented frame repainted (the last damage is that of the frame just drawn).
        if (started && window.device().framesPresented() != lastPresented) {
            for (const FramePixelRect& r : window.device().lastDamage())
                damagedPixels += static_cast<double>(r.w) * r.h;
        }
        lastPresented = window.device().framesPresented();
        // Thinking starts once the deal's fan, the gestures and the bottom cards have come to rest.
        if (!thinking || (!restAt && !Director::shared().actionManager().runsOnlyIdleLoops())) return;
        if (!restAt) restAt = Wall::now();
        // The window slows to its quiet rate once the table has been at rest for a while.
        if (!started && std::chrono::duration<double>(Wall::now() - *restAt).count() < kQuietSettleSec) return;
        if (!started) {
            started = true;
            wallStart = Wall::now();
            cpuStart = processCpuSec();
            drawsStart = window.device().framesPresented();
            return;
        }
        const double wall = std::chrono::duration<double>(Wall::now() - wallStart).count();
        if (wall < wallSec) return;
        figures.cpuSecPerWallSec = (processCpuSec() - cpuStart) / wall;
        figures.drawsPerSec = static_cast<double>(window.device().framesPresented() - drawsStart) / wall;
        const double draws = static_cast<double>(window.device().framesPresented() - drawsStart);
        figures.damagedShare = draws > 0 ? damagedPixels / draws / (static_cast<double>(size.width) * size.height) : 0;
        figures.measured = true;
        window.quit();
    });
    TolvaneAppDef appDef;
    appDef.contentRoot = TOLVANE_BUILT_ASSETS;
    appDef.seed = 1;
    appDef.firstScene = TolvaneAppDef::FirstScene::Table;
    {
        TolvaneApp app(appDef);
        if (window.run(app) != 0) figures.measured = false;
    }
    GameMain::setHumanTurnObserver(nullptr);
    Director::shared().reset();
    if (withServices) removeLocalServices();
    UserData1::reset();
    installSharedAudio(nullptr);
    installSharedStore(nullptr);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    double wallSec = 8;
    bool insideXvfb = false;
    std::vector<WindowSize> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            const auto seconds = parseDecimalNumber(argv[++i], 1, 12);
            if (!seconds) {
                std::fprintf(stderr, "table-idle-cpu: --seconds wants 1 to 12 (the turn clock gives 20), not '%s'\n",
                             argv[i]);
                return 2;
            }
            wallSec = *seconds;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            WindowSize size;
            if (std::sscanf(argv[++i], "%dx%d", &size.width, &size.height) != 2 || size.width < 64 ||
                size.height < 64 || size.width > 7680 || size.height > 4320) {
                std::fprintf(stderr, "table-idle-cpu: --size wants WIDTHxHEIGHT up to 7680x4320, not '%s'\n", argv[i]);
                return 2;
            }
            sizes.push_back(size);
        } else if (std::strcmp(argv[i], "--inside-xvfb") == 0) {
            insideXvfb = true;
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--size WxH]...\n", argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {WindowSize{1138, 640}, WindowSize{3840, 2160}};
    const std::string where = bench::chooseDisplay(argc, argv, insideXvfb, "3840x2160x24");
    std::printf("table-idle-cpu on %s, the real table while the player thinks, %.1f s each,\n", where.c_str(), wallSec);
    std::printf("process CPU time per wall second (all the process's threads)\n");
    for (const WindowSize size : sizes) {
        for (const bool withServices : {true, false}) {
            const Figures paced = measureTable(Pacing{}, wallSec, withServices, size);
            const Figures unquiet = measureTable(Pacing{kIdleDrawsPerSecond, 0}, wallSec, withServices, size);
            const Figures full = measureTable(Pacing{0, 0}, wallSec, withServices, size);
            if (!paced.measured || !unquiet.measured || !full.measured) {
                std::fprintf(stderr, "table-idle-cpu: the table could not be measured on %s\n", where.c_str());
                return 1;
            }
            std::printf("%d x %d, %s\n", size.width, size.height,
                        withServices ? "as the program runs (local outside services, banner shown)"
                                     : "the table alone (no outside services installed)");
            bench::printPacedAgainstFull(paced.cpuSecPerWallSec, paced.drawsPerSec, full.cpuSecPerWallSec,
                                         full.drawsPerSec);
            std::printf("  repainted per draw, paced / full rate       %5.1f %% / %5.1f %% of the window\n",
                        100 * paced.damagedShare, 100 * full.damagedShare);
            std::printf("  never quiet (%.0f draws/s throughout)        %6.4f s/s   %5.1f draws/s\n",
                        kIdleDrawsPerSecond, unquiet.cpuSecPerWallSec, unquiet.drawsPerSec);
            // The idle table's own goal: a share of one core, smaller at the small window.
            const double goal = size.width * size.height > 1138 * 640 ? 0.02 : 0.005;
            std::printf("  idle, share of a core               %6.2f %%   (goal: at most %.1f %%)\n",
                        100 * paced.cpuSecPerWallSec, 100 * goal);
        }
    }
    return 0;
}
