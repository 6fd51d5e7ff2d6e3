// Our side of first-frame: the desktop runner with an empty scene. It says so
// on standard output right after its first presented frame, and quits.
#include <unistd.h>

#include "app/Application.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sdl/SdlApp.h"

namespace {

class EmptyApp final : public tolvane::Application {
public:
    bool launchFinished() override {
        tolvane::Director::shared().runWithScene(tolvane::Scene::create());
        return true;
    }
};

}  // namespace

int main() {
    tolvane::SdlApp window;
    if (!window.isReady()) return 1;
    window.setAfterFrame([&](uint64_t) {
        if (write(STDOUT_FILENO, "F", 1) != 1) window.quit();
        window.quit();
    });
    EmptyApp app;
    return window.run(app);
}
