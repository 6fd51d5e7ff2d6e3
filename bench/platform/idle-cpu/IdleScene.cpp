#include "IdleScene.h"

#include "actions/Actions.h"
#include "widgets/Panel.h"

namespace tolvane::bench {
namespace {

constexpr int kHandCards = 17;

std::shared_ptr<Panel> panel(Size size, Color3B colour, float x, float y) {
    auto p = Panel::create(PanelDef{size, colour, 255, false});
    p->setAnchorPoint({0.5f, 0.5f});
    p->setPosition(x, y);
    return p;
}

}  // namespace

std::shared_ptr<Scene> makeIdleTable() {
    auto scene = Scene::create();
    auto felt = panel({1138, 640}, {30, 110, 60}, 569, 320);
    scene->addChild(felt);
    for (int i = 0; i < kHandCards; ++i) scene->addChild(panel({70, 100}, {245, 245, 235}, 290.0f + 33.0f * i, 80));
    auto figure = panel({110, 190}, {200, 120, 60}, 140, 400);
    figure->setAnchorPoint({0.5f, 0});
    scene->addChild(figure);
    figure->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1.0, 4), RotateTo::create(1.0, -4))));
    for (float x : {569.0f, 1000.0f}) {
        auto pulse = panel({60, 60}, {240, 200, 60}, x, 420);
        scene->addChild(pulse);
        pulse->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.6), ScaleTo::create(0.4, 1.2f), ScaleTo::create(0.4, 1.0f))));
    }
    auto clockFace = panel({50, 50}, {250, 250, 250}, 569, 300);
    scene->addChild(clockFace);
    Node* face = clockFace.get();
    scene->schedule(
        "updateClock", [face](float) { face->setRotation(face->rotation() + 30); }, 1.0f);
    return scene;
}

}  // namespace tolvane::bench
