// bomb-frame: the CPU time of a frame at a live table, while the human
// thinks over a hand and while a bomb's animation runs over it (the table's
// own GameMain::cardAnim(TYPE_BOMB): the jump, the fuse, the explosion and
// the caption, about 1.9 s). The autoplay plays the start screen, the daily
// wheel and the bidding; at the human's first turn in play it steps aside, and
// the table is measured for a second as it stands, then through a bomb, four
// times over, on the software renderer offscreen (every frame drawn). Figures
// are process CPU time per drawn frame, medians of the four. The window's
// frames, a bomb and a rocket at any size against a plain SDL2 window, are
// bench/game's window-frames.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "audio/RecordedAudio.h"
#include "autoplay/Autoplay.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "headless/HeadlessRunner.h"
#include "scene/Director.h"
#include "sdl/SdlRenderDevice.h"
#include "support/LiveTable.h"
#include "table/GameMain.h"
#include "ui/ShownScreens.h"

using namespace tolvane::game;

namespace {

using namespace tolvane;
using namespace tolvane::bench;

constexpr int kRepeats = 4;
constexpr double kThinkingSec = 1.0;
constexpr double kBombSec = 1.9;

double nowSec() {
    const WallTime t = clock::now();
    return static_cast<double>(t.seconds) + 1e-6 * static_cast<double>(t.microseconds);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Drives the table to the human's turn, then alternates thinking and a bomb; told of every presented frame.
class BombMeasure {
public:
    BombMeasure() {
        AutoplayDef def;
        def.rounds = 1'000'000;
        autoplay_ = std::make_unique<Autoplay>(def);
    }

    // Called after each presented frame; false once every measurement is taken.
    bool afterFrame() {
        ++frames_;
        GameMain* table = shownScreen<GameMain>();
        switch (phase_) {
            case Phase::Reaching:
                autoplay_->poll();
                if (isHumansTurnInPlay(table)) {
                    autoplay_.reset();  // the human's clock is 20 s: time enough, with nobody playing
                    begin(Phase::Thinking);
                }
                return true;
            case Phase::Thinking:
                if (nowSec() - startSec_ < kThinkingSec) return true;
                thinking_.push_back(end());
                if (table) table->cardAnim(TYPE_BOMB);
                begin(Phase::Bomb);
                return true;
            case Phase::Bomb:
                if (nowSec() - startSec_ < kBombSec) return true;
                bomb_.push_back(end());
                if (static_cast<int>(bomb_.size()) == kRepeats) return false;
                begin(Phase::Thinking);
                return true;
        }
        return false;
    }

    void print(const char* where, SDL_Renderer* renderer) const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        std::printf("bomb-frame on %s (renderer \"%s\", %d x %d), CPU time per presented frame, median of %d\n", where,
                    info.name, w, h, kRepeats);
        std::printf("  the table while the human thinks   %7.3f ms/frame   %5.1f frames/s\n", median(msOf(thinking_)),
                    median(rateOf(thinking_)));
        std::printf("  the table during a bomb animation  %7.3f ms/frame   %5.1f frames/s\n", median(msOf(bomb_)),
                    median(rateOf(bomb_)));
    }

    bool isComplete() const { return static_cast<int>(bomb_.size()) == kRepeats; }

private:
    enum class Phase { Reaching, Thinking, Bomb };
    struct Stretch {
        double cpuMs;
        double sec;
        int frames;
    };

    void begin(Phase phase) {
        phase_ = phase;
        startSec_ = nowSec();
        startCpu_ = std::clock();
        frames_ = 0;
    }
    Stretch end() const {
        return {1000.0 * static_cast<double>(std::clock() - startCpu_) / CLOCKS_PER_SEC, nowSec() - startSec_, frames_};
    }
    static std::vector<double> msOf(const std::vector<Stretch>& s) {
        std::vector<double> out;
        for (const Stretch& x : s) out.push_back(x.cpuMs / std::max(1, x.frames));
        return out;
    }
    static std::vector<double> rateOf(const std::vector<Stretch>& s) {
        std::vector<double> out;
        for (const Stretch& x : s) out.push_back(x.frames / x.sec);
        return out;
    }

    std::unique_ptr<Autoplay> autoplay_;
    Phase phase_ = Phase::Reaching;
    double startSec_ = 0;
    std::clock_t startCpu_ = 0;
    int frames_ = 0;
    std::vector<Stretch> thinking_, bomb_;
};

void quietLog(std::string_view, void*) {}

int measureOffscreen() {
    HeadlessDef def;
    def.startSeconds = 1'799'056'800;
    def.drawEveryFrame = true;
    HeadlessRunner runner(def);
    if (!runner.isReady()) return 1;
    LiveTableSetup setup(runner.audio());
    TolvaneApp app(LiveTableSetup::app(TOLVANE_BUILT_ASSETS));
    if (!runner.launch(app)) return 1;
    BombMeasure measure;
    // A day of frames is far more than reaching the table takes.
    for (int frame = 0; frame < 60 * 86'400; ++frame) {
        runner.step();
        if (!measure.afterFrame()) break;
    }
    if (!measure.isComplete()) return 1;
    measure.print("the software renderer, offscreen", runner.device().renderer());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setLogSink(&quietLog, nullptr);
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return 2;
    }
    if (measureOffscreen() != 0) {
        std::fprintf(stderr, "bomb-frame: the offscreen table was not reached\n");
        return 1;
    }
    return 0;
}
