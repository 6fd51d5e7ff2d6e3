#include "sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace tolvane {
namespace {
// Textures are made on the main thread only.
uint64_t lastSerial = 0;
}  // namespace

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<RendererLife> life)
    : handle_(handle),
      texelsW_(width),
      texelsH_(height),
      width_(width),
      height_(height),
      serial_(++lastSerial),
      life_(std::move(life)) {}

void SdlTexture::setPixelScale(float pixelScale) {
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    width_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(texelsW_) / pixelScale_)));
    height_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(texelsH_) / pixelScale_)));
}

SdlTexture::~SdlTexture() {
    if (life_->alive) SDL_DestroyTexture(handle_);
}

std::shared_ptr<SdlTexture> SdlTexture::fromSurface(const std::shared_ptr<RendererLife>& life, SDL_Surface* surface,
                                                    const char* what) {
    SDL_Texture* handle = SDL_CreateTextureFromSurface(life->renderer, surface);
    if (handle == nullptr) {
        logWarningf("cannot make a texture of %s: %s", what, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    if (life->smooth) SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(handle, surface->w, surface->h, life);
}

}  // namespace tolvane
