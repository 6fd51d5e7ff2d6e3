#pragma once
// A node that shows one picture, or one region of it, stretched over its
// content size (which starts as the region's size). A sprite whose file is
// missing is still a sprite: it has no texture, a zero size and draws
// nothing, so game code that places it goes on working.
//
// Sprites show frames for frame animations through FrameDisplay; showing a
// frame resizes the sprite to that frame.
#include <memory>
#include <string>

#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

class Sprite : public Node, public FrameDisplay {
public:
    Sprite();

    // An empty sprite (no picture).
    static std::shared_ptr<Sprite> create();
    // The whole picture of file.
    static std::shared_ptr<Sprite> create(const std::string& file);
    // A region of file, in texels from its top-left corner; the whole picture (logged) when it lies outside.
    static std::shared_ptr<Sprite> create(const std::string& file, const Rect& region);
    // A frame as given.
    static std::shared_ptr<Sprite> createWithFrame(const SpriteFrame& frame);
    // A frame from the sprite-frame cache; an empty sprite (logged) when the name is unknown.
    static std::shared_ptr<Sprite> createWithFrameName(const std::string& frameName);

    // Shows the whole picture of file and takes its size.
    void setTexture(const std::string& file);
    // Shows frame and takes its size.
    void setSpriteFrame(const SpriteFrame& frame) override;
    // Shows a frame from the sprite-frame cache; unchanged (logged) when the name is unknown.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame spriteFrame() const override { return frame_; }
    // True when draws add light (particles, glows) instead of covering.
    bool isAdditive() const { return additive_; }
    void setAdditive(bool additive) { additive_ = additive; }

    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override;

private:
    SpriteFrame frame_;
    bool additive_ = false;
};

// The game's image widget draws exactly like a sprite.
using ImageView = Sprite;

// The frame named frameName in the sprite-frame cache, or an invalid frame (logged once per name).
SpriteFrame frameNamed(const std::string& frameName);
// The sub-rectangle of frame's region given in texels relative to that region.
SpriteFrame subFrame(const SpriteFrame& frame, const Rect& region);
// One quad showing frame over a local rectangle; the caller adds the transform and colour.
QuadDraw quadFor(const SpriteFrame& frame, const Rect& local, const AffineTransform& toWorld, Color4B shown);

}  // namespace tolvane
