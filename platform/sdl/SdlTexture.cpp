#include "sdl/SdlTexture.h"

#include <SDL.h>

#include "base/Log.h"

namespace tolvane {

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height)
    : handle_(handle), width_(width), height_(height) {}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(handle_); }

std::shared_ptr<SdlTexture> SdlTexture::fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                    const char* what) {
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, surface);
    if (handle == nullptr) {
        logf("cannot make a texture of %s: %s", what, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(handle, surface->w, surface->h);
}

}  // namespace tolvane
