#pragma once
// A texture owned by an SDL renderer. It must not outlive the renderer that made it.
#include "render/RenderDevice.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace tolvane {

class SdlTexture final : public Texture {
public:
    // Takes ownership of the SDL texture.
    SdlTexture(SDL_Texture* handle, int width, int height);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // The SDL texture, for the renderer that made it.
    SDL_Texture* handle() const { return handle_; }

    // A texture with the pixels of a surface (the surface stays the caller's); null and one log line on failure.
    static std::shared_ptr<SdlTexture> fromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                   const char* what);

private:
    SDL_Texture* handle_;
    int width_, height_;
};

}  // namespace tolvane
