#pragma once
// Draws textured quads straight into an ARGB8888 surface, sampling the texels
// bilinearly (or nearest, for a texture set so), for the offscreen frame.
//
// SDL's software renderer fills SDL_RenderGeometry triangles with the nearest
// texel whatever the texture's scale mode, so a saved frame showed every
// magnified picture blocky while a GL window filters it. This raster samples
// as a GL window does: at each pixel's centre, with the texel centres at half
// texels and the edges clamped to the texture's own, on straight (not
// premultiplied) texels, and it covers a pixel when its centre lies in the
// quad, without edge anti-aliasing. Its colour modulation and blending follow
// the software renderer's integer formulas, so solid and unscaled quads come
// out as they did there. Rejected: SDL_RenderCopyEx, which honours the scale
// mode but takes whole-pixel rectangles (sub-pixel placements would jump) and
// stages every scaled, blended copy through two temporary surfaces.
#include <SDL.h>

namespace tolvane {

// The texels a quad samples: ARGB8888 words, row after row.
struct TexelView {
    const Uint32* pixels = nullptr;
    int pitchWords = 0;  // words from one row to the next
    int width = 0, height = 0;
    bool linear = true;  // bilinear; nearest when false
};

// Draws the parallelogram whose corners 0, 1 and 3 (of 0-1-2-3 around it, as QuadBatch makes them) are
// given, with the texture coordinates and colour of its vertices, into target within clip.
void rasterQuad(SDL_Surface* target, const SDL_Rect& clip, const TexelView& texels, SDL_BlendMode blend,
                const SDL_Vertex& corner0, const SDL_Vertex& corner1, const SDL_Vertex& corner3);

}  // namespace tolvane
