#pragma once
// Collects quads as triangles while their texture and blend mode stay the
// same, and hands each run to SDL_RenderGeometry in one call. A run ends when
// the texture or the blend changes, or when the frame ends; draw order is kept
// exactly, so batching never changes what is on screen.
//
// Solid quads are drawn as textured ones sampling a white texel: the software
// renderer ignores the additive blend on untextured geometry, and one path for
// both keeps their look the same on every renderer.
//
// Into a surface of its own (the offscreen frame) a run is drawn by
// TexelRaster instead, which samples as a GL window does; the software
// renderer's geometry would sample every texture nearest.
//
// On a window's software renderer an upright quad is drawn as a rectangle
// whose corner and size are each cut to whole pixels, so two quads that meet
// at a fraction of a pixel (the parts of a stretched picture, a background
// clipped to a redrawn rectangle) left the pixel between them undrawn. There
// the corners of an upright quad are rounded to whole pixels first: quads
// that meet share the same pixel edge, and nothing moves by more than half a
// pixel. A GL window rasterises the shared edges itself and is left exact.
#include <SDL.h>

#include <vector>

#include "render/RenderDevice.h"
#include "sdl/FrameMapping.h"

namespace tolvane {

class QuadBatch {
public:
    // Draws with renderer (not owned); solid quads sample whiteTexel, an all-white texture. With rasterTarget,
    // the software renderer's own target surface, runs are rasterised into it (their textures' texels readable).
    // With snapUprightQuads (a window's software renderer) upright quads' corners are rounded to whole pixels.
    QuadBatch(SDL_Renderer* renderer, SDL_Texture* whiteTexel, SDL_Surface* rasterTarget = nullptr,
              bool snapUprightQuads = false)
        : renderer_(renderer),
          whiteTexel_(whiteTexel),
          rasterTarget_(rasterTarget),
          snapUprightQuads_(snapUprightQuads && rasterTarget == nullptr) {}

    // Appends one quad (mapped through the viewport), flushing first if it starts a new run.
    void add(const QuadDraw& quad, const FrameMapping& mapping);
    // Issues the pending run, if any.
    void flush();
    // Runs drawn (SDL_RenderGeometry calls, or rasterised runs) since the last reset.
    int geometryCalls() const { return geometryCalls_; }
    // Quads added since the last reset.
    int quads() const { return quads_; }
    // Quads skipped because their texture belongs to another (or a destroyed) renderer.
    int unusable() const { return unusable_; }
    // Starts counting again (at the start of a frame).
    void resetCounts() { geometryCalls_ = quads_ = unusable_ = 0; }

private:
    // Rasterises the pending run into rasterTarget_ under the renderer's clip.
    void rasterRun();

    SDL_Renderer* renderer_;
    SDL_Texture* whiteTexel_;
    SDL_Surface* rasterTarget_;
    bool snapUprightQuads_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int geometryCalls_ = 0;
    int quads_ = 0;
    int unusable_ = 0;
};

}  // namespace tolvane
