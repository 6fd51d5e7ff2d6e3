#include "PlainScene.h"

#include <cmath>
#include <numbers>

namespace tolvane::bench {

PlainScene::PlainScene(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures,
                       std::vector<SpriteSetup> setups)
    : renderer_(renderer), textures_(textures), setups_(std::move(setups)), angles_(setups_.size(), 0.0f) {}

void PlainScene::flush(SDL_Texture* texture) {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void PlainScene::frame(double dtSec) {
    timeSec_ += dtSec;
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const FrameMapping mapping({kDesignW, kDesignH}, {static_cast<float>(w), static_cast<float>(h)});
    const FramePixelRect area = mapping.designArea();
    const SDL_Rect clip{area.x, area.y, area.w, area.h};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, 20, 80, 50, 255);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);

    const auto alpha = static_cast<Uint8>(opacityAt(timeSec_));
    const float half = kPictureSize / 2.0f;
    SDL_Texture* current = nullptr;
    for (std::size_t i = 0; i < setups_.size(); ++i) {
        const SpriteSetup& s = setups_[i];
        angles_[i] += static_cast<float>(s.spinDegPerSec * dtSec);
        SDL_Texture* texture = textures_[static_cast<std::size_t>(s.texture)];
        if (texture != current) {
            flush(current);
            current = texture;
        }
        const float radians = angles_[i] * std::numbers::pi_v<float> / 180.0f;
        const float a = s.scale * std::cos(radians), b = -s.scale * std::sin(radians);
        const float c = -b, d = a;
        const float tx = s.x - (a * half + c * half), ty = s.y - (b * half + d * half);
        const int base = static_cast<int>(vertices_.size());
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners) {
            const float lx = corner[0] * kPictureSize, ly = corner[1] * kPictureSize;
            const float wx = a * lx + c * ly + tx, wy = b * lx + d * ly + ty;
            vertices_.push_back(
                {{mapping.pixelX(wx), mapping.pixelY(wy)}, {255, 255, 255, alpha}, {corner[0], 1 - corner[1]}});
        }
        for (int index : {0, 1, 3, 1, 2, 3}) indices_.push_back(base + index);
    }
    flush(current);
    SDL_RenderPresent(renderer_);
}

}  // namespace tolvane::bench
