#pragma once
// The seam between the scene graph and a backend. The scene graph walks its
// tree and hands the device one textured quad at a time, already placed in
// design units; the device maps design units to pixels through its show-all
// viewport, batches consecutive draws of one texture and presents.
//
// Textures are shared: every owner of a std::shared_ptr<Texture> keeps it
// alive, so caches can drop entries without pulling pictures out from under
// sprites that still show them.
#include <cstdint>
#include <memory>
#include <string>

#include "math/Geometry.h"
#include "render/AffineTransform.h"

namespace tolvane {

class Texture {
public:
    virtual ~Texture() = default;
    // The size in design units (a picture drawn at a density above 1 has more texels than this).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // True when the texture can be drawn now without waiting for its pixels. Devices that decode
    // on the draw itself (offscreen) answer true always, so what is shown never depends on timing there.
    virtual bool isReady() const { return true; }
    // Asks for the pixels ahead of their first draw (a frame animation about to play). The device may
    // decode them on a worker and release them again once nothing has drawn them for a while.
    virtual void prepare() {}
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    std::string fontFile;  // a resolved font file path
    float size = 20;       // in design units
    Color4B color;
    float maxWidth = 0;  // wrap at this width by the rules of breakLines; 0 means one line
    TextAlign align = TextAlign::Left;
};

// One textured quad, or a solid one when texture is null.
struct QuadDraw {
    const Texture* texture = nullptr;
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // texels, top-left origin
    float width = 0, height = 0;                   // local size; local bottom-left is (0,0)
    AffineTransform toWorld;                       // the node's local space to design units
    Color4B color;                                 // tint, with the cascaded opacity in a
    bool flipX = false, flipY = false, additive = false;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // The picture at path, found in the picture set of that scale (its density unless the file declares
    // one), or null (with one log line naming it) when it cannot be read.
    virtual std::shared_ptr<Texture> loadTexture(const std::string& path, int setScale = 1) = 0;
    // Makes shown draw the picture at path (of another set) from now on, keeping its design size and its
    // old pixels until the new ones are in; false when the device cannot (shown stays as it is).
    virtual bool replacePicture(Texture& shown, const std::string& path, int setScale) {
        (void)shown, (void)path, (void)setScale;
        return false;
    }
    // The text drawn once per distinct (font, size, text, colour) and cached; null on failure.
    virtual std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& utf8) = 0;
    // Starts a frame cleared to `clear`.
    virtual void beginFrame(Color4B clear) = 0;
    // Queues one quad; consecutive quads of one texture are drawn in one call.
    virtual void draw(const QuadDraw& quad) = 0;
    // Finishes the frame: presents it (window) or keeps it for a screenshot (offscreen).
    virtual void endFrame() = 0;
    // Writes the last finished frame as a PNG; false on failure, with the reason in *failure
    // ("No space left on device"), or in a log line when failure is null.
    virtual bool saveScreenshot(const std::string& pngPath, std::string* failure = nullptr) = 0;
};

}  // namespace tolvane
