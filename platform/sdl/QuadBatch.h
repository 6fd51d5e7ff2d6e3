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
// Into a software renderer's own surface (the offscreen frame, or a software
// window's frame buffer) runs are drawn by TexelRaster instead. SDL's
// software renderer samples every texture nearest, and a picture it scales
// samples at places that move with the clip rectangle (it rounds the part of
// the picture the clip leaves to whole texels), so a partial redraw would not
// match a whole one. The raster samples the same texels under any clip. On a
// window, whose look is SDL's nearest texels, upright quads keep sampling the
// nearest texel and only turned ones are smoothed (SDL left their edges and
// the lines inside them jagged); offscreen every quad samples as a GL window
// does.
#include <SDL.h>

#include <vector>

#include "render/RenderDevice.h"
#include "sdl/FrameMapping.h"

namespace tolvane {

class QuadBatch {
public:
    // Draws with renderer (not owned); solid quads sample whiteTexel, an all-white texture.
    QuadBatch(SDL_Renderer* renderer, SDL_Texture* whiteTexel) : renderer_(renderer), whiteTexel_(whiteTexel) {}

    // From now on runs are rasterised into target, the software renderer's own surface (ARGB8888 or RGB888;
    // the textures' texels readable), smoothing only turned quads when asked; null draws through SDL.
    void rasterInto(SDL_Surface* target, bool smoothOnlyTurned);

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
    SDL_Surface* rasterTarget_ = nullptr;
    bool smoothOnlyTurned_ = false;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int geometryCalls_ = 0;
    int quads_ = 0;
    int unusable_ = 0;
};

}  // namespace tolvane
