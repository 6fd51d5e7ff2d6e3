#pragma once
// A running scene on the recording device with a throw-away content tree:
// pictures are empty files under ui/ whose stub textures get the sizes the
// test asks for, so widgets can be laid out and drawn with no display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "RecordingScene.h"
#include "TempDir.h"
#include "render/RecordingRenderDevice.h"
#include "resources/FileUtils.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace tolvane::testing {

class WidgetFixture : public ::testing::Test, protected RecordingScene {
protected:
    WidgetFixture() {
        FileUtils::shared().reset();
        FileUtils::shared().setRoot(content.path());
        FileUtils::shared().addSearchPath("ui");
        TextureCache::shared().clear();
        TextureCache::shared().setDevice(&device);
        SpriteFrameCache::shared().clear();
    }
    ~WidgetFixture() override {
        TextureCache::shared().setDevice(nullptr);
        TextureCache::shared().clear();
        SpriteFrameCache::shared().clear();
        FileUtils::shared().reset();
    }

    // Writes ui/<name> and gives its stub texture this size; answers name.
    std::string picture(const std::string& name, int width = 32, int height = 32) {
        const std::string path = content.write("ui/" + name, "");
        device.setTextureSize(path, width, height);
        return name;
    }
    // Adds node to the running scene at position.
    template <typename T>
    T& place(std::shared_ptr<T> node, Vec2 position) {
        node->setPosition(position);
        scene->addChild(node);
        return *node;
    }
    static void press(Vec2 at) { Director::shared().eventDispatcher().touchBegan(1, at); }
    static void drag(Vec2 to) { Director::shared().eventDispatcher().touchMoved(1, to); }
    static void release(Vec2 at) { Director::shared().eventDispatcher().touchEnded(1, at); }
    static void tap(Vec2 at) {
        press(at);
        release(at);
    }

    TempDir content;
};

}  // namespace tolvane::testing
