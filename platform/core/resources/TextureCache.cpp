/*
 * Maps each resolved picture file to the texture the render device made for it. Before the map is
 * read, currentDevice empties it if the device has changed, so a texture is not handed out after
 * its device was replaced. usePictureScale re-keys the map when the picture set changes.
 */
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
    const PictureFile file = files_.resolvePicture(name);
    if (file.path.empty()) return nullptr;
    RenderDevice* renderer = currentDevice();
    if (auto cached = textures_.find(file.path); cached != textures_.end()) return cached->second.texture;
    if (!renderer) {
        if (!loggedNoDevice_) logWarning("no render device installed; cannot load " + file.path);
        loggedNoDevice_ = true;
        return nullptr;
    }
    auto texture = renderer->loadTexture(file.path, file.setScale);
    // A null result is stored as well and returned by later calls; a call made without a device
    // stores nothing, so it is tried again once one exists.
    textures_.emplace(file.path, Entry{texture, name});
    return texture;
}

void TextureCache::usePictureScale(int scale) {
    files_.setPictureScale(scale);
    RenderDevice* renderer = currentDevice();
    if (renderer == nullptr) return;
    // The keys change with the set, so a new map is built instead of editing the one being walked.
    // A failed entry, or one the device does not replace, stays under its old path.
    std::map<std::string, Entry> moved;
    for (auto& [path, entry] : textures_) {
        const PictureFile file = entry.texture ? files_.resolvePicture(entry.name) : PictureFile{};
        const bool replaced = !file.path.empty() && file.path != path &&
                              renderer->replacePicture(*entry.texture, file.path, file.setScale);
        moved.emplace(replaced ? file.path : path, std::move(entry));
    }
    textures_ = std::move(moved);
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
    // The result is not entered in textures_.
    return renderer->renderText(style, utf8);
}

void TextureCache::clear() { textures_.clear(); }

}  // namespace tolvane
