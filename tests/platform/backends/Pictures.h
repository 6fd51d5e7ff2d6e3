#pragma once
// Small pictures made in code for the backend tests, so no binary fixture is
// needed beyond the stored reference frame.
#include <SDL.h>

#include <memory>

#include "sdl/SdlRenderDevice.h"

namespace tolvane::testing {

// A w x h picture split into four quadrants of the given colours
// (top-left, top-right, bottom-left, bottom-right), so rotation and flips show.
inline std::shared_ptr<Texture> quadrantPicture(SdlRenderDevice& device, int w, int h, SDL_Color tl, SDL_Color tr,
                                                SDL_Color bl, SDL_Color br) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br);
            const SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        }
    }
    std::shared_ptr<Texture> texture = device.textureFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// A picture of one colour.
inline std::shared_ptr<Texture> plainPicture(SdlRenderDevice& device, int w, int h, SDL_Color c) {
    return quadrantPicture(device, w, h, c, c, c, c);
}

}  // namespace tolvane::testing
