#include "sdl/QuadBatch.h"

#include <cmath>

#include "sdl/SdlTexture.h"
#include "sdl/TexelRaster.h"

namespace tolvane {
namespace {

struct Corner {
    float fx, fy;  // fraction of the quad's width and height, from its bottom-left
};
constexpr Corner kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// The diagonal runs from corner 1 to corner 3. Split along 0-2, a quad turned
// a quarter comes out transposed on SDL's software renderer (and every quad
// draws several times slower there); split along 1-3 all are right.
constexpr int kCornerIndices[6] = {0, 1, 3, 1, 2, 3};

}  // namespace

void QuadBatch::add(const QuadDraw& quad, const FrameMapping& mapping) {
    const auto* sdlTexture = dynamic_cast<const SdlTexture*>(quad.texture);
    if (quad.texture != nullptr && (sdlTexture == nullptr || !sdlTexture->isUsableWith(renderer_))) {
        ++unusable_;
        return;
    }
    SDL_Texture* texture = sdlTexture != nullptr ? sdlTexture->drawHandle() : whiteTexel_;
    if (sdlTexture != nullptr && texture == nullptr) {
        ++unusable_;
        return;
    }
    const SDL_BlendMode blend = quad.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) flush();
    texture_ = texture;
    blend_ = blend;
    ++quads_;

    // Texture coordinates: local bottom-left is the source rectangle's
    // bottom-left texel corner (texels count from the top). A source of zero
    // size, and any solid quad, spans the whole texture (a degenerate span
    // would make the software renderer fill without blending).
    float srcX = 0, srcY = 0, srcW = 1, srcH = 1;
    float texW = 1, texH = 1;
    if (sdlTexture != nullptr) {
        texW = static_cast<float>(sdlTexture->width());
        texH = static_cast<float>(sdlTexture->height());
        const bool wholeTexture = quad.srcW <= 0 || quad.srcH <= 0;
        srcX = wholeTexture ? 0 : quad.srcX;
        srcY = wholeTexture ? 0 : quad.srcY;
        srcW = wholeTexture ? texW : quad.srcW;
        srcH = wholeTexture ? texH : quad.srcH;
    }
    const AffineTransform& m = quad.toWorld;
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    const bool snap = snapUprightQuads_ && m.b == 0 && m.c == 0;
    const int base = static_cast<int>(vertices_.size());
    for (const Corner& corner : kCorners) {
        const float lx = corner.fx * quad.width;
        const float ly = corner.fy * quad.height;
        const float wx = m.a * lx + m.c * ly + m.tx;
        const float wy = m.b * lx + m.d * ly + m.ty;
        const float u = quad.flipX ? 1 - corner.fx : corner.fx;
        const float v = quad.flipY ? corner.fy : 1 - corner.fy;
        float px = mapping.pixelX(wx), py = mapping.pixelY(wy);
        if (snap) px = std::round(px), py = std::round(py);
        vertices_.push_back(SDL_Vertex{{px, py}, color, {(srcX + u * srcW) / texW, (srcY + v * srcH) / texH}});
    }
    for (int index : kCornerIndices) indices_.push_back(base + index);
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    if (rasterTarget_ != nullptr) {
        rasterRun();
        ++geometryCalls_;
        vertices_.clear();
        indices_.clear();
        return;
    }
    // Draws already queued for this texture go out before its blend mode
    // changes, so each keeps the mode it was queued with on every renderer.
    SDL_BlendMode current = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture_, &current);
    if (current != blend_) {
        SDL_RenderFlush(renderer_);
        SDL_SetTextureBlendMode(texture_, blend_);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++geometryCalls_;
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::rasterRun() {
    // Fills and clears the renderer queued must land first.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, rasterTarget_->w, rasterTarget_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    void* pixels = nullptr;
    int pitch = 0;
    TexelView texels;
    SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(texture_, nullptr, nullptr, &texels.width, &texels.height) != 0 ||
        SDL_GetTextureScaleMode(texture_, &scaleMode) != 0 || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0)
        return;
    texels.pixels = static_cast<const Uint32*>(pixels);
    texels.pitchWords = pitch / 4;
    texels.linear = scaleMode != SDL_ScaleModeNearest;
    for (std::size_t quad = 0; quad + 3 < vertices_.size(); quad += 4)
        rasterQuad(rasterTarget_, clip, texels, blend_, vertices_[quad], vertices_[quad + 1], vertices_[quad + 3]);
    SDL_UnlockTexture(texture_);
}

}  // namespace tolvane
