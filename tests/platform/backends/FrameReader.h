#pragma once
// Reads pixels back from a saved frame, for assertions on what was drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <ostream>
#include <string>

namespace tolvane::testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgba& c) {
        return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
    }
};

class Frame {
public:
    // Loads a PNG as 32-bit pixels; empty() when it cannot be read.
    explicit Frame(const std::string& pngPath) {
        if (SDL_Surface* loaded = IMG_Load(pngPath.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Frame() { SDL_FreeSurface(surface_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool empty() const { return surface_ == nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // The pixel at (x, y), top-left origin.
    Rgba at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 value = 0;
        SDL_memcpy(&value, row + x * 4, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace tolvane::testing
