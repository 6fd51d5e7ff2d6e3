#pragma once
// A region of a texture shown by a sprite, and the interface of nodes that
// can show one (what frame animations drive; the sprite implements it).
#include <memory>

#include "math/Geometry.h"
#include "render/RenderDevice.h"

namespace tolvane {

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;  // texels, top-left origin
    // True when the frame shows a texture.
    bool isValid() const { return texture != nullptr; }
    friend bool operator==(const SpriteFrame& l, const SpriteFrame& r) = default;
};

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    // Shows frame from now on.
    virtual void setSpriteFrame(const SpriteFrame& frame) = 0;
    // The frame shown (invalid when none).
    virtual SpriteFrame spriteFrame() const = 0;
};

}  // namespace tolvane
