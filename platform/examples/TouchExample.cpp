// Touch and key input: overlapping cards that can be dragged (the topmost
// card under the finger claims and swallows the touch), a listener at a
// fixed priority that hears only what no card took, and Escape (the Back key)
// toggling a modal shade that swallows every touch. Headless, the run drags
// a card, taps the felt, opens the shade and taps through it.
#include <string>

#include "ExampleMain.h"
#include "headless/HeadlessRunner.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tolvane {
namespace {

// The casts drop the fraction, so 415.7 reads as 415.
std::string format(const char* what, Vec2 at) {
    return std::string(what) + " at (" + std::to_string(static_cast<int>(at.x)) + ", " +
           std::to_string(static_cast<int>(at.y)) + ")";
}

class TouchExample final : public ExampleApp {
public:
    bool launchFinished() override {
        Director& director = Director::shared();
        director.setDesignResolution({1138, 640});
        director.setClearColor({24, 70, 44, 255});
        scene_ = Scene::create();
        const Color4B faces[] = {{245, 240, 225, 255}, {250, 220, 200, 255}, {220, 230, 250, 255}};
        // The index sets both place and z-order: the cards stand at (400, 320), (460, 300) and
        // (520, 280). Steps of 60 are less than the card width of 120, so they overlap, with the
        // last on top.
        for (int i = 0; i < 3; ++i) {
            const std::string picture =
                makePicture("touch-card" + std::to_string(i) + ".png", 120, 168, faces[i], {30, 30, 30, 255}, true);
            addCard(picture, {400.0f + 60.0f * static_cast<float>(i), 320.0f - 20.0f * static_cast<float>(i)}, i);
        }
        auto status = Label::create("drag a card; Escape opens the shade", "DejaVuSans", 24);
        status->setPosition(569, 60);
        status_ = status.get();
        // Above the shade's 10, so the status text stays readable while the shade is open.
        scene_->addChild(status, 20);
        addFeltListener();
        addShade();
        director.runWithScene(scene_);
        return true;
    }

    void runHeadless(HeadlessRunner& runner, double untilSec) override {
        const double pause = untilSec / 8;
        runner.advance(pause);
        runner.touchDown(540, 290);  // on the topmost card
        for (int i = 1; i <= 10; ++i) {
            // Ten moves of (25, 8) end at (790, 370), where the finger lifts. Stepping after each
            // one spreads the drag over ten frames.
            runner.touchMove(540 + 25.0f * static_cast<float>(i), 290 + 8.0f * static_cast<float>(i));
            runner.step();
        }
        runner.touchUp(790, 370);
        runner.advance(pause);
        runner.tap(150, 500);  // the felt
        runner.advance(pause);
        runner.pressKey(KeyCode::Back);
        runner.tap(440, 320);  // on a card, but the shade takes it
        // Runs what is left after three pauses and ten drag frames: for 2 s at 60 frames per
        // second, 2 - 0.75 - 0.167 = 1.083 s. Below about 0.27 s the rest is negative, which
        // advance refuses with a warning.
        runner.advance(untilSec - 3 * pause - 10 * Director::shared().animationInterval());
    }

private:
    void addCard(const std::string& picture, Vec2 at, int z) {
        auto card = Sprite::create(picture);
        card->setPosition(at.x, at.y);
        // The callbacks hold a plain pointer that does not keep the card alive, so the listener is
        // registered with the card itself.
        Sprite* seen = card.get();
        TouchListener listener;
        listener.swallow = true;
        listener.onBegan = [this, seen](const Touch& touch) {
            // Returning false leaves the touch for the cards below and finally the felt.
            if (!seen->hitTest(touch.location)) return false;
            status_->setString(format("card picked up", touch.location));
            return true;
        };
        listener.onMoved = [seen](const Touch& touch) {
            // Adds the finger's movement instead of jumping to its location, so the card stays
            // held at the point where it was gripped.
            seen->setPosition(seen->position() + (touch.location - touch.previous));
        };
        listener.onEnded = [this](const Touch& touch) { status_->setString(format("card put down", touch.location)); };
        Director::shared().eventDispatcher().addTouchListener(listener, *card);
        scene_->addChild(card, z);
    }

    void addFeltListener() {
        TouchListener listener;
        listener.onBegan = [this](const Touch& touch) {
            status_->setString(format("the felt was touched", touch.location));
            // Only reports the touch. Claiming nothing, it needs no moved or ended handler.
            return false;
        };
        Director::shared().eventDispatcher().addTouchListenerWithPriority(listener, 1, scene_.get());
    }

    void addShade() {
        PanelDef def;
        def.size = {1138, 640};
        def.backgroundColor = {0, 0, 0};
        def.backgroundOpacity = 150;
        def.touchEnabled = true;
        auto shade = Panel::create(def);
        // Starts hidden, so the cards can be dragged until Back is pressed.
        shade->setVisible(false);
        Panel* seen = shade.get();
        // Over the cards at 0 to 2 and under the status label at 20.
        scene_->addChild(shade, 10);
        KeyListener keys;
        keys.onPressed = [this, seen](KeyCode key) {
            if (key != KeyCode::Back) return;
            // Toggled first, so the text below describes the new state.
            seen->setVisible(!seen->isVisible());
            status_->setString(seen->isVisible() ? "shade open: touches stop here" : "shade closed");
        };
        // Tied to the scene, not the shade, because the key must also work while the shade is
        // hidden.
        Director::shared().eventDispatcher().addKeyListener(keys, scene_.get());
    }

    std::shared_ptr<Scene> scene_;
    // Borrowed from the label added to the scene; the touch and key callbacks write to it, so it
    // must be set before any input arrives.
    Label* status_ = nullptr;
};

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
    tolvane::TouchExample app;
    return tolvane::exampleMain(argc, argv, app, "Tolvane: touch and keys");
}
