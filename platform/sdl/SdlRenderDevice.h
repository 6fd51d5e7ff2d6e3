#pragma once
// The render device on SDL_Renderer, for both backends: on a window (an
// accelerated renderer, falling back to the software one) and offscreen (the
// software renderer drawing into a surface, which needs no display at all).
// One implementation serves both so that a headless screenshot shows exactly
// what the window would.
//
// Each frame the frame is cleared to black, the design area (show-all, see
// FrameMapping) is filled with the clear colour, and quads are clipped to
// it so nothing spills into the bars. The frame size is read from the renderer
// at the start of each frame, so a resized window is followed at once.
//
// Only what changed is drawn. The quads of a frame are kept until its end and
// compared with the last frame's (FrameDamage): a frame that draws exactly
// what the last one did is neither drawn nor presented, and one that changes
// a few quads redraws only the rectangles they cover now and covered before,
// each cleared to the clear colour and then drawn with every quad that meets
// it, in order. Each quad is drawn whole under the renderer's clip rectangle,
// never cut to the rectangle being redrawn: a scaled picture cut to another
// rectangle samples its texels at other places, and the redrawn rectangle
// would show at its edges. On the software renderer (offscreen and on a
// window) the quads are rasterised by TexelRaster, whose cost follows the
// clip and whose sampling does not depend on it (QuadBatch says why SDL's own
// does). So a partial redraw sets exactly the pixels a whole redraw would
// (RedrawCheck compares the two on request).
//
// The picture has to outlive a present for that: offscreen it is the target
// surface; on a window it is a canvas texture, copied to the window for each
// present (a window's back buffer is undefined after a present), or the
// window system's frame buffer under the software renderer. Losing the pixels
// (a resize, an exposed window, frames not drawn) makes the next frame a
// whole redraw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/RenderDevice.h"
#include "sdl/FrameDamage.h"
#include "sdl/FrameMapping.h"
#include "sdl/QuadBatch.h"
#include "sdl/RedrawCheck.h"
#include "sdl/SdlTextCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tolvane {

class PictureStore;
class SdlTexture;
struct RendererLife;

// Counts of the last finished frame.
struct FrameStats {
    int geometryCalls = 0;  // runs drawn (one per run of one texture and blend; rasterised offscreen)
    int quads = 0;
    int skipped = 0;  // quads whose texture belongs to another or a destroyed renderer
};

class SdlRenderDevice final : public RenderDevice {
public:
    // A device on a window (not owned), with vsync when available; null and one log line on failure.
    static std::unique_ptr<SdlRenderDevice> forWindow(SDL_Window* window, float designW, float designH);
    // A device drawing into a frame of its own of the given pixel size; null and one log line on failure.
    static std::unique_ptr<SdlRenderDevice> offscreen(int frameW, int frameH, float designW, float designH);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    std::shared_ptr<Texture> loadTexture(const std::string& path, int setScale = 1) override;
    bool replacePicture(Texture& shown, const std::string& path, int setScale) override;
    std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& utf8) override;
    void beginFrame(Color4B clear) override;
    void draw(const QuadDraw& quad) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& pngPath, std::string* failure = nullptr) override;

    // A texture with a copy of a surface's pixels (for pictures made in code); null on failure.
    std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface);
    // Changes the design area (and the mapping, at once).
    void setDesignSize(float designW, float designH);
    // The mapping in use for the current (or last) frame.
    const FrameMapping& mapping() const { return mapping_; }
    // Recomputes the mapping from the renderer's current output size (also done by beginFrame).
    void updateViewport();
    // Counts of the last finished frame (all 0 for a frame that changed nothing).
    const FrameStats& lastFrameStats() const { return lastFrame_; }
    // Frames drawn and presented since the device was made.
    uint64_t framesPresented() const { return framesPresented_; }
    // Frames that drew exactly what the one before did, so nothing was drawn or presented.
    uint64_t framesUnchanged() const { return framesUnchanged_; }
    // The rectangles the last presented frame redrew (the whole design area when it redrew everything).
    const std::vector<FramePixelRect>& lastDamage() const { return lastDamage_; }
    // The next frame redraws and presents everything (the shown pixels were lost, say by an exposed window).
    void invalidateFrame() { damage_.invalidate(); }
    // Compares every partial redraw with a whole redraw of the same frame (RedrawCheck.h); off by default.
    void setCheckingRedraws(bool checking) { checkingRedraws_ = checking; }
    // What the comparisons found since the check was turned on.
    const RedrawCheck& redrawCheck() const { return redrawCheck_; }
    // Text rasterisations and cache hits since the device was made.
    const TextCacheStats& textStats() const { return text_->stats(); }
    // Whether the renderer is the software one.
    bool isSoftware() const { return software_; }
    // On a window, keeps a copy of each finished frame so saveScreenshot has one (off by default: it costs a
    // read-back).
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    // While off, frames are not drawn at all (pictures and text still load):
    // the headless runner steps fast and draws only the frames it saves.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }
    // Streaming (a window's default): animation frames decode ahead on a worker (or, without one, when the
    // store is told to) and are released when unused; off (offscreen's default), every picture decodes on its
    // first draw and stays.
    void setStreaming(bool streaming, bool useWorker = true);
    // The store of prepared pictures while streaming; null otherwise.
    PictureStore* pictures() const { return pictures_.get(); }
    // Whether each frame reads SDL's clock for setClockSec (a window's default); off, its owner sets the clock
    // (a headless run's virtual time).
    void setClockedBySdl(bool clocked) { clockedBySdl_ = clocked; }
    // Sets the clock pictures are used and released by, delivers decoded pictures and releases unused ones
    // (a window does this at the start of each frame from SDL's clock).
    void setClockSec(double nowSec);
    // The SDL renderer, for code that draws next to the scene (benchmarks).
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target, bool software, float designW, float designH);
    // Makes or remakes a window's canvas to the frame size; false when there is none.
    bool ensureCanvas();
    void drawWhole();
    void drawDamage(const std::vector<FramePixelRect>& rects);
    // Draws every quad of the frame that meets rect, under the renderer's clip (set by the caller).
    void drawQuadsMeeting(FramePixelRect rect);
    // Draws the frame again whole and compares it with the partial redraw just made.
    void checkAgainstWholeRedraw(const std::vector<FramePixelRect>& rects);
    // Reads the picture being drawn into pixels (ARGB8888, rows unpadded); false when the renderer refuses.
    bool readFrame(std::vector<uint32_t>& pixels, int& width, int& height);
    void present();

    SDL_Renderer* renderer_;
    std::shared_ptr<RendererLife> life_;
    SDL_Surface* target_;               // the offscreen frame; null on a window
    SDL_Surface* keptFrame_ = nullptr;  // last finished window frame, when keeping frames
    bool software_;
    bool keepFrames_ = false;
    bool clockedBySdl_;
    bool drawing_ = true;
    bool hasFinishedFrame_ = false;
    float designW_, designH_;
    std::shared_ptr<SdlTexture> whiteTexel_;  // what solid quads sample
    FrameMapping mapping_;
    QuadBatch batch_;
    std::unique_ptr<SdlTextCache> text_;  // reset before the renderer goes
    std::unique_ptr<PictureStore> pictures_;
    double lastSweepSec_ = 0;
    FrameStats lastFrame_;
    uint64_t framesPresented_ = 0;
    uint64_t framesUnchanged_ = 0;
    std::vector<QuadDraw> quads_;  // this frame's as they are drawn at its end (see the top of this file)
    std::vector<FramePixelRect> quadBounds_;
    FrameDamage damage_;
    std::vector<FramePixelRect> lastDamage_;
    Color4B clear_;
    float lastScale_ = 0, lastOriginX_ = 0, lastOriginY_ = 0;  // the mapping the kept picture was drawn with
    int lastFrameW_ = 0, lastFrameH_ = 0;                      // and the frame's size
    bool checkingRedraws_ = false;
    RedrawCheck redrawCheck_;
    std::vector<uint32_t> partialPixels_, wholePixels_;
    SDL_Texture* canvas_ = nullptr;  // a window's lasting picture
    int canvasW_ = 0, canvasH_ = 0;
    bool canvasRefused_ = false;
};

// Makes device the director's, dropping cached pictures of any earlier device (they cannot be drawn on this one).
void attachToDirector(SdlRenderDevice& device);
// Ends the director's scenes, takes device away from it and drops the cached pictures and frames made with it.
void detachFromDirector(const SdlRenderDevice& device);

}  // namespace tolvane
