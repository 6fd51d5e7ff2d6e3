#pragma once
// Named frames from property-list atlases such as "poker_card.plist":
//   {frames: {NAME: {x, y, width, height}}, metadata: {texture: FILE}}
// with the rectangle in texels from the top-left of FILE. The texture is
// looked for next to the atlas first, then through the search paths. An atlas
// with any bad entry is rejected whole (one log line), so a half-read card
// atlas never shows some cards and silently lacks others.
#include <map>
#include <optional>
#include <string>

#include "scene/SpriteFrame.h"

namespace tolvane {

class FileUtils;
class PlistValue;
class TextureCache;

class SpriteFrameCache {
public:
    // The process-wide cache on FileUtils::shared() and TextureCache::shared().
    static SpriteFrameCache& shared();

    SpriteFrameCache(FileUtils& files, TextureCache& textures);

    // Adds every frame of an atlas file (a frame under an existing name replaces it); false + log on failure.
    bool addFramesFromFile(const std::string& atlasName);
    // Adds one frame under name, replacing any frame of that name.
    void add(const std::string& name, const SpriteFrame& frame);
    // The frame of that name, or nothing.
    std::optional<SpriteFrame> find(const std::string& name) const;
    void remove(const std::string& name);
    void clear();
    std::size_t size() const { return frames_.size(); }

private:
    // Adds the frames of atlas, read from the file named atlasName; false with the fault in error.
    bool addFrames(const PlistValue& atlas, const std::string& atlasName, std::string* error);

    FileUtils& files_;
    TextureCache& textures_;
    std::map<std::string, SpriteFrame> frames_;
};

}  // namespace tolvane
