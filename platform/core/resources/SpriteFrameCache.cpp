/*
 * Reads sprite atlases into a map from frame name to texture and rectangle. addFramesFromFile
 * resolves and parses the plist, then addFrames finds the texture, checks each entry and adds the
 * frames only once they have all passed. The frames of one atlas share one texture pointer, so a
 * kept frame also keeps the texture alive. A name already in the map is overwritten, even when it
 * came from another atlas.
 */
#include "SpriteFrameCache.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "FileUtils.h"
#include "PropertyList.h"
#include "TextureCache.h"
#include "base/Log.h"

namespace tolvane {
namespace {

// Frame rectangles are texels of one texture; no texture is wider than this.
constexpr double kMaxTexels = 16384;

// The kind is tested because asReal would turn a string into its fallback 0, which is in range.
// Both ends of the range are allowed, and rect is written only when all four numbers are good.
bool readRect(const PlistValue& entry, Rect* rect) {
    const char* keys[] = {"x", "y", "width", "height"};
    float values[4];
    for (int i = 0; i < 4; ++i) {
        const PlistValue* value = entry.find(keys[i]);
        if (!value || (value->kind() != PlistValue::Kind::Integer && value->kind() != PlistValue::Kind::Real)) {
            return false;
        }
        const double number = value->asReal();
        if (!std::isfinite(number) || number < 0 || number > kMaxTexels) return false;
        values[i] = static_cast<float>(number);
    }
    *rect = {values[0], values[1], values[2], values[3]};
    return true;
}

// Touching the edge counts as inside: in a texture 100 wide, x 60 with width 40 fits and width 41
// does not.
bool fitsIn(const Rect& rect, const Texture& texture) {
    return rect.x + rect.width <= static_cast<float>(texture.width()) &&
           rect.y + rect.height <= static_cast<float>(texture.height());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance(FileUtils::shared(), TextureCache::shared());
    return instance;
}

SpriteFrameCache::SpriteFrameCache(FileUtils& files, TextureCache& textures) : files_(files), textures_(textures) {}

bool SpriteFrameCache::addFramesFromFile(const std::string& atlasName) {
    const std::string path = files_.resolve(atlasName);
    if (path.empty()) return false;
    const auto atlas = loadPropertyList(files_, path);
    if (!atlas) return false;
    std::string error;
    if (!addFrames(*atlas, atlasName, &error)) {
        logWarning("sprite atlas " + path + ": " + error);
        return false;
    }
    return true;
}

bool SpriteFrameCache::addFrames(const PlistValue& atlas, const std::string& atlasName, std::string* error) {
    auto fail = [error](std::string what) {
        *error = std::move(what);
        return false;
    };
    const PlistValue* frames = atlas.find("frames");
    const PlistValue* metadata = atlas.find("metadata");
    const PlistValue* textureName = metadata ? metadata->find("texture") : nullptr;
    if (!frames || !frames->isDict()) return fail("no \"frames\" dict");
    // asString gives an empty string for a texture entry that is not a string, so that case is
    // refused here too.
    if (!textureName || textureName->asString().empty()) return fail("no metadata texture");
    if (const char* fault = contentPathFault(textureName->asString())) {
        return fail("metadata/texture \"" + textureName->asString() + "\" " + fault);
    }

    // Named beside the atlas's own name, not its resolved path: a relative name finds the texture in the
    // picture set in use (an absolute one only in the 1x tree).
    const std::string besideAtlas = (std::filesystem::path(atlasName).parent_path() / textureName->asString()).string();
    // For cards/a.plist naming a.png this tries cards/a.png, and falls back to a.png when find
    // returns nothing.
    std::shared_ptr<Texture> texture =
        textures_.load(files_.find(besideAtlas).empty() ? textureName->asString() : besideAtlas);

    std::vector<std::pair<std::string, SpriteFrame>> parsed;
    for (const auto& [name, entry] : frames->entries()) {
        SpriteFrame frame{texture, {}};
        if (!readRect(entry, &frame.rect)) {
            return fail("frame \"" + name + "\" needs x, y, width and height in the range 0..16384");
        }
        // With no texture loaded there is no size to test against; the frames are still added,
        // holding a null texture.
        if (texture && !fitsIn(frame.rect, *texture)) {
            return fail("frame \"" + name + "\" lies outside the texture");
        }
        parsed.emplace_back(name, frame);
    }
    for (const auto& [name, frame] : parsed) add(name, frame);
    return true;
}

void SpriteFrameCache::add(const std::string& name, const SpriteFrame& frame) { frames_.insert_or_assign(name, frame); }

// Returns a copy, so the frame stays usable after remove or clear.
std::optional<SpriteFrame> SpriteFrameCache::find(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) return std::nullopt;
    return found->second;
}

void SpriteFrameCache::remove(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::clear() { frames_.clear(); }

}  // namespace tolvane
