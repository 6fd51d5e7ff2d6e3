/*
 * Turns a picture, a region of one or a named cache frame into a SpriteFrame, and a frame into a
 * textured quad for the device. The create functions and setters lead to setSpriteFrame, which
 * stores the frame and resets the size. The free functions hold the frame arithmetic, so other
 * widgets can build quads without being sprites.
 */
#include "Sprite.h"

#include <set>

#include "base/Log.h"
#include "render/RenderDevice.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace tolvane {

SpriteFrame frameNamed(const std::string& frameName) {
    if (auto frame = SpriteFrameCache::shared().find(frameName)) return *frame;
    // Shared by all callers for the life of the program, so a name asked for every frame fills one
    // log line, not thousands.
    static std::set<std::string> reported;
    if (reported.insert(frameName).second) logWarning("no sprite frame named \"" + frameName + "\"");
    return {};
}

SpriteFrame subFrame(const SpriteFrame& frame, const Rect& region) {
    // A region at 10,0 in a frame at 100,50 starts at 110,50 of the texture. The region is not
    // checked against the frame, so callers must keep it inside.
    return {frame.texture, {frame.rect.x + region.x, frame.rect.y + region.y, region.width, region.height}};
}

QuadDraw quadFor(const SpriteFrame& frame, const Rect& local, const AffineTransform& toWorld, Color4B shown) {
    QuadDraw quad;
    // The quad holds a plain pointer: the frame's texture must stay alive until the quad has been
    // drawn.
    quad.texture = frame.texture.get();
    quad.srcX = frame.rect.x;
    quad.srcY = frame.rect.y;
    quad.srcW = frame.rect.width;
    quad.srcH = frame.rect.height;
    quad.width = local.width;
    quad.height = local.height;
    // The local offset applies before the node's transform, so it turns and scales with the node.
    quad.toWorld = toWorld.concat(AffineTransform{1, 0, 0, 1, local.x, local.y});
    quad.color = shown;
    return quad;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = create();
    sprite->setTexture(file);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file, const Rect& region) {
    auto sprite = create();
    const SpriteFrame whole = TextureCache::shared().wholeFrame(file);
    // Leaves before the region test, which would otherwise also complain about a region of a
    // picture that never loaded.
    if (!whole.isValid()) return sprite;
    const Rect& all = whole.rect;
    // Touching the far edge is allowed: x 32 with width 32 fits a picture 64 wide.
    const bool inside = region.x >= 0 && region.y >= 0 && region.width >= 0 && region.height >= 0 &&
                        region.x + region.width <= all.width && region.y + region.height <= all.height;
    if (!inside) {
        const auto d = [](float v) { return static_cast<double>(v); };
        logWarningf("sprite region %g,%g %gx%g lies outside %s (%gx%g); showing the whole picture", d(region.x),
                    d(region.y), d(region.width), d(region.height), file.c_str(), d(all.width), d(all.height));
    }
    sprite->setSpriteFrame(inside ? SpriteFrame{whole.texture, region} : whole);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(const SpriteFrame& frame) {
    auto sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    return createWithFrame(frameNamed(frameName));
}

void Sprite::setTexture(const std::string& file) { setSpriteFrame(TextureCache::shared().wholeFrame(file)); }

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    // Overrides any size set earlier, so a caller that wants a stretched picture sets the size
    // after the frame.
    setContentSize({frame.rect.width, frame.rect.height});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    const SpriteFrame frame = frameNamed(frameName);
    // Keeps the old picture on an unknown name, whereas createWithFrameName passes the invalid
    // frame on and ends up empty.
    if (frame.isValid()) setSpriteFrame(frame);
}

void Sprite::draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) {
    if (!frame_.isValid()) return;
    const Size size = contentSize();
    // The target is the content size, not the frame's size; this is what stretches the picture.
    QuadDraw quad = quadFor(frame_, {0, 0, size.width, size.height}, toWorld, shown);
    quad.flipX = isFlippedX();
    quad.flipY = isFlippedY();
    quad.additive = additive_;
    device.draw(quad);
}

}  // namespace tolvane
