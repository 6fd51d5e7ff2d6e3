#pragma once
// A texture owned by an SDL renderer.
//
// Caches and sprites may hold a texture longer than the device that made it
// (a test or a tool that makes a second device). SDL frees a renderer's
// textures with the renderer, so each texture shares a small record of its
// renderer's life: once the renderer is gone the texture is never drawn or
// freed again, and a draw of it on another renderer is skipped.
//
// Pixels on demand: a texture made from a file knows its size from the file's
// header and has no pixels until it is first drawn or prepared, and the
// device's PictureStore may release them again (they are decoded anew from
// the file when next needed). Textures made from pixels in memory keep them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/RenderDevice.h"

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace tolvane {

class PictureStore;

// Whether a renderer still exists; the device clears it before destroying the renderer.
struct RendererLife {
    SDL_Renderer* renderer = nullptr;
    bool alive = true;
    // Textures are streaming ARGB8888 ones, so the raster can read their texels (on the software renderer a
    // lock hands out the texture's own pixels, without a copy).
    bool readableTexels = false;
    // Where file pictures are prepared and released (the device's); null: they decode on their first draw.
    PictureStore* pictures = nullptr;
    // Seconds on the device's clock at the start of the frame being drawn (when pictures were last used).
    double nowSec = 0;
};

class SdlTexture final : public Texture, public std::enable_shared_from_this<SdlTexture> {
public:
    // Takes ownership of the SDL texture made by life's renderer; width and height are its size in texels.
    SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<RendererLife> life);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // A texture of the picture file at path, of the given texel size, without pixels until they are needed.
    static std::shared_ptr<SdlTexture> ofFile(const std::shared_ptr<RendererLife>& life, std::string path, int texelsW,
                                              int texelsH);
    // Makes a surface of the texture's texel size when its pixels are first needed (text measured, not drawn).
    using PixelMaker = std::function<SDL_Surface*()>;
    // A texture of the given texel size whose pixels maker draws on its first draw; they are kept from then on.
    static std::shared_ptr<SdlTexture> deferred(const std::shared_ptr<RendererLife>& life, int texelsW, int texelsH,
                                                PixelMaker maker, std::string what);

    // The size the scene graph sees: design units (texels divided by the pixel scale).
    int width() const override { return width_; }
    int height() const override { return height_; }
    // Ready when its pixels are in, or when the device decodes them on the draw itself.
    bool isReady() const override;
    // Hands the picture to the device's store to decode ahead and to release when unused.
    void prepare() override;

    // Texels per design unit (a picture drawn at 2x, text drawn for a large window).
    float pixelScale() const { return pixelScale_; }
    // Gives the texture a size in units of pixelScale texels each.
    void setPixelScale(float pixelScale);
    // Shows the texture no wider than designWidth units, its height as it is: wrapped text whose lines,
    // broken at the design size, come out a little wider at this pixel scale (its glyphs' advances round
    // to other whole pixels) is drawn that little narrower, so it never runs past its maximum width.
    void narrowTo(int designWidth);
    // The SDL texture, for the renderer that made it; null while its pixels are not in.
    SDL_Texture* handle() const { return handle_; }
    // The SDL texture to draw now, decoding the pixels first when they are not in; marks the texture used.
    // Null when they cannot be decoded (logged once). Const: the pixels are a cache of the file.
    SDL_Texture* drawHandle() const;
    // True when the texture can be drawn with renderer (its maker, still alive).
    bool isUsableWith(const SDL_Renderer* renderer) const { return life_->alive && life_->renderer == renderer; }
    // A number no other texture of the process ever had: a texture made where a freed one lay is still told apart.
    uint64_t serial() const { return serial_; }
    // True when its pixels are in.
    bool isResident() const { return handle_ != nullptr; }
    // True when its pixels come from a file, so they can be released and decoded again.
    bool isReleasable() const { return !path_.empty(); }
    // The file the pixels come from ("" for pixels made in memory).
    const std::string& path() const { return path_; }
    // Frees the pixels of a file picture (they come back on the next draw); pixels made in memory stay.
    void release();
    // Makes the pixels from a decoded surface of the texture's size (the store's worker decodes them); false
    // and one log line when it does not fit.
    bool adopt(SDL_Surface* surface) { return adoptPixels(surface); }
    // Moves the texture to the picture at path (of another set, texelsW x texelsH at pixelScale): at once when
    // its pixels are not in, else once swapIn brings the new ones; the design size stays as it is.
    void retarget(std::string path, int texelsW, int texelsH, float pixelScale);
    // True while a retarget waits for its pixels (the old ones are still drawn).
    bool isSwapping() const { return !pendingPath_.empty(); }
    // The file a waiting retarget shows.
    const std::string& swapPath() const { return pendingPath_; }
    // Replaces the pixels by a surface of the waiting retarget's file and completes it; false (logged) when it
    // does not fit, and then the texture keeps its old set.
    bool swapIn(SDL_Surface* surface);
    // Seconds on the device's clock when it was last drawn or prepared.
    double lastUsedSec() const { return lastUsedSec_; }
    // In the frame being drawn, redrawn or not: a frame that repaints only what changed still shows it.
    void markShown() const { lastUsedSec_ = life_->nowSec; }
    // True once it was prepared (an animation's frame): the store may release it under its byte budget.
    bool isStreamed() const { return streamed_; }
    // Bytes its pixels take while in (four per texel).
    std::size_t residentBytes() const;

    // A texture with the pixels of a surface (the surface stays the caller's); null and one log line on failure.
    static std::shared_ptr<SdlTexture> fromSurface(const std::shared_ptr<RendererLife>& life, SDL_Surface* surface,
                                                   const char* what);

private:
    static SDL_Texture* makeHandle(const RendererLife& life, SDL_Surface* surface, const char* what);
    bool adoptPixels(SDL_Surface* surface) const;
    // Makes the waiting retarget's file the texture's own (its pixels not in yet).
    void takePendingFile() const;

    mutable SDL_Texture* handle_;
    mutable int texelsW_, texelsH_;
    int width_, height_;
    mutable float pixelScale_ = 1;
    mutable uint64_t serial_;
    std::shared_ptr<RendererLife> life_;
    mutable std::string path_;
    PixelMaker maker_;
    std::string what_;  // names a deferred texture in log lines
    mutable std::string pendingPath_;
    mutable int pendingTexelsW_ = 0, pendingTexelsH_ = 0;
    mutable float pendingScale_ = 1;
    mutable bool undecodable_ = false;
    mutable double lastUsedSec_ = 0;
    bool streamed_ = false;
};

}  // namespace tolvane
