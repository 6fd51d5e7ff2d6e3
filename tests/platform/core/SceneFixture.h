#pragma once
// A running scene on the recording device, stepped frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RecordingScene.h"
#include "actions/Animation.h"
#include "render/RecordingRenderDevice.h"
#include "scene/Director.h"

namespace tolvane::test {

// A node that draws one quad of a texture named after it, so frames show the drawing order.
class Box : public Node {
public:
    static std::shared_ptr<Box> make(const std::string& label, Size size = {10, 10}) {
        auto box = std::make_shared<Box>();
        box->setName(label);
        box->setContentSize(size);
        box->texture_ = std::make_shared<StubTexture>(label, 1, 1);
        return box;
    }
    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override {
        QuadDraw quad;
        quad.texture = texture_.get();
        quad.width = contentSize().width;
        quad.height = contentSize().height;
        quad.toWorld = toWorld;
        quad.color = shown;
        device.draw(quad);
    }

private:
    std::shared_ptr<StubTexture> texture_;
};

// Records its life-cycle calls as "<name> enter", "<name> entered" and "<name> exit".
class LifeCycleProbe : public Node {
public:
    explicit LifeCycleProbe(std::vector<std::string>& trace) : trace_(trace) {}
    void onEnter() override {
        Node::onEnter();
        trace_.push_back(name() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        trace_.push_back(name() + " entered");
    }
    void onExit() override {
        Node::onExit();
        trace_.push_back(name() + " exit");
    }

private:
    std::vector<std::string>& trace_;
};

using testing::LogCapture;

// For LifeCycleProbe: a base, so it outlives the scenes, which still report onExit when the fixture ends.
struct LifeCycleLog {
    std::vector<std::string> lifeCycle;
};

class SceneFixture : public ::testing::Test, protected LifeCycleLog, protected testing::RecordingScene {
protected:
    ~SceneFixture() override { AnimationCache::shared().clear(); }
    // A box added to the scene.
    std::shared_ptr<Box> addBox(const std::string& label, int z = 0) {
        auto box = Box::make(label);
        scene->addChild(box, z);
        return box;
    }
};

}  // namespace tolvane::test
