#pragma once
// A picture stretched to any size without blurring its border: the cap
// insets cut it into nine parts; the corners keep their size, the edges
// stretch along one axis and the centre along both. When the node is smaller
// than its two caps together, the caps shrink in proportion and the middle
// disappears, rather than overlapping.
#include <memory>
#include <string>

#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

// Cap widths in texels, measured inwards from each edge of the picture.
struct CapInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const CapInsets& l, const CapInsets& r) = default;
};

class NineSliceSprite : public Node {
public:
    NineSliceSprite();

    // The whole picture of file with the given caps, sized to the picture until setContentSize.
    static std::shared_ptr<NineSliceSprite> create(const std::string& file, const CapInsets& caps);
    static std::shared_ptr<NineSliceSprite> createWithFrame(const SpriteFrame& frame, const CapInsets& caps);

    // Shows frame, keeping the current content size (the frame's size when the node has none).
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& spriteFrame() const { return frame_; }
    // Sets the caps; values beyond the picture are clamped to it.
    void setCapInsets(const CapInsets& caps);
    const CapInsets& capInsets() const { return caps_; }

    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override;

private:
    SpriteFrame frame_;
    CapInsets caps_;
};

}  // namespace tolvane
