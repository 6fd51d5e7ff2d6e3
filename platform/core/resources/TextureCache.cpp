#include "TextureCache.h"

#include "FileUtils.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace tolvane {

TextureCache& TextureCache::shared() {
    static TextureCache instance(FileUtils::shared());
    return instance;
}

TextureCache::TextureCache(FileUtils& files) : files_(files) {}

RenderDevice* TextureCache::device() const { return device_ ? device_ : Director::shared().renderDevice(); }

RenderDevice* TextureCache::currentDevice() {
    RenderDevice* now = device();
    if (now != loadedWith_) {
        textures_.clear();
        loadedWith_ = now;
        loggedNoDevice_ = false;
    }
    return now;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string path = files_.resolve(name);
    if (path.empty()) return nullptr;
    RenderDevice* renderer = currentDevice();
    if (auto cached = textures_.find(path); cached != textures_.end()) return cached->second;
    if (!renderer) {
        if (!loggedNoDevice_) logWarning("no render device installed; cannot load " + path);
        loggedNoDevice_ = true;
        return nullptr;
    }
    auto texture = renderer->loadTexture(path);
    textures_.emplace(path, texture);
    return texture;
}

SpriteFrame TextureCache::wholeFrame(const std::string& name) {
    SpriteFrame frame{load(name), {}};
    if (frame.texture) {
        frame.rect = {0, 0, static_cast<float>(frame.texture->width()), static_cast<float>(frame.texture->height())};
    }
    return frame;
}

std::shared_ptr<Texture> TextureCache::renderText(const TextStyle& style, const std::string& utf8) {
    RenderDevice* renderer = currentDevice();
    if (!renderer || utf8.empty()) return nullptr;
    return renderer->renderText(style, utf8);
}

void TextureCache::clear() { textures_.clear(); }

}  // namespace tolvane
