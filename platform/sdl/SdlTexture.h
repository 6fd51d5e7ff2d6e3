#pragma once
// A texture owned by an SDL renderer.
//
// Caches and sprites may hold a texture longer than the device that made it
// (a test or a tool that makes a second device). SDL frees a renderer's
// textures with the renderer, so each texture shares a small record of its
// renderer's life: once the renderer is gone the texture is never drawn or
// freed again, and a draw of it on another renderer is skipped.
#include <cstdint>
#include <memory>

#include "render/RenderDevice.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace tolvane {

// Whether a renderer still exists; the device clears it before destroying the renderer.
struct RendererLife {
    SDL_Renderer* renderer = nullptr;
    bool alive = true;
    // Sample textures smoothly when scaled (GPU renderers); the software one keeps nearest texels.
    bool smooth = false;
};

class SdlTexture final : public Texture {
public:
    // Takes ownership of the SDL texture made by life's renderer; width and height are its size in texels.
    SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<RendererLife> life);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // The size the scene graph sees: texels, or design units for text drawn at a finer pixel scale.
    int width() const override { return width_; }
    int height() const override { return height_; }
    // Texels per unit of width() and height() (1 but for text drawn for a large window).
    float pixelScale() const { return pixelScale_; }
    // Gives the texture a size in units of pixelScale texels each (text on a large window).
    void setPixelScale(float pixelScale);
    // The SDL texture, for the renderer that made it.
    SDL_Texture* handle() const { return handle_; }
    // True when the texture can be drawn with renderer (its maker, still alive).
    bool isUsableWith(const SDL_Renderer* renderer) const { return life_->alive && life_->renderer == renderer; }
    // A number no other texture of the process ever had: a texture made where a freed one lay is still told apart.
    uint64_t serial() const { return serial_; }

    // A texture with the pixels of a surface (the surface stays the caller's); null and one log line on failure.
    static std::shared_ptr<SdlTexture> fromSurface(const std::shared_ptr<RendererLife>& life, SDL_Surface* surface,
                                                   const char* what);

private:
    SDL_Texture* handle_;
    int texelsW_, texelsH_;
    int width_, height_;
    float pixelScale_ = 1;
    uint64_t serial_;
    std::shared_ptr<RendererLife> life_;
};

}  // namespace tolvane
