#pragma once
// A render device for tests: it keeps every quad of the last finished frame
// in order, and its textures are named stubs, so scene-graph tests need no
// window and no pictures. A path marked missing loads as null (with a log
// line), like a file that is not there.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/RenderDevice.h"

namespace tolvane {

class StubTexture final : public Texture {
public:
    StubTexture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    int width_, height_;
};

class RecordingRenderDevice final : public RenderDevice {
public:
    struct RecordedQuad {
        QuadDraw quad;
        std::string textureName;  // empty for a solid quad
    };

    // Gives the stub for path this size (default 32x32).
    void setTextureSize(const std::string& path, int width, int height);
    // Makes path load as null.
    void markMissing(const std::string& path);

    std::shared_ptr<Texture> loadTexture(const std::string& path, int setScale = 1) override;
    // A stub named "text:<utf8>" 0.5 x size wide per byte and size high, cached per style and text;
    // past a maximum width it wraps into as many lines of that width as the text needs.
    std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& utf8) override;
    void beginFrame(Color4B clear) override;
    void draw(const QuadDraw& quad) override;
    void endFrame() override;
    // Records the path and answers true, or false for an empty path.
    bool saveScreenshot(const std::string& pngPath, std::string* failure = nullptr) override;

    // The quads of the last finished frame, in drawing order.
    const std::vector<RecordedQuad>& lastFrame() const { return finished_; }
    // The texture names of the last frame's quads, in drawing order.
    std::vector<std::string> lastFrameNames() const;
    int framesFinished() const { return framesFinished_; }
    int textLayouts() const { return textLayouts_; }
    const std::vector<std::string>& screenshots() const { return screenshots_; }

private:
    std::map<std::string, std::pair<int, int>> sizes_;
    std::set<std::string> missing_;
    std::map<std::string, std::shared_ptr<StubTexture>> textures_;
    std::map<std::string, std::shared_ptr<StubTexture>> texts_;
    std::vector<RecordedQuad> current_;
    std::vector<RecordedQuad> finished_;
    std::vector<std::string> screenshots_;
    int framesFinished_ = 0;
    int textLayouts_ = 0;
};

}  // namespace tolvane
