// window-frames: the real game's window frames at a size (3840 x 2160 unless
// --size says otherwise) in an X server of its own, against a plain SDL2 window
// of the same size that clears and presents each frame at 60 Hz on the
// renderer SDL gives a plain program (an accelerated one when there is any:
// under Xvfb the GL renderer on Mesa's CPU rasteriser). The same plain window
// on SDL's software renderer, which the game itself draws with on a display
// without direct rendering, is printed beside it.
//
// The game runs in this process's children as the program does (the
// application object, the local outside services, a profile in memory): the
// autoplay presses start, plays the daily wheel and the bidding, and steps
// aside at the human's first turn in play. Measured then:
//   - card moves: the deal, from its first card until every card is at rest;
//   - the table's own bomb and rocket (GameMain::cardAnim), three of each,
//     alternating, with half a second of the table at rest before each.
// For each: process CPU time per presented frame (every thread: the picture
// worker's decoding counts), its ratio to the plain window's, the median,
// 95th and 99th percentile and worst interval between presents, and the
// frames an animation showed late because their pixels were not in yet.
// Goals: a bomb and a rocket within 3 times the plain window's CPU per frame,
// a median interval of 16.7 ms and a 99th percentile under 33 ms; card moves
// within 2 times.
//
// --core N pins the two programs (not the X server) to core N, as taskset does.
// --renderer opengl measures both programs on SDL's GL renderer instead of the
// software one the game picks on a display without direct rendering (under
// Xvfb that GL rasterises on the CPU; its threads count too).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "actions/Animate.h"
#include "audio/RecordedAudio.h"
#include "autoplay/Autoplay.h"
#include "base/Log.h"
#include "sdl/SdlApp.h"
#include "sdl/SdlRenderDevice.h"
#include "support/LiveTable.h"
#include "ui/ShownScreens.h"
// Last: Xlib defines macros (Bool, Status) that the game's headers use as names.
#include "XWindows.h"

using namespace tolvane;
using namespace tolvane::bench;
using namespace tolvane::game;

namespace {

struct WindowSize {
    int width = 3840, height = 2160;
};

double processCpuSec() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double wallSec() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// The presents of one kind of stretch: their CPU time and the intervals between them.
struct Stretches {
    double cpuSec = 0;
    int frames = 0;
    uint64_t lateFrames = 0;
    std::vector<double> intervalsMs;

    double cpuMsPerFrame() const { return frames > 0 ? 1000 * cpuSec / frames : 0; }
    // The value below which the share p of the intervals lie.
    double percentile(double p) const {
        if (intervalsMs.empty()) return 0;
        std::vector<double> sorted = intervalsMs;
        std::sort(sorted.begin(), sorted.end());
        const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(at, sorted.size() - 1)];
    }
};

// Follows the presents of one stretch at a time.
class StretchClock {
public:
    void begin(const SdlRenderDevice& device) {
        cpuStart_ = processCpuSec();
        presentsStart_ = device.framesPresented();
        lastPresentSec_ = -1;
        lateStart_ = Animate::framesShownLate();
    }
    // After each frame: notes the interval when the frame was presented.
    void frame(const SdlRenderDevice& device, Stretches& into) {
        if (device.framesPresented() == presentsSeen_) return;
        presentsSeen_ = device.framesPresented();
        const double now = wallSec();
        if (lastPresentSec_ >= 0) into.intervalsMs.push_back(1000 * (now - lastPresentSec_));
        lastPresentSec_ = now;
    }
    void end(const SdlRenderDevice& device, Stretches& into) const {
        into.cpuSec += processCpuSec() - cpuStart_;
        into.frames += static_cast<int>(device.framesPresented() - presentsStart_);
        into.lateFrames += Animate::framesShownLate() - lateStart_;
    }

private:
    double cpuStart_ = 0;
    uint64_t presentsStart_ = 0, presentsSeen_ = 0;
    uint64_t lateStart_ = 0;
    double lastPresentSec_ = -1;
};

constexpr int kRepeats = 3;
constexpr double kRestSec = 0.5;
constexpr double kBombSec = 1.9;
constexpr double kRocketSec = 2.5;

// Drives the table through the deal to the human's turn, then rests, bombs, rests and fires rockets.
class TableFrames {
public:
    TableFrames() {
        AutoplayDef def;
        def.rounds = 1'000'000;
        autoplay_ = std::make_unique<Autoplay>(def);
    }

    // Called after each frame; false once every stretch is measured.
    bool afterFrame(const SdlRenderDevice& device) {
        GameMain* table = shownScreen<GameMain>();
        if (phase_ != Phase::Reaching && phase_ != Phase::Dealing) clock_.frame(device, current());
        switch (phase_) {
            case Phase::Reaching:
                autoplay_->poll();
                // The round's model deals at once; the table then flies the cards out while bidding begins.
                if (table && table->isRunning() && !Director::shared().isInTransition() &&
                    table->gameState() == GameMain::STATE_BIDDING) {
                    phase_ = Phase::Dealing;
                    clock_.begin(device);
                }
                return true;
            case Phase::Dealing:
                if (!dealt_) clock_.frame(device, deal_);
                autoplay_->poll();
                if (!dealt_ && Director::shared().actionManager().runsOnlyIdleLoops()) {
                    clock_.end(device, deal_);
                    dealt_ = true;
                }
                if (isHumansTurnInPlay(table)) {
                    autoplay_.reset();  // the human's clock is 20 s: time enough, with nobody playing
                    begin(Phase::Resting, device);
                }
                return true;
            default: break;
        }
        const double elapsed = wallSec() - startSec_;
        switch (phase_) {
            case Phase::Resting:
                if (elapsed < kRestSec) return true;
                clock_.end(device, rest_);
                if (table) table->cardAnim(nextIsRocket_ ? TYPE_ROCKET : TYPE_BOMB);
                begin(nextIsRocket_ ? Phase::Rocket : Phase::Bomb, device);
                return true;
            case Phase::Bomb:
            case Phase::Rocket: {
                if (elapsed < (phase_ == Phase::Rocket ? kRocketSec : kBombSec)) return true;
                clock_.end(device, current());
                if (phase_ == Phase::Rocket) ++rockets_;
                nextIsRocket_ = !nextIsRocket_;
                if (rockets_ == kRepeats) return false;
                begin(Phase::Resting, device);
                return true;
            }
            default: return true;
        }
    }

    bool isComplete() const { return rockets_ == kRepeats; }
    const Stretches& deal() const { return deal_; }
    const Stretches& rest() const { return rest_; }
    const Stretches& bomb() const { return bomb_; }
    const Stretches& rocket() const { return rocket_; }

private:
    enum class Phase { Reaching, Dealing, Resting, Bomb, Rocket };
    void begin(Phase phase, const SdlRenderDevice& device) {
        phase_ = phase;
        startSec_ = wallSec();
        clock_.begin(device);
    }
    Stretches& current() {
        switch (phase_) {
            case Phase::Bomb: return bomb_;
            case Phase::Rocket: return rocket_;
            default: return rest_;
        }
    }

    std::unique_ptr<Autoplay> autoplay_;
    Phase phase_ = Phase::Reaching;
    StretchClock clock_;
    double startSec_ = 0;
    bool dealt_ = false;
    bool nextIsRocket_ = false;
    int rockets_ = 0;
    Stretches deal_, rest_, bomb_, rocket_;
};

void quietLog(std::string_view, void*) {}

// One line of a child's figures, read back by the parent: NAME CPU_MS FRAMES LATE MEDIAN P95 P99 WORST.
void report(const char* name, const Stretches& s) {
    std::printf("%s %.4f %d %llu %.3f %.3f %.3f %.3f\n", name, s.cpuMsPerFrame(), s.frames,
                static_cast<unsigned long long>(s.lateFrames), s.percentile(0.5), s.percentile(0.95),
                s.percentile(0.99),
                s.intervalsMs.empty() ? 0 : *std::max_element(s.intervalsMs.begin(), s.intervalsMs.end()));
}

// The plain window's renderer: SDL's first choice for a plain program, or its software one on the window's
// frame buffer, as the game takes it on a display without direct rendering.
SDL_Renderer* plainRenderer(SDL_Window* window, bool software) {
    if (!software) return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The plain window: clears and presents at 60 Hz for four seconds after a second's warm-up.
int measurePlain(WindowSize size, bool software) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, 0);
    SDL_Renderer* renderer = window ? plainRenderer(window, software) : nullptr;
    if (renderer == nullptr) return 1;
    Stretches frames;
    double cpuStart = 0, last = -1;
    constexpr int kWarmUp = 60, kMeasured = 240;
    const double interval = 1.0 / 60;
    double due = wallSec();
    for (int frame = 0; frame < kWarmUp + kMeasured; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 20, 110, 70, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const double now = wallSec();
        if (frame == kWarmUp) cpuStart = processCpuSec();
        if (frame > kWarmUp) frames.intervalsMs.push_back(1000 * (now - last));
        last = now;
        due += interval;
        if (due > now) SDL_Delay(static_cast<Uint32>(1000 * (due - now)));
    }
    frames.cpuSec = processCpuSec() - cpuStart;
    frames.frames = kMeasured;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer %s\n", info.name);
    report("plain", frames);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int measureGame(WindowSize size) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the loop's own pacing, as on a display without vsync
    SdlAppDef def;
    def.window.width = size.width;
    def.window.height = size.height;
    SdlApp window(def);
    if (!window.isReady()) return 1;
    RecordedAudio audio;
    LiveTableSetup setup(audio);
    TolvaneApp app(LiveTableSetup::app(TOLVANE_BUILT_ASSETS));
    TableFrames table;
    window.setAfterFrame([&](uint64_t) {
        if (!table.afterFrame(window.device())) window.quit();
    });
    window.run(app);
    if (!table.isComplete()) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.device().renderer(), &info);
    std::printf("renderer %s\n", info.name);
    report("deal", table.deal());
    report("rest", table.rest());
    report("bomb", table.bomb());
    report("rocket", table.rocket());
    return 0;
}

struct Figures {
    std::string name;
    double cpuMs = 0, median = 0, p95 = 0, p99 = 0, worst = 0;
    int frames = 0;
    unsigned long long late = 0;
};

// Runs this program again with arguments and reads its figures; empty when it failed.
std::vector<Figures> runChild(const std::string& pinning, const char* self, const std::vector<std::string>& arguments,
                              std::string& renderer) {
    std::string command = pinning + "'" + self + "'";
    for (const std::string& argument : arguments) command += " " + argument;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return {};
    std::vector<Figures> figures;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        char name[64] = {};
        Figures f;
        if (std::sscanf(line, "renderer %63s", name) == 1) {
            renderer = name;
        } else if (std::sscanf(line, "%63s %lf %d %llu %lf %lf %lf %lf", name, &f.cpuMs, &f.frames, &f.late, &f.median,
                               &f.p95, &f.p99, &f.worst) == 8) {
            f.name = name;
            figures.push_back(f);
        }
    }
    return pclose(out) == 0 ? figures : std::vector<Figures>{};
}

void printFigures(const Figures& f, double plainCpuMs, double goal) {
    std::printf("  %-22s %7.2f ms CPU/frame  %5.2fx", f.name.c_str(), f.cpuMs, f.cpuMs / plainCpuMs);
    if (goal > 0) std::printf(" (goal %.0fx)", goal);
    std::printf("  intervals: median %5.1f  p95 %5.1f  p99 %5.1f  worst %6.1f ms  %4d frames, %llu late\n", f.median,
                f.p95, f.p99, f.worst, f.frames, f.late);
}

}  // namespace

int main(int argc, char** argv) {
    setLogSink(&quietLog, nullptr);
    WindowSize size;
    std::string measure, renderer, pinning;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &size.width, &size.height) != 2 || size.width < 320 ||
                size.height < 240 || size.width > 7680 || size.height > 4320) {
                std::fprintf(stderr, "window-frames: --size wants WIDTHxHEIGHT up to 7680x4320, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) {
            renderer = argv[++i];
        } else if (std::strcmp(argv[i], "--core") == 0 && i + 1 < argc) {
            const int core = std::atoi(argv[++i]);
            pinning = "taskset -c " + std::to_string(core) + " ";
        } else if (std::strcmp(argv[i], "--measure") == 0 && i + 1 < argc) {
            measure = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--size WxH] [--core N] [--renderer opengl]\n", argv[0]);
            return 2;
        }
    }
    if (measure == "plain") return measurePlain(size, false);
    if (measure == "plain-software") return measurePlain(size, true);
    if (measure == "game") return measureGame(size);

    OwnXServer server(size.width, size.height);
    if (!runProgramsOn(server, "window-frames")) return 1;
    if (!renderer.empty()) setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
    const std::string sizeArgument = std::to_string(size.width) + "x" + std::to_string(size.height);
    std::string plainRendererName, softwareName, gameRendererName;
    const auto plain = runChild(pinning, argv[0], {"--measure", "plain", "--size", sizeArgument}, plainRendererName);
    auto software = runChild(pinning, argv[0], {"--measure", "plain-software", "--size", sizeArgument}, softwareName);
    const auto game = runChild(pinning, argv[0], {"--measure", "game", "--size", sizeArgument}, gameRendererName);
    if (plain.size() != 1 || software.size() != 1 || game.size() != 4) {
        std::fprintf(stderr, "window-frames: a run failed (plain %zu figures, game %zu)\n", plain.size(), game.size());
        return 1;
    }
    std::printf(
        "window-frames at %d x %d on Xvfb %s: the game on \"%s\", the plain window on \"%s\"; ratios to the\n"
        "plain window's CPU per frame\n",
        size.width, size.height, server.display().c_str(), gameRendererName.c_str(), plainRendererName.c_str());
    const double plainMs = plain[0].cpuMs;
    printFigures(plain[0], plainMs, 0);
    software[0].name = "plain, software";
    printFigures(software[0], plainMs, 0);
    const double goals[] = {2, 0, 3, 3};
    const char* names[] = {"card moves (the deal)", "the table at rest", "a bomb", "a rocket"};
    for (std::size_t i = 0; i < game.size(); ++i) {
        Figures f = game[i];
        f.name = names[i];
        printFigures(f, plainMs, goals[i]);
    }
    std::printf("  goals for a bomb and a rocket: median interval 16.7 ms, p99 under 33 ms\n");
    return 0;
}
