/*
 * Stands in for a backend without drawing: textures are stubs that carry just a name and a size,
 * cached by path or by text and style. Quads gather in current_ from beginFrame on, and endFrame
 * moves them to finished_, the list the queries read. A frame still being drawn is therefore
 * invisible to lastFrameNames until endFrame.
 */
#include "render/RecordingRenderDevice.h"

#include <cmath>

#include "base/Log.h"

namespace tolvane {

// Dropping the cached stub makes the next load build one of the new size; stubs already handed out
// keep their old size.
void RecordingRenderDevice::setTextureSize(const std::string& path, int width, int height) {
    sizes_[path] = {width, height};
    textures_.erase(path);
}

void RecordingRenderDevice::markMissing(const std::string& path) {
    missing_.insert(path);
    textures_.erase(path);
}

std::shared_ptr<Texture> RecordingRenderDevice::loadTexture(const std::string& path, int /*setScale*/) {
    if (path.empty() || missing_.count(path)) {
        logWarningf("RecordingRenderDevice: cannot load \"%s\"", path.c_str());
        return nullptr;
    }
    auto& texture = textures_[path];
    if (!texture) {
        auto size = sizes_.find(path);
        const auto [w, h] = size != sizes_.end() ? size->second : std::pair{32, 32};
        texture = std::make_shared<StubTexture>(path, w, h);
    }
    return texture;
}

std::shared_ptr<Texture> RecordingRenderDevice::renderText(const TextStyle& style, const std::string& utf8) {
    // The text stands last, so line breaks inside it cannot be taken for the separators between
    // the style fields.
    const std::string key = style.fontFile + '\n' + std::to_string(style.size) + '\n' + std::to_string(style.color.r) +
                            ',' + std::to_string(style.color.g) + ',' + std::to_string(style.color.b) + ',' +
                            std::to_string(style.color.a) + '\n' + std::to_string(style.maxWidth) + ',' +
                            std::to_string(static_cast<int>(style.align)) + '\n' + utf8;
    auto& texture = texts_[key];
    if (!texture) {
        ++textLayouts_;
        // Counts bytes, not letters: 10 bytes at size 20 are 100 wide, and a maxWidth of 40 gives
        // ceil(2.5) = 3 lines, a 40x60 stub.
        const float oneLine = static_cast<float>(utf8.size()) * style.size * 0.5f;
        const bool wraps = style.maxWidth > 0 && oneLine > style.maxWidth;
        const float lines = wraps ? std::ceil(oneLine / style.maxWidth) : 1;
        const float w = wraps ? style.maxWidth : oneLine;
        texture =
            std::make_shared<StubTexture>("text:" + utf8, static_cast<int>(w), static_cast<int>(style.size * lines));
    }
    return texture;
}

void RecordingRenderDevice::beginFrame(Color4B) { current_.clear(); }

void RecordingRenderDevice::draw(const QuadDraw& quad) {
    // The name is copied because the quad's raw texture pointer does not keep the texture alive. A
    // null texture casts to null and gets an empty name.
    const auto* stub = dynamic_cast<const StubTexture*>(quad.texture);
    current_.push_back({quad, stub ? stub->name() : std::string{}});
}

void RecordingRenderDevice::endFrame() {
    finished_.swap(current_);
    // After the swap current_ holds the previous frame, which must not leak into the next one.
    current_.clear();
    ++framesFinished_;
}

bool RecordingRenderDevice::saveScreenshot(const std::string& pngPath, std::string* failure) {
    if (pngPath.empty()) {
        if (failure)
            *failure = "a screenshot needs a file name";
        else
            logWarning("RecordingRenderDevice: screenshot needs a file name");
        return false;
    }
    screenshots_.push_back(pngPath);
    return true;
}

std::vector<std::string> RecordingRenderDevice::lastFrameNames() const {
    std::vector<std::string> names;
    names.reserve(finished_.size());
    for (const auto& q : finished_) names.push_back(q.textureName);
    return names;
}

}  // namespace tolvane
