// Widgets built from a layout file (WidgetsDemo.csb next to this source):
// the button counts its clicks into a digit-atlas label, the slider drives a
// loading bar and a text. Headless, the run clicks and drags by itself.
#include <string>

#include "ExampleMain.h"
#include "headless/HeadlessRunner.h"
#include "resources/FileUtils.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/LoadingBar.h"
#include "widgets/Slider.h"
#include "widgets/TextAtlas.h"

namespace tolvane {
namespace {

// Writes the pictures under fixed names. Renaming one here also means changing whatever refers to
// it by name.
void makeWidgetPictures() {
    makePicture("button-normal.png", 48, 48, {70, 150, 90, 255}, {20, 60, 30, 255});
    makePicture("button-pressed.png", 48, 48, {50, 110, 70, 255}, {20, 60, 30, 255});
    makePicture("button-disabled.png", 48, 48, {110, 110, 110, 255}, {60, 60, 60, 255});
    makePicture("bar.png", 64, 16, {60, 60, 60, 255}, {20, 20, 20, 255});
    makePicture("bar-fill.png", 64, 16, {230, 180, 40, 255}, {120, 80, 10, 255});
    makePicture("ball.png", 28, 28, {240, 240, 240, 255}, {40, 40, 40, 255});
    makePicture("card.png", 60, 84, {245, 240, 225, 255}, {30, 30, 30, 255}, true);
    // Ten cells of 32 x 48 make a strip 320 pixels wide.
    makeDigitStrip("digits.png", 32, 48, {255, 220, 80, 255});
}

class WidgetsExample final : public ExampleApp {
public:
    bool launchFinished() override {
        Director::shared().setDesignResolution({1138, 640});
        Director::shared().setClearColor({15, 20, 35, 255});
        FileUtils::shared().addSearchPath(TOLVANE_EXAMPLES_SOURCE_DIR);
        // The pictures are written before the layout is loaded, so they are already on disk when
        // widgets are built from it.
        makeWidgetPictures();
        auto layout = LayoutLoader::load("WidgetsDemo.csb");
        // A false answer makes the headless launch fail, and the process then exits with 1.
        if (!layout) return false;
        root_ = layout.get();
        // Needs root_, since every widget is looked up beneath it.
        wire();
        auto scene = Scene::create();
        scene->addChild(layout);
        Director::shared().runWithScene(scene);
        return true;
    }

    void runHeadless(HeadlessRunner& runner, double untilSec) override {
        // Three clicks on the button and a drag of the slider's ball to about 75 %.
        runner.advance(untilSec / 4);
        // Each tap is a press and release at (269, 420) with no frame between, so three taps count
        // as three clicks.
        for (int i = 0; i < 3; ++i) runner.tap(69 + 200, 60 + 360);
        // The drag runs along a 400 unit stretch starting at x = 369: 0.3 of it gives 489, and
        // 0.75 gives 669.
        runner.touchDown(69 + 500 - 200 + 0.3f * 400, 60 + 180);
        // A frame runs between press and move, so the drag spans several frames as a real one
        // would.
        runner.step();
        runner.touchMove(69 + 500 - 200 + 0.75f * 400, 60 + 180);
        runner.step();
        runner.touchUp(69 + 500 - 200 + 0.75f * 400, 60 + 180);
        // With the opening quarter this makes untilSec, plus the two frames stepped during the
        // drag.
        runner.advance(untilSec * 3 / 4);
    }

private:
    // Connects widgets by the names they carry in the layout. When a name is not found, that
    // connection is left out and the rest still works.
    void wire() {
        auto* button = findByName<Button>(root_, "countButton");
        auto* count = findByName<TextAtlas>(root_, "count");
        if (button != nullptr && count != nullptr) {
            // Increments before converting, so the first click shows 1.
            button->addClickEventListener([this, count](Widget*) { count->setString(std::to_string(++clicks_)); });
        }
        auto* slider = findByName<Slider>(root_, "volume");
        auto* bar = findByName<LoadingBar>(root_, "loading");
        auto* text = findByName<Label>(root_, "percent");
        if (slider != nullptr && bar != nullptr && text != nullptr) {
            // The event kind is ignored: whatever the slider reports, both bar and text are set
            // from its current percent, so they cannot disagree.
            slider->addEventListener([bar, text](Slider* sender, SliderEvent) {
                bar->setPercent(static_cast<float>(sender->percent()));
                text->setString(std::to_string(sender->percent()) + " %");
            });
        }
    }

    // Does not own the layout; the scene it is added to does.
    Node* root_ = nullptr;
    int clicks_ = 0;
};

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
    tolvane::WidgetsExample app;
    return tolvane::exampleMain(argc, argv, app, "Tolvane: widgets from a layout");
}
