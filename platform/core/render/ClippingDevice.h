#pragma once
// The device a node that clips its children draws them through
// (Node::setClipsChildren): it passes everything on to the device beneath and
// cuts each quad to the node's content rectangle, (0,0)-(size) under the
// node's transform to the world, so nothing of a long page shows outside its
// window. Clips nest: a clipping node inside another draws through both.
//
// An upright quad (not turned against the rectangle; any scale and flip) is
// cut into the one quad that lies inside: its size, place and source
// rectangle shrink together, so the part that remains shows the texels it
// showed whole. A turned quad cannot be cut into one quad; it is drawn when it
// lies wholly inside and left out otherwise, so a clip never lets anything
// show outside its rectangle.
//
// Rejected: a clip rectangle handed to the backends, which would cut in
// pixels (and differ between the window's renderer, the software raster and
// the recording device), and a stencil, which the batched quads have no use for.
#include <optional>

#include "render/RenderDevice.h"

namespace tolvane {

// quad cut to the rectangle (0,0)-(size) of the space clipToWorld maps into the world; nothing when
// no part of it is inside, when the rectangle is empty or has no area in the world (a node at scale 0),
// or when the quad is turned against the rectangle and not wholly inside it.
std::optional<QuadDraw> cutToRectangle(const QuadDraw& quad, const AffineTransform& clipToWorld, Size size);

class ClippingDevice final : public RenderDevice {
public:
    // Draws into inner, cut to the rectangle (0,0)-(size) that clipToWorld maps into the world.
    ClippingDevice(RenderDevice& inner, const AffineTransform& clipToWorld, Size size)
        : inner_(inner), clipToWorld_(clipToWorld), size_(size) {}

    std::shared_ptr<Texture> loadTexture(const std::string& path, int setScale = 1) override {
        return inner_.loadTexture(path, setScale);
    }
    bool replacePicture(Texture& shown, const std::string& path, int setScale) override {
        return inner_.replacePicture(shown, path, setScale);
    }
    std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& utf8) override {
        return inner_.renderText(style, utf8);
    }
    void beginFrame(Color4B clear) override { inner_.beginFrame(clear); }
    // Draws what of quad lies inside the rectangle.
    void draw(const QuadDraw& quad) override {
        if (const std::optional<QuadDraw> cut = cutToRectangle(quad, clipToWorld_, size_)) inner_.draw(*cut);
    }
    void endFrame() override { inner_.endFrame(); }
    bool saveScreenshot(const std::string& pngPath, std::string* failure = nullptr) override {
        return inner_.saveScreenshot(pngPath, failure);
    }

private:
    RenderDevice& inner_;
    AffineTransform clipToWorld_;
    Size size_;
};

}  // namespace tolvane
