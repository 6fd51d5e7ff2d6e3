#include "sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "actions/Animation.h"
#include "base/Log.h"
#include "base/OutputFile.h"
#include "resources/PictureHeader.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "sdl/DirectRendering.h"
#include "sdl/PictureStore.h"
#include "sdl/SdlTexture.h"

namespace tolvane {
namespace {

// Started on first use, not with the device, so a program's first frame does not wait for it.
void ensureImageLoader() {
    static const bool started = [] {
        // Pictures are stored as PNG or WebP, whichever the generator found smaller.
        constexpr int kFormats = IMG_INIT_PNG | IMG_INIT_WEBP;
        if ((IMG_Init(kFormats) & kFormats) != kFormats)
            logWarningf("cannot start the PNG and WebP loaders: %s", IMG_GetError());
        return true;
    }();
    (void)started;
}

// The texels per design unit of a picture: what its file declares, else its set's scale.
float densityOf(const PictureHeader& header, int setScale) {
    return static_cast<float>(header.density > 0 ? header.density : std::max(1, setScale));
}

// How often a window looks for prepared pictures to release.
constexpr double kReleaseSweepSec = 0.5;

// Not 1 x 1: the software renderer copies a one-texel source without blending it.
constexpr int kWhiteSize = 32;
// Pixels added around a quad's bounds: sampling and rounding reach a little past its corners.
constexpr float kBoundsSlack = 2;

// The frame pixels a quad's corners span, rounded outwards.
FramePixelRect pixelBounds(const QuadDraw& quad, const FrameMapping& mapping) {
    const AffineTransform& m = quad.toWorld;
    float left = 0, right = 0, top = 0, bottom = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const float lx = (corner == 1 || corner == 2) ? quad.width : 0;
        const float ly = corner >= 2 ? quad.height : 0;
        const float px = mapping.pixelX(m.a * lx + m.c * ly + m.tx);
        const float py = mapping.pixelY(m.b * lx + m.d * ly + m.ty);
        left = corner == 0 ? px : std::min(left, px);
        right = corner == 0 ? px : std::max(right, px);
        top = corner == 0 ? py : std::min(top, py);
        bottom = corner == 0 ? py : std::max(bottom, py);
    }
    // Far off-frame quads (a huge scale) are clamped before the int conversion.
    const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    const int x = whole(std::floor(left - kBoundsSlack)), y = whole(std::floor(top - kBoundsSlack));
    return {x, y, whole(std::ceil(right + kBoundsSlack)) - x, whole(std::ceil(bottom + kBoundsSlack)) - y};
}

std::shared_ptr<SdlTexture> makeWhiteTexel(const std::shared_ptr<RendererLife>& life) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWhiteSize, kWhiteSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    auto texel = SdlTexture::fromSurface(life, surface, "the white texel");
    SDL_FreeSurface(surface);
    return texel;
}

// True when renderer is a GL one whose driver rasterises on the CPU (Mesa's llvmpipe, softpipe or swrast,
// as under Xvfb or on a machine without a GPU driver).
bool rasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    if (SDL_GL_GetCurrentContext() == nullptr) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (name == nullptr) return false;
    const std::string text(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(soft) != std::string::npos) return true;
    return false;
}

// SDL's software renderer on the window system's own frame buffer. A GL that draws on the CPU pays for
// every pixel of every present; this one pays only for the damage it redraws.
SDL_Renderer* softwareWindowRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target, bool software, float designW,
                                 float designH)
    : renderer_(renderer),
      // On the software renderer the raster samples the texels, which it reads (QuadBatch).
      life_(std::make_shared<RendererLife>(RendererLife{renderer, true, software})),
      target_(target),
      software_(software),
      clockedBySdl_(target == nullptr),
      designW_(designW),
      designH_(designH),
      whiteTexel_(makeWhiteTexel(life_)),
      batch_(renderer, whiteTexel_ != nullptr ? whiteTexel_->handle() : nullptr),
      text_(std::make_unique<SdlTextCache>(life_)) {
    updateViewport();
    batch_.rasterInto(target_, false);
    // A window streams animation frames; offscreen every picture decodes on its draw, so what a frame
    // shows never depends on a worker's timing.
    if (target_ == nullptr) setStreaming(true, true);
    text_->setMeasureOnly(target_ != nullptr);
}

void SdlRenderDevice::setStreaming(bool streaming, bool useWorker) {
    life_->pictures = nullptr;
    pictures_.reset();
    if (!streaming) return;
    pictures_ = std::make_unique<PictureStore>(useWorker);
    life_->pictures = pictures_.get();
}

void SdlRenderDevice::setClockSec(double nowSec) {
    // What the frame about to be drawn uses was marked at the last clock: drawn then, or prepared by its steps.
    const double frameUseSec = life_->nowSec;
    life_->nowSec = nowSec;
    if (pictures_ == nullptr) return;
    pictures_->deliver();
    pictures_->keepStreamedWithinBudget(frameUseSec);
    if (nowSec - lastSweepSec_ >= kReleaseSweepSec) {
        pictures_->releaseUnused(nowSec, frameUseSec);
        lastSweepSec_ = nowSec;
    }
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forWindow(SDL_Window* window, float designW, float designH) {
    if (window == nullptr) {
        logError("cannot make a window renderer: no window");
        return nullptr;
    }
    bool software = false;
    SDL_Renderer* renderer = nullptr;
    // A renderer named in SDL_RENDER_DRIVER is the one asked for, whatever the display offers.
    const bool rendererNamed = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!rendererNamed && gpuReachOf(window) == GpuReach::CpuOnly) {
        logInfo("the display offers no direct rendering; drawing with the software renderer");
        renderer = softwareWindowRenderer(window);
        software = true;
    }
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && !software && rasterisesInSoftware(renderer)) {
        logInfo("the GL driver draws in software; drawing with the software renderer instead");
        SDL_DestroyRenderer(renderer);
        renderer = softwareWindowRenderer(window);
        software = true;
    }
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
    life_->pictures = nullptr;
    pictures_.reset();
    text_.reset();
    whiteTexel_.reset();
    life_->alive = false;
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    SDL_FreeSurface(keptFrame_);
}

std::shared_ptr<Texture> SdlRenderDevice::loadTexture(const std::string& path, int setScale) {
    ensureImageLoader();
    // Only the header is read here; the pixels wait for the first draw or prepare.
    std::string error;
    const auto header = readPictureHeader(path, &error);
    if (!header) {
        logWarningf("refused picture \"%s\": it %s", path.c_str(), error.c_str());
        return nullptr;
    }
    auto texture = SdlTexture::ofFile(life_, path, header->width, header->height);
    texture->setPixelScale(densityOf(*header, setScale));
    if (pictures_ != nullptr) pictures_->track(texture);
    return texture;
}

bool SdlRenderDevice::replacePicture(Texture& shown, const std::string& path, int setScale) {
    auto* texture = dynamic_cast<SdlTexture*>(&shown);
    if (texture == nullptr || !texture->isReleasable()) return false;
    std::string error;
    const auto header = readPictureHeader(path, &error);
    if (!header) {
        logWarningf("refused picture \"%s\": it %s", path.c_str(), error.c_str());
        return false;
    }
    // Design sizes never change with the set; a picture that would is content at fault, and is not used.
    const float density = densityOf(*header, setScale);
    if (std::lround(static_cast<float>(header->width) / density) != texture->width() ||
        std::lround(static_cast<float>(header->height) / density) != texture->height()) {
        logWarningf("picture \"%s\" is %d x %d texels at density %g, not %d x %d design units; its set is not used",
                    path.c_str(), header->width, header->height, static_cast<double>(density), texture->width(),
                    texture->height());
        return false;
    }
    texture->retarget(path, header->width, header->height, density);
    if (!texture->isSwapping()) return true;
    if (pictures_ != nullptr) {
        pictures_->prepareSwap(texture->shared_from_this());
    } else {
        SDL_Surface* surface = decodePictureFile(path);
        texture->swapIn(surface);
        SDL_FreeSurface(surface);
    }
    return true;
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
    if (clockedBySdl_) setClockSec(static_cast<double>(SDL_GetTicks64()) / 1000.0);
    quads_.clear();
    quadBounds_.clear();
    if (!drawing_) {
        // The kept picture falls behind while frames go undrawn.
        damage_.invalidate();
        return;
    }
    updateViewport();
    const float originX = mapping_.pixelX(0), originY = mapping_.pixelY(0), scale = mapping_.view().scale;
    int frameW = 0, frameH = 0;
    SDL_GetRendererOutputSize(renderer_, &frameW, &frameH);
    // A resized frame keeps none of its pixels where it grew (a window's new frame buffer holds nothing).
    if (clear != clear_ || scale != lastScale_ || originX != lastOriginX_ || originY != lastOriginY_ ||
        frameW != lastFrameW_ || frameH != lastFrameH_) {
        damage_.invalidate();
    }
    clear_ = clear;
    lastScale_ = scale;
    lastOriginX_ = originX;
    lastOriginY_ = originY;
    lastFrameW_ = frameW;
    lastFrameH_ = frameH;
}

void SdlRenderDevice::draw(const QuadDraw& quad) {
    if (!drawing_) return;
    quads_.push_back(quad);
    quadBounds_.push_back(pixelBounds(quad, mapping_));
    const auto* texture = dynamic_cast<const SdlTexture*>(quad.texture);
    if (texture != nullptr) texture->markShown();
    QuadKey key{texture != nullptr ? texture->serial() : 0,
                quad.srcX,
                quad.srcY,
                quad.srcW,
                quad.srcH,
                quad.width,
                quad.height,
                quad.toWorld,
                quad.color,
                quad.flipX,
                quad.flipY,
                quad.additive};
    // A texture of no SDL device still counts as drawn: its quad is skipped alike in every frame.
    if (quad.texture != nullptr && texture == nullptr) key.texture = UINT64_MAX;
    damage_.add(key, quadBounds_.back());
}

bool SdlRenderDevice::ensureCanvas() {
    // The offscreen surface and a software window's frame buffer keep their pixels themselves.
    if (target_ != nullptr || software_) return true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A size the renderer refused a canvas for is not asked again.
    if (canvas_ == nullptr && canvasRefused_ && w == canvasW_ && h == canvasH_) return false;
    if (canvas_ == nullptr || w != canvasW_ || h != canvasH_) {
        if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        canvasW_ = w;
        canvasH_ = h;
        damage_.invalidate();
        canvasRefused_ = canvas_ == nullptr;
        if (canvas_ == nullptr) {
            logWarningf("cannot keep the window's picture (%s); every frame is drawn whole", SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    return canvas_ != nullptr;
}

void SdlRenderDevice::endFrame() {
    if (!drawing_) return;
    if (!ensureCanvas()) damage_.invalidate();
    const std::vector<FramePixelRect>& rects = damage_.finish(mapping_.designArea());
    const bool onCanvas = canvas_ != nullptr && target_ == nullptr;
    if (rects.empty() && !checkingRedraws_) {
        lastFrame_ = FrameStats{};
        ++framesUnchanged_;
        return;
    }
    if (onCanvas && SDL_SetRenderTarget(renderer_, canvas_) != 0) {
        // Drawn on the window's buffer after all; its pixels do not last past the present.
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        drawWhole();
        damage_.invalidate();
        lastDamage_.assign(1, mapping_.designArea());
        lastFrame_ = FrameStats{batch_.geometryCalls(), batch_.quads(), batch_.unusable()};
        present();
        return;
    }
    // A software window's frame buffer is made anew when the window is resized.
    if (software_ && target_ == nullptr) batch_.rasterInto(SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_)), true);
    if (rects.empty()) {
        // A frame that changed nothing must show what a whole redraw does too; it is still not presented.
        checkAgainstWholeRedraw(rects);
        if (onCanvas) SDL_SetRenderTarget(renderer_, nullptr);
        lastFrame_ = FrameStats{};
        ++framesUnchanged_;
        return;
    }
    if (damage_.wasWhole()) {
        drawWhole();
    } else {
        drawDamage(rects);
    }
    lastDamage_ = rects;
    lastFrame_ = FrameStats{batch_.geometryCalls(), batch_.quads(), batch_.unusable()};
    if (checkingRedraws_ && !damage_.wasWhole()) checkAgainstWholeRedraw(rects);
    present();
}

void SdlRenderDevice::drawWhole() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const FramePixelRect area = mapping_.designArea();
    const SDL_Rect clip{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, &clip);
    drawQuadsMeeting(area);
}

void SdlRenderDevice::drawDamage(const std::vector<FramePixelRect>& rects) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    for (const FramePixelRect& rect : rects) {
        const SDL_Rect clip{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_RenderFillRect(renderer_, &clip);
        drawQuadsMeeting(rect);
    }
}

void SdlRenderDevice::drawQuadsMeeting(FramePixelRect rect) {
    for (std::size_t i = 0; i < quads_.size(); ++i)
        if (overlaps(quadBounds_[i], rect)) batch_.add(quads_[i], mapping_);
    // The quads go out under this rectangle's clip.
    batch_.flush();
}

void SdlRenderDevice::checkAgainstWholeRedraw(const std::vector<FramePixelRect>& rects) {
    int width = 0, height = 0, wholeWidth = 0, wholeHeight = 0;
    if (!readFrame(partialPixels_, width, height)) return;
    const FrameStats partialStats = lastFrame_;
    drawWhole();
    lastFrame_ = partialStats;
    if (!readFrame(wholePixels_, wholeWidth, wholeHeight) || wholeWidth != width || wholeHeight != height) return;
    const uint64_t frame = framesPresented_ + framesUnchanged_ + 1;
    redrawCheck_.add(differingPixels(partialPixels_, wholePixels_, width, height), frame, rects);
}

bool SdlRenderDevice::readFrame(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0) return true;
    logWarningf("the redraw check cannot read the frame back: %s", SDL_GetError());
    return false;
}

void SdlRenderDevice::present() {
    if (target_ == nullptr && canvas_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    }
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
    SDL_Window* window = target_ == nullptr && software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window != nullptr && !damage_.wasWhole()) {
        // Only the redrawn rectangles go to the window system.
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (const FramePixelRect& r : lastDamage_) rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    } else {
        SDL_RenderPresent(renderer_);
    }
    hasFinishedFrame_ = true;
    ++framesPresented_;
}

bool SdlRenderDevice::saveScreenshot(const std::string& pngPath, std::string* failure) {
    std::string why;
    SDL_Surface* frame = target_ != nullptr ? target_ : keptFrame_;
    if (!hasFinishedFrame_ || frame == nullptr) {
        why = std::string("no finished frame") +
              (target_ == nullptr && !keepFrames_ ? " (frames are not kept on this window)" : "");
    } else {
        ensureImageLoader();
        // A frame is opaque; the software renderer's blending leaves rounding in
        // the destination alpha, which viewers would show as a lighter picture.
        SDL_Surface* opaque = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0);
        // Written through our own stream: SDL's file closes without saying whether the last bytes went.
        OutputFile file(pngPath);
        SDL_RWops* out = file.file() ? SDL_RWFromFP(file.file(), SDL_FALSE) : nullptr;
        const bool encoded = opaque != nullptr && out != nullptr && IMG_SavePNG_RW(opaque, out, 1) == 0;
        if (!encoded && file.file() && out) why = IMG_GetError();
        SDL_FreeSurface(opaque);
        // The stream's own reason comes first: a full disk is why the encoder stopped too.
        if (const std::string& written = file.finish(); !written.empty()) why = written;
        if (why.empty() && !encoded) why = opaque ? SDL_GetError() : "the frame could not be converted";
    }
    if (why.empty()) return true;
    if (failure) {
        *failure = why;
    } else {
        logWarningf("cannot save screenshot \"%s\": %s", pngPath.c_str(), why.c_str());
    }
    return false;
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
