// Timed actions and eases: one row per ease moving a card across and back,
// and a column of the other actions (rotate, jump, fade, scale, frame
// animation) running forever.
#include <functional>
#include <utility>

#include "ExampleMain.h"
#include "actions/Actions.h"
#include "actions/Animation.h"
#include "actions/Eases.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tolvane {
namespace {

using Ease = std::function<IntervalPtr(IntervalPtr)>;

// Hands the action back untouched, so the plain row can sit in the same table as the eased ones.
IntervalPtr linear(IntervalPtr inner) { return inner; }

// Anchored at the middle of its left edge, so captions of different lengths all start at x and are
// centred on their row's y.
std::shared_ptr<Label> caption(const std::string& text, float x, float y) {
    auto label = Label::create(text, "DejaVuSans", 20);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    return label;
}

class ActionsExample final : public ExampleApp {
public:
    bool launchFinished() override {
        Director& director = Director::shared();
        director.setDesignResolution({1138, 640});
        director.setClearColor({24, 70, 44, 255});
        const std::string card = makePicture("card.png", 60, 84, {245, 240, 225, 255}, {30, 30, 30, 255}, true);
        auto scene = Scene::create();
        addEaseRows(*scene, card);
        addActionColumn(*scene, card);
        director.runWithScene(scene);
        return true;
    }

private:
    // Lays out five rows 110 apart, at y = 570, 460, 350, 240 and 130. A sixth would land at 20,
    // close to the bottom of the 640-high design.
    void addEaseRows(Scene& scene, const std::string& card) {
        const std::pair<const char*, Ease> eases[] = {
            {"linear", linear},
            {"elastic out", [](IntervalPtr a) { return EaseElasticOut::create(std::move(a)); }},
            {"exponential in-out", [](IntervalPtr a) { return EaseExponentialInOut::create(std::move(a)); }},
            {"sine in", [](IntervalPtr a) { return EaseSineIn::create(std::move(a)); }},
            {"sine out", [](IntervalPtr a) { return EaseSineOut::create(std::move(a)); }},
        };
        float y = 570;
        for (const auto& [name, ease] : eases) {
            scene.addChild(caption(name, 30, y));
            auto sprite = Sprite::create(card);
            sprite->setPosition(260, y);
            sprite->setScale(0.7f);
            // One round takes 1.5 + 0.5 + 1.5 + 0.5 = 4 seconds. The moves are relative and cancel
            // out, so the card goes from x = 260 to 680 and back, and repeating does not make it
            // drift. The ease is applied to each leg separately, so its curve shows in both
            // directions.
            sprite->runAction(
                RepeatForever::create(Sequence::create(ease(MoveBy::create(1.5, {420, 0})), DelayTime::create(0.5),
                                                       ease(MoveBy::create(1.5, {-420, 0})), DelayTime::create(0.5))));
            scene.addChild(sprite);
            y -= 110;
        }
    }

    void addActionColumn(Scene& scene, const std::string& card) {
        const float x = 900;
        auto turning = Sprite::create(card);
        turning->setPosition(x, 560);
        // A full turn ends at the angle it began with, so the repeat shows no jump.
        turning->runAction(RepeatForever::create(RotateBy::create(2.0, 360)));
        scene.addChild(turning);

        auto jumping = Sprite::create(card);
        jumping->setPosition(x - 60, 430);
        jumping->setScale(0.6f);
        // The targets are absolute: x is 900, so the card starts at 840, jumps to 960 and returns
        // to 840, where the next round begins.
        jumping->runAction(RepeatForever::create(
            Sequence::create(JumpTo::create(1.0, {x + 60, 430}, 60, 2), JumpTo::create(1.0, {x - 60, 430}, 60, 2))));
        scene.addChild(jumping);

        auto fading = Sprite::create(card);
        fading->setPosition(x, 300);
        fading->setScale(0.6f);
        // Fading out comes first because the sprite starts opaque; fading in then restores it for
        // the next round.
        fading->runAction(RepeatForever::create(Sequence::create(FadeOut::create(1.0), FadeIn::create(1.0))));
        scene.addChild(fading);

        auto pulsing = Sprite::create(card);
        pulsing->setPosition(x - 70, 170);
        // The scales are absolute, and no scale is set beforehand. Only the first half second
        // starts from the default scale; later rounds start from the 0.6 by 1.2 that the second
        // step leaves.
        pulsing->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.5, 1.2f, 0.6f), ScaleTo::create(0.5, 0.6f, 1.2f))));
        scene.addChild(pulsing);

        auto animation = std::make_shared<Animation>();
        const Color4B colours[] = {{230, 60, 60, 255}, {240, 200, 40, 255}, {60, 120, 230, 255}};
        for (int i = 0; i < 3; ++i) {
            // Each frame gets its own file name, blink0.png to blink2.png, so the three colours
            // stay separate pictures.
            const std::string frame =
                makePicture("blink" + std::to_string(i) + ".png", 50, 50, colours[i], {20, 20, 20, 255});
            animation->frames.push_back(TextureCache::shared().wholeFrame(frame));
        }
        animation->delayPerFrameSec = 0.25;
        // The animation itself repeats without end, which is why the action below is not wrapped
        // in RepeatForever. One round of three frames lasts 0.75 seconds.
        animation->loops = -1;
        // Must come before Animate::create, which is given only the name "blink".
        AnimationCache::shared().add("blink", animation);
        // Starts without a picture and takes its size from the frames as they are shown.
        auto blinking = Sprite::create();
        blinking->setPosition(x + 70, 170);
        blinking->runAction(Animate::create("blink"));
        scene.addChild(blinking);
    }
};

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
    // Lives on main's stack, so it outlasts the whole run inside exampleMain.
    tolvane::ActionsExample app;
    return tolvane::exampleMain(argc, argv, app, "Tolvane: actions and eases");
}
