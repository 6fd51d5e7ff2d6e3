#pragma once
// A running scene on the recording render device at the 1138 x 640 design
// size, stepped frame by frame at 1/60 s: what the scene-graph, widget and
// service tests draw into. The director is reset when it goes. Test fixtures
// derive from it next to ::testing::Test.
#include <cmath>
#include <memory>

#include "render/RecordingRenderDevice.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace tolvane::testing {

class RecordingScene {
public:
    RecordingScene() {
        Director& director = Director::shared();
        director.reset();
        director.setAnimationInterval(1.0 / 60.0);
        director.setFrameSize({1138, 640});
        director.setDesignResolution({1138, 640});
        director.setRenderDevice(&device);
        scene = Scene::create();
        director.runWithScene(scene);
    }
    ~RecordingScene() {
        Director::shared().reset();
        Director::shared().setRenderDevice(nullptr);
    }
    RecordingScene(const RecordingScene&) = delete;
    RecordingScene& operator=(const RecordingScene&) = delete;

    // Steps count frames, each drawn.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::shared().stepFrame();
    }
    // Steps the whole frames covering seconds.
    static void advance(double seconds) { frames(static_cast<int>(std::lround(seconds * 60.0))); }

    RecordingRenderDevice device;
    std::shared_ptr<Scene> scene;
};

}  // namespace tolvane::testing
