/*
 * Scenes and layers share one placement function, run from each constructor and again on design
 * size changes; it leaves the position alone, so a moved layer keeps its offset.
 */
#include "scene/Scene.h"

#include "scene/Director.h"

namespace tolvane {

namespace {
void fillVisibleArea(Node& node) {
    const Director& director = Director::shared();
    // Position ignores the anchor here, so this only sets the pivot: a 960 by 640 layer turns
    // about (480, 320).
    node.setAnchorPoint({0.5f, 0.5f});
    node.setContentSize(director.visibleSize());
}
}  // namespace

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setWindowPlacement(fillVisibleArea);
}

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    // This first placement runs during construction, so a subclass's setContentSize override is
    // only reached by later ones.
    setWindowPlacement(fillVisibleArea);
}

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

}  // namespace tolvane
