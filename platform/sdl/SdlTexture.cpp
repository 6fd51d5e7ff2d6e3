/*
 * Holds a picture or text as an SDL texture whose pixels may arrive after its size is known.
 * Pixels come in through drawHandle, adopt or swapIn, each ending in makeHandle; a null handle_
 * means they are not in. A non-empty path_ marks a file picture, which release can empty and a
 * later draw decodes again. A retarget parks the new file in the pending fields while old pixels
 * are shown, and takePendingFile moves them over. Every SDL call on the renderer's textures
 * depends on the shared life record still being alive.
 */
#include "sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "sdl/PictureStore.h"

namespace tolvane {
namespace {
// Textures are made on the main thread only.
uint64_t lastSerial = 0;

// A streaming ARGB8888 texture with the pixels of surface; null (SDL's error set) when it cannot be made.
SDL_Texture* readableTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    // A decoded picture is ARGB8888 already (decodePictureFile): its pixels go to the texture as they are. A
    // copy here would be one more picture's worth of memory at the peak of a new set coming in (64 MB for
    // the card atlas at the densest set).
    SDL_Surface* converted = nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted == nullptr) return nullptr;
    }
    const SDL_Surface* argb = converted != nullptr ? converted : surface;
    SDL_Texture* handle =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    // SDL copies the rows by the surface's own pitch, so padded rows are fine. A texture whose
    // upload failed is destroyed rather than returned with undefined pixels.
    if (handle != nullptr && SDL_UpdateTexture(handle, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(handle);
        handle = nullptr;
    }
    // Null when nothing was converted, which SDL_FreeSurface accepts; the caller's surface is
    // never freed here.
    SDL_FreeSurface(converted);
    return handle;
}
}  // namespace

SdlTexture::SdlTexture(SDL_Texture* handle, int width, int height, std::shared_ptr<RendererLife> life)
    : handle_(handle),
      texelsW_(width),
      texelsH_(height),
      width_(width),
      height_(height),
      serial_(++lastSerial),
      life_(std::move(life)) {}

std::shared_ptr<SdlTexture> SdlTexture::ofFile(const std::shared_ptr<RendererLife>& life, std::string path, int texelsW,
                                               int texelsH) {
    auto texture = std::make_shared<SdlTexture>(nullptr, texelsW, texelsH, life);
    texture->path_ = std::move(path);
    return texture;
}

std::shared_ptr<SdlTexture> SdlTexture::deferred(const std::shared_ptr<RendererLife>& life, int texelsW, int texelsH,
                                                 PixelMaker maker, std::string what) {
    auto texture = std::make_shared<SdlTexture>(nullptr, texelsW, texelsH, life);
    texture->maker_ = std::move(maker);
    texture->what_ = std::move(what);
    return texture;
}

// Computed from the texel size, so a call undoes an earlier narrowTo; narrow after scaling. 301
// texels at scale 1.5 give 200.67, so 201 units. A scale of zero or less counts as 1, and no side
// falls below 1.
void SdlTexture::setPixelScale(float pixelScale) {
    pixelScale_ = pixelScale > 0 ? pixelScale : 1;
    width_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(texelsW_) / pixelScale_)));
    height_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(texelsH_) / pixelScale_)));
}

void SdlTexture::narrowTo(int designWidth) { width_ = std::max(1, std::min(width_, designWidth)); }

SdlTexture::~SdlTexture() {
    if (handle_ != nullptr && life_->alive) SDL_DestroyTexture(handle_);
}

// A failed decode counts as ready too, so waiting for this texture ends even though it has nothing
// to draw.
bool SdlTexture::isReady() const { return handle_ != nullptr || life_->pictures == nullptr || undecodable_; }

void SdlTexture::prepare() {
    lastUsedSec_ = life_->nowSec;
    streamed_ = true;
    // shared_from_this needs the texture to be owned by a shared_ptr, as the factories here make
    // it.
    if (life_->pictures != nullptr && life_->alive && isReleasable()) life_->pictures->prepare(shared_from_this());
}

SDL_Texture* SdlTexture::drawHandle() const {
    lastUsedSec_ = life_->nowSec;
    if (handle_ != nullptr || undecodable_ || !life_->alive || (!isReleasable() && !maker_)) return handle_;
    takePendingFile();
    SDL_Surface* surface = isReleasable() ? decodePictureFile(path_) : maker_();
    // The flag stops a failing decode from being repeated on every draw; it stays set until a
    // retarget's file is taken over.
    if (surface == nullptr || !adoptPixels(surface)) undecodable_ = true;
    SDL_FreeSurface(surface);
    return handle_;
}

void SdlTexture::retarget(std::string path, int texelsW, int texelsH, float pixelScale) {
    pendingPath_ = std::move(path);
    pendingTexelsW_ = texelsW;
    pendingTexelsH_ = texelsH;
    pendingScale_ = pixelScale;
    // So a retarget can only be waiting while old pixels are in. A second retarget before the swap
    // simply replaces the first.
    if (handle_ == nullptr) takePendingFile();
}

void SdlTexture::takePendingFile() const {
    if (pendingPath_.empty()) return;
    path_ = std::move(pendingPath_);
    // A moved-from string has no guaranteed value, and emptiness is what says that no retarget is
    // waiting.
    pendingPath_.clear();
    texelsW_ = pendingTexelsW_;
    texelsH_ = pendingTexelsH_;
    pixelScale_ = pendingScale_;
    undecodable_ = false;
}

bool SdlTexture::swapIn(SDL_Surface* surface) {
    if (pendingPath_.empty() || !life_->alive) return false;
    if (surface == nullptr) {
        pendingPath_.clear();
        return false;
    }
    if (surface->w != pendingTexelsW_ || surface->h != pendingTexelsH_) {
        logWarningf("picture \"%s\" changed size since its header was read; the texture keeps its old set",
                    pendingPath_.c_str());
        pendingPath_.clear();
        return false;
    }
    // Made before the old texture is destroyed, so a failure leaves the old pixels, path and texel
    // size in use together.
    SDL_Texture* fresh = makeHandle(*life_, surface, pendingPath_.c_str());
    if (fresh == nullptr) {
        pendingPath_.clear();
        return false;
    }
    if (handle_ != nullptr) SDL_DestroyTexture(handle_);
    handle_ = fresh;
    // Another set's pixels under the same texture: frames that redraw only what changed must see it.
    serial_ = ++lastSerial;
    // Path and texel size must follow the new pixels: residentBytes counts from the size, and a
    // release would decode path_ again.
    takePendingFile();
    return true;
}

void SdlTexture::release() {
    if (handle_ == nullptr || !isReleasable()) return;
    if (life_->alive) SDL_DestroyTexture(handle_);
    handle_ = nullptr;
    // With the old pixels gone there is nothing to swap, so the next draw decodes the waiting file
    // directly.
    takePendingFile();
}

bool SdlTexture::adoptPixels(SDL_Surface* surface) const {
    // Pixels already in win: the surface is ignored and the result is true. The surface stays the
    // caller's to free in every case.
    if (surface == nullptr || handle_ != nullptr || !life_->alive) return handle_ != nullptr;
    if (surface->w != texelsW_ || surface->h != texelsH_) {
        logWarningf("\"%s\" is %d x %d texels, not the %d x %d its header or metrics gave; not drawn",
                    isReleasable() ? path_.c_str() : what_.c_str(), surface->w, surface->h, texelsW_, texelsH_);
        return false;
    }
    // No new serial: a picture is only drawn with its pixels in, and pixels decoded again are the same.
    handle_ = makeHandle(*life_, surface, path_.c_str());
    return handle_ != nullptr;
}

std::size_t SdlTexture::residentBytes() const {
    // Widened before multiplying, so large sizes do not overflow int. 1024 x 512 texels give
    // 2097152 bytes.
    return handle_ == nullptr ? 0 : static_cast<std::size_t>(texelsW_) * static_cast<std::size_t>(texelsH_) * 4;
}

SDL_Texture* SdlTexture::makeHandle(const RendererLife& life, SDL_Surface* surface, const char* what) {
    SDL_Texture* handle = life.readableTexels ? readableTexture(life.renderer, surface)
                                              : SDL_CreateTextureFromSurface(life.renderer, surface);
    if (handle == nullptr) {
        logWarningf("cannot make a texture of %s: %s", what, SDL_GetError());
        return nullptr;
    }
    // Set for both ways of creating the texture, so they blend and scale alike.
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    // Smooth when scaled; on the software renderer the raster decides where (QuadBatch).
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    return handle;
}

std::shared_ptr<SdlTexture> SdlTexture::fromSurface(const std::shared_ptr<RendererLife>& life, SDL_Surface* surface,
                                                    const char* what) {
    SDL_Texture* handle = makeHandle(*life, surface, what);
    // Path and maker stay empty, so release leaves these pixels alone.
    return handle == nullptr ? nullptr : std::make_shared<SdlTexture>(handle, surface->w, surface->h, life);
}

}  // namespace tolvane
