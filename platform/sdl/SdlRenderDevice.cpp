#include "sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include "actions/Animation.h"
#include "base/Log.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "sdl/SdlTexture.h"

namespace tolvane {
namespace {

// Started on first use, not with the device, so a program's first frame does not wait for it.
void ensureImageLoader() {
    static const bool started = [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            logWarningf("cannot start the PNG loader: %s", IMG_GetError());
        return true;
    }();
    (void)started;
}

// Not 1 x 1: the software renderer copies a one-texel source without blending it.
constexpr int kWhiteSize = 32;

std::shared_ptr<SdlTexture> makeWhiteTexel(const std::shared_ptr<RendererLife>& life) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWhiteSize, kWhiteSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    auto texel = SdlTexture::fromSurface(life, surface, "the white texel");
    SDL_FreeSurface(surface);
    return texel;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target, bool software, float designW,
                                 float designH)
    : renderer_(renderer),
      life_(std::make_shared<RendererLife>(RendererLife{renderer, true, !software})),
      target_(target),
      software_(software),
      designW_(designW),
      designH_(designH),
      whiteTexel_(makeWhiteTexel(life_)),
      batch_(renderer, whiteTexel_ != nullptr ? whiteTexel_->handle() : nullptr),
      text_(std::make_unique<SdlTextCache>(life_)) {
    updateViewport();
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forWindow(SDL_Window* window, float designW, float designH) {
    if (window == nullptr) {
        logError("cannot make a window renderer: no window");
        return nullptr;
    }
    bool software = false;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        logInfof("no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (renderer == nullptr) {
        logErrorf("cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr, software, designW, designH));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::offscreen(int frameW, int frameH, float designW, float designH) {
    if (frameW <= 0 || frameH <= 0) {
        logErrorf("cannot make an offscreen frame of %d x %d pixels", frameW, frameH);
        return nullptr;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, frameW, frameH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (renderer == nullptr) {
        logErrorf("cannot make an offscreen renderer: %s", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, target, true, designW, designH));
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures still held elsewhere learn that SDL frees them with the renderer.
    text_.reset();
    whiteTexel_.reset();
    life_->alive = false;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    SDL_FreeSurface(keptFrame_);
}

std::shared_ptr<Texture> SdlRenderDevice::loadTexture(const std::string& path) {
    ensureImageLoader();
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        logWarningf("cannot load picture \"%s\": %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = SdlTexture::fromSurface(life_, surface, path.c_str());
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> SdlRenderDevice::textureFromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        logWarning("cannot make a texture of a null surface");
        return nullptr;
    }
    return SdlTexture::fromSurface(life_, surface, "a picture made in code");
}

std::shared_ptr<Texture> SdlRenderDevice::renderText(const TextStyle& style, const std::string& utf8) {
    return text_->render(style, utf8, mapping_.view().scale);
}

void SdlRenderDevice::setDesignSize(float designW, float designH) {
    if (designW == designW_ && designH == designH_) return;
    designW_ = designW;
    designH_ = designH;
    // Text made before the next drawn frame is rasterised for the new scale.
    updateViewport();
}

void SdlRenderDevice::updateViewport() {
    int frameW = 1, frameH = 1;
    SDL_GetRendererOutputSize(renderer_, &frameW, &frameH);
    mapping_ = FrameMapping(Size{designW_, designH_}, Size{static_cast<float>(frameW), static_cast<float>(frameH)});
}

void SdlRenderDevice::beginFrame(Color4B clear) {
    batch_.resetCounts();
    if (!drawing_) return;
    updateViewport();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const FramePixelRect area = mapping_.designArea();
    const SDL_Rect clip{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderDevice::draw(const QuadDraw& quad) {
    if (drawing_) batch_.add(quad, mapping_);
}

void SdlRenderDevice::endFrame() {
    if (!drawing_) return;
    batch_.flush();
    lastFrame_ = FrameStats{batch_.geometryCalls(), batch_.quads(), batch_.unusable()};
    if (target_ == nullptr && keepFrames_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (keptFrame_ == nullptr || keptFrame_->w != w || keptFrame_->h != h) {
            SDL_FreeSurface(keptFrame_);
            keptFrame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        }
        if (keptFrame_ != nullptr) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, keptFrame_->pixels, keptFrame_->pitch);
        }
    }
    SDL_RenderPresent(renderer_);
    hasFinishedFrame_ = true;
    ++framesPresented_;
}

bool SdlRenderDevice::saveScreenshot(const std::string& pngPath) {
    SDL_Surface* frame = target_ != nullptr ? target_ : keptFrame_;
    if (!hasFinishedFrame_ || frame == nullptr) {
        logWarningf("cannot save screenshot \"%s\": no finished frame%s", pngPath.c_str(),
                    target_ == nullptr && !keepFrames_ ? " (frames are not kept on this window)" : "");
        return false;
    }
    ensureImageLoader();
    // A frame is opaque; the software renderer's blending leaves rounding in
    // the destination alpha, which viewers would show as a lighter picture.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
    const bool saved = opaque != nullptr && IMG_SavePNG(opaque, pngPath.c_str()) == 0;
    SDL_FreeSurface(opaque);
    if (!saved) logWarningf("cannot save screenshot \"%s\": %s", pngPath.c_str(), IMG_GetError());
    return saved;
}

void attachToDirector(SdlRenderDevice& device) {
    TextureCache::shared().clear();
    Director::shared().setRenderDevice(&device);
}

void detachFromDirector(const SdlRenderDevice& device) {
    Director& director = Director::shared();
    director.reset();
    if (director.renderDevice() == &device) director.setRenderDevice(nullptr);
    TextureCache::shared().clear();
    SpriteFrameCache::shared().clear();
    AnimationCache::shared().clear();
}

}  // namespace tolvane
