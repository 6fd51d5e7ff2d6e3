// The audio player: a looping music track, effects at other pitches and
// pans, pause and resume of both, and the two volumes on sliders. The sounds
// are sine tones written as WAV files at start. Headless, the run presses the
// buttons by itself and prints the recorded calls with their virtual times.
#include <functional>
#include <string>
#include <vector>

#include "ExampleMain.h"
#include "headless/HeadlessRunner.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Slider.h"

namespace tolvane {
namespace {

// The title does double duty as the button's caption and as the key act() compares. x and y are
// design coordinates, used both to place the button and to aim the headless tap.
struct Control {
    const char* title;
    float x, y;
};

class AudioExample final : public ExampleApp {
public:
    bool launchFinished() override {
        Director::shared().setDesignResolution({1138, 640});
        Director::shared().setClearColor({40, 25, 45, 255});
        // makeTone and makePicture return or take plain file names. The files have to exist before
        // the preloads and the widgets below ask for them by name.
        music_ = makeTone("music-a.wav", 220, 2.0);
        effect_ = makeTone("effect-beep.wav", 660, 0.25);
        makePicture("button.png", 48, 48, {120, 80, 160, 255}, {50, 30, 70, 255});
        makePicture("button-down.png", 48, 48, {90, 60, 120, 255}, {50, 30, 70, 255});
        makePicture("bar.png", 64, 16, {60, 60, 60, 255}, {20, 20, 20, 255});
        makePicture("ball.png", 28, 28, {240, 240, 240, 255}, {40, 40, 40, 255});
        audio->preloadMusic(music_);
        audio->preloadEffect(effect_);

        auto scene = Scene::create();
        auto status = Label::create("press a button", "DejaVuSans", 24);
        status->setPosition(569, 80);
        // A plain pointer that does not own the label, so the label has to stay alive for as long
        // as a button can still call act().
        status_ = status.get();
        scene->addChild(status);
        addButtons(*scene);
        addVolume(*scene, "music volume", 300, [this](float v) { audio->setMusicVolume(v); });
        addVolume(*scene, "effects volume", 220, [this](float v) { audio->setEffectsVolume(v); });
        Director::shared().runWithScene(scene);
        return true;
    }

    void runHeadless(HeadlessRunner& runner, double untilSec) override {
        // One wait before each tap and one after the last, hence the + 1. With six controls and
        // the default 2 s, a step is 2 / 7 = 0.286 s. At 60 frames per second advance() rounds
        // that to 17 frames, so the run ends after 7 * 17 = 119 frames, not 120.
        const double step = untilSec / static_cast<double>(controls().size() + 1);
        for (const Control& control : controls()) {
            runner.advance(step);
            runner.tap(control.x, control.y);
        }
        runner.advance(step);
    }

private:
    // Built once, on the first call, and read by both addButtons() and runHeadless(), so taps land
    // where the buttons are. The list order is also the headless script: the music has to start
    // before pause, resume and stop have something to act on. A new title needs its own branch in
    // act().
    static const std::vector<Control>& controls() {
        static const std::vector<Control> list = {{"play music", 180, 520},  {"left, low", 420, 520},
                                                  {"right, high", 660, 520}, {"pause all", 900, 520},
                                                  {"resume all", 180, 420},  {"stop music", 420, 420}};
        return list;
    }

    // Titles are distinct, so at most one branch runs; an unknown title only rewrites the status
    // line.
    void act(const std::string& title) {
        if (title == "play music") audio->playMusic(music_, true);
        if (title == "left, low") audio->playEffect(effect_, false, 0.75f, -1.0f, 1.0f);
        if (title == "right, high") audio->playEffect(effect_, false, 1.5f, 1.0f, 0.8f);
        // The comma keeps both calls under the one if. Split into two statements without braces,
        // the second would run for every title.
        if (title == "pause all") audio->pauseMusic(), audio->pauseAllEffects();
        if (title == "resume all") audio->resumeMusic(), audio->resumeAllEffects();
        if (title == "stop music") audio->stopMusic();
        // Asked after the branches, so the text reports the state the press has led to.
        status_->setString(title + (audio->isMusicPlaying() ? "  (music playing)" : "  (music silent)"));
    }

    void addButtons(Scene& scene) {
        for (const Control& control : controls()) {
            ButtonDef def;
            def.normal = "button.png";
            def.pressed = "button-down.png";
            def.capInsets = CapInsets{8, 8, 8, 8};
            def.size = Size{210, 64};
            def.title = control.title;
            auto button = Button::create(def);
            button->setPosition(control.x, control.y);
            const std::string title = control.title;
            // The listener holds its own copy of the title, but only a pointer to the app, which
            // must outlive every press.
            button->addClickEventListener([this, title](Widget*) { act(title); });
            scene.addChild(button);
        }
    }

    void addVolume(Scene& scene, const std::string& name, float y, const std::function<void(float)>& apply) {
        auto caption = Label::create(name, "DejaVuSans", 22);
        // Anchored at its right edge, so captions of different lengths all end at x = 400.
        caption->setAnchorPoint({1, 0.5f});
        caption->setPosition(400, y);
        scene.addChild(caption);
        auto slider = Slider::create(SliderDef{"bar.png", "", "ball.png", 100});
        slider->setContentSize({400, 20});
        slider->setPosition(650, y);
        // apply is captured by value because the parameter refers to a temporary that is gone once
        // addVolume() returns. A slider at 35 percent passes on 0.35.
        slider->addEventListener([apply](Slider* sender, SliderEvent) { apply(sender->percent() / 100.0f); });
        scene.addChild(slider);
    }

    std::string music_, effect_;
    Label* status_ = nullptr;
};

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
    tolvane::AudioExample app;
    return tolvane::exampleMain(argc, argv, app, "Tolvane: audio");
}
