#pragma once
// Pictures are loaded once per resolved file and shared by every sprite that
// shows them. The cache also remembers files that failed, so a missing or
// broken picture costs one log line, not one per sprite and frame.
//
// Textures are made by the render device of the running backend (the
// director's), or by one installed with setDevice (tests).
//
// Picture sets: pictures are looked for in the set FileUtils names first
// (see FileUtils::setPictureScale). usePictureScale changes the set of every
// cached picture in place: the textures sprites hold keep their design size
// and show the new set's pixels once the device has them, so nothing on the
// screen is rebuilt and no frame goes black.
#include <map>
#include <memory>
#include <string>

#include "render/RenderDevice.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

class FileUtils;

class TextureCache {
public:
    // The process-wide cache, resolving names through FileUtils::shared().
    static TextureCache& shared();

    explicit TextureCache(FileUtils& files);

    // Installs the device textures are loaded with (not owned); null follows the director's device.
    void setDevice(RenderDevice* device) { device_ = device; }
    // The device in use: the installed one, else the director's (may be null).
    RenderDevice* device() const;
    // The texture for a file name, loaded on first use; null when missing or unreadable.
    std::shared_ptr<Texture> load(const std::string& name);
    // A frame showing the whole picture of a file (invalid when the file is missing).
    SpriteFrame wholeFrame(const std::string& name);
    // Text drawn by the device (which caches it); null without a device or on failure.
    std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& utf8);
    // Looks pictures up in the set of that scale from now on and moves every cached picture to it.
    void usePictureScale(int scale);
    // Forgets every texture; sprites keep the ones they hold.
    void clear();
    // How many distinct files are cached (failures included).
    std::size_t size() const { return textures_.size(); }

private:
    FileUtils& files_;
    // Textures belong to the device that made them; a new device empties the cache.
    RenderDevice* currentDevice();

    RenderDevice* device_ = nullptr;
    RenderDevice* loadedWith_ = nullptr;
    bool loggedNoDevice_ = false;
    struct Entry {
        std::shared_ptr<Texture> texture;  // null for a file that failed
        std::string name;                  // the name it was first asked for by, to find it in another set
    };
    std::map<std::string, Entry> textures_;  // by the file it shows, in its set
};

}  // namespace tolvane
