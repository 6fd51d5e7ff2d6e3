/*
 * Draws a picture as up to nine quads whose borders keep their thickness while the middle takes up
 * the remaining size. The setters keep the caps within the current frame; draw() splits each axis
 * with splitAxis and pairs the three columns with the three rows.
 */
#include "NineSliceSprite.h"

#include <algorithm>

#include "render/RenderDevice.h"
#include "resources/TextureCache.h"
#include "widgets/Sprite.h"

namespace tolvane {
namespace {

// One axis of the nine-slice: three source spans and three destination spans.
struct Spans {
    float source[3];
    float dest[3];
};

// Only the destination caps shrink; the source spans stay whole, so a tight node shows complete
// corners made smaller. A 100-texel length with caps 20 and 30 drawn at 40 shrinks by 0.8, giving
// 16, 0 and 24.
Spans splitAxis(float sourceLength, float firstCap, float lastCap, float destLength) {
    const float middle = std::max(0.0f, sourceLength - firstCap - lastCap);
    const float caps = firstCap + lastCap;
    const float shrink = (caps > destLength && caps > 0) ? destLength / caps : 1.0f;
    const float first = firstCap * shrink;
    const float last = lastCap * shrink;
    return {{firstCap, middle, lastCap}, {first, std::max(0.0f, destLength - first - last), last}};
}

}  // namespace

NineSliceSprite::NineSliceSprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<NineSliceSprite> NineSliceSprite::create(const std::string& file, const CapInsets& caps) {
    return createWithFrame(TextureCache::shared().wholeFrame(file), caps);
}

std::shared_ptr<NineSliceSprite> NineSliceSprite::createWithFrame(const SpriteFrame& frame, const CapInsets& caps) {
    auto sprite = std::make_shared<NineSliceSprite>();
    // The frame goes first because setCapInsets clamps to its size.
    sprite->setSpriteFrame(frame);
    sprite->setCapInsets(caps);
    return sprite;
}

void NineSliceSprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    if (contentSize() == Size{}) setContentSize({frame.rect.width, frame.rect.height});
    // Fits the caps to the new frame. The stored caps are the clamped ones, so caps cut down by a
    // small frame do not grow back with a larger one.
    setCapInsets(caps_);
}

void NineSliceSprite::setCapInsets(const CapInsets& caps) {
    const float w = frame_.rect.width, h = frame_.rect.height;
    caps_.left = std::clamp(caps.left, 0.0f, w);
    // The second cap gets only what the first leaves: on a width of 10, left 8 and right 5 become
    // 8 and 2. The source spans therefore never overlap.
    caps_.right = std::clamp(caps.right, 0.0f, w - caps_.left);
    caps_.top = std::clamp(caps.top, 0.0f, h);
    caps_.bottom = std::clamp(caps.bottom, 0.0f, h - caps_.top);
}

void NineSliceSprite::draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) {
    if (!frame_.isValid()) return;
    const Size size = contentSize();
    const Spans across = splitAxis(frame_.rect.width, caps_.left, caps_.right, size.width);
    // Texture rows run top-down while local y runs up: the top cap is drawn highest.
    const Spans down = splitAxis(frame_.rect.height, caps_.top, caps_.bottom, size.height);

    // srcY grows downwards through the texture while destTop falls from the node's top edge, so
    // row 0 is the top cap in both.
    float srcY = 0, destTop = size.height;
    for (int row = 0; row < 3; ++row) {
        const float destBottom = destTop - down.dest[row];
        float srcX = 0, destX = 0;
        for (int col = 0; col < 3; ++col) {
            // Leaves out parts without area, such as a zero cap or a middle squeezed away; the
            // offsets below still advance past them.
            if (across.source[col] > 0 && down.source[row] > 0 && across.dest[col] > 0 && down.dest[row] > 0) {
                const SpriteFrame part = subFrame(frame_, {srcX, srcY, across.source[col], down.source[row]});
                device.draw(quadFor(part, {destX, destBottom, across.dest[col], down.dest[row]}, toWorld, shown));
            }
            srcX += across.source[col];
            destX += across.dest[col];
        }
        srcY += down.source[row];
        destTop = destBottom;
    }
}

}  // namespace tolvane
