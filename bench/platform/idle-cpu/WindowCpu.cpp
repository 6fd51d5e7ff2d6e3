#include "WindowCpu.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "app/Application.h"
#include "scene/Director.h"
#include "sdl/SdlApp.h"
#include "sdl/SdlRenderDevice.h"

namespace tolvane::bench {
namespace {

double processCpuSec() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class SceneApp final : public Application {
public:
    explicit SceneApp(const SceneFactory& makeScene) : makeScene_(makeScene) {}
    bool launchFinished() override {
        Director::shared().setDesignResolution({1138, 640});
        auto scene = makeScene_();
        if (!scene) return false;
        Director::shared().runWithScene(scene);
        return true;
    }

private:
    const SceneFactory& makeScene_;
};

}  // namespace

WindowCpuFigures measureWindowCpu(const SceneFactory& makeScene, double idleDrawsPerSecond, double wallSec) {
    SdlAppDef def;
    def.title = "idle-cpu";
    def.idleDrawsPerSecond = idleDrawsPerSecond;
    SdlApp window(def);
    WindowCpuFigures figures;
    if (!window.isReady()) return figures;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(window.device().renderer(), &info) == 0) figures.renderer = info.name;
    // Measured from the first frame on: the launch and the first picture are not what idles.
    using Wall = std::chrono::steady_clock;
    Wall::time_point wallStart;
    double cpuStart = 0;
    uint64_t firstDraw = 0;
    window.setAfterFrame([&](uint64_t frames) {
        if (frames == 1) {
            wallStart = Wall::now();
            cpuStart = processCpuSec();
            firstDraw = window.device().framesPresented();
            return;
        }
        const double wall = std::chrono::duration<double>(Wall::now() - wallStart).count();
        if (wall < wallSec) return;
        figures.cpuSecPerWallSec = (processCpuSec() - cpuStart) / wall;
        figures.drawsPerSec = static_cast<double>(window.device().framesPresented() - firstDraw) / wall;
        figures.measured = true;
        window.quit();
    });
    SceneApp app(makeScene);
    if (window.run(app) != 0) figures.measured = false;
    return figures;
}

}  // namespace tolvane::bench
