#pragma once
// Runs a scene in the SDL window for a while and measures the process's CPU
// time per wall second. The scene comes from a factory, so the same
// measurement can be pointed at any scene (the real table included).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "scene/Scene.h"

namespace tolvane::bench {

using SceneFactory = std::function<std::shared_ptr<Scene>()>;

struct WindowCpuFigures {
    bool measured = false;  // false when the window could not be opened
    double cpuSecPerWallSec = 0;
    double drawsPerSec = 0;
    std::string renderer;  // SDL's name of the renderer drawn with
};

// Shows makeScene() in a window for wallSec, drawing idle stretches at idleDrawsPerSecond (0: every frame).
WindowCpuFigures measureWindowCpu(const SceneFactory& makeScene, double idleDrawsPerSecond, double wallSec);

}  // namespace tolvane::bench
