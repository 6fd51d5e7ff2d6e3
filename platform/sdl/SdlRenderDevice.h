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
#include <cstdint>
#include <memory>
#include <string>

#include "render/RenderDevice.h"
#include "sdl/FrameMapping.h"
#include "sdl/QuadBatch.h"
#include "sdl/SdlTextCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace tolvane {

class SdlTexture;
struct RendererLife;

// Counts of the last finished frame.
struct FrameStats {
    int geometryCalls = 0;  // SDL_RenderGeometry calls (one per run of one texture and blend)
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

    std::shared_ptr<Texture> loadTexture(const std::string& path) override;
    std::shared_ptr<Texture> renderText(const TextStyle& style, const std::string& utf8) override;
    void beginFrame(Color4B clear) override;
    void draw(const QuadDraw& quad) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& pngPath) override;

    // A texture with a copy of a surface's pixels (for pictures made in code); null on failure.
    std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface);
    // Changes the design area (and the mapping, at once).
    void setDesignSize(float designW, float designH);
    // The mapping in use for the current (or last) frame.
    const FrameMapping& mapping() const { return mapping_; }
    // Recomputes the mapping from the renderer's current output size (also done by beginFrame).
    void updateViewport();
    // Counts of the last finished frame.
    const FrameStats& lastFrameStats() const { return lastFrame_; }
    // Frames drawn and presented since the device was made.
    uint64_t framesPresented() const { return framesPresented_; }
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
    // The SDL renderer, for code that draws next to the scene (benchmarks).
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target, bool software, float designW, float designH);

    SDL_Renderer* renderer_;
    std::shared_ptr<RendererLife> life_;
    SDL_Surface* target_;               // the offscreen frame; null on a window
    SDL_Surface* keptFrame_ = nullptr;  // last finished window frame, when keeping frames
    bool software_;
    bool keepFrames_ = false;
    bool drawing_ = true;
    bool hasFinishedFrame_ = false;
    float designW_, designH_;
    std::shared_ptr<SdlTexture> whiteTexel_;  // what solid quads sample
    FrameMapping mapping_;
    QuadBatch batch_;
    std::unique_ptr<SdlTextCache> text_;  // reset before the renderer goes
    FrameStats lastFrame_;
    uint64_t framesPresented_ = 0;
};

// Makes device the director's, dropping cached pictures of any earlier device (they cannot be drawn on this one).
void attachToDirector(SdlRenderDevice& device);
// Ends the director's scenes, takes device away from it and drops the cached pictures and frames made with it.
void detachFromDirector(const SdlRenderDevice& device);

}  // namespace tolvane
