#include "sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "sdl/SdlTexture.h"
#include "widgets/LineBreaking.h"

namespace tolvane {
namespace {

// One string per distinct look; '\x1f' cannot occur in a file name or a size.
// The pixel scale text is drawn at: at least 1, in quarter steps.
float textScaleOf(float frameScale) {
    if (!(frameScale > 1)) return 1;
    return std::round(frameScale * 4) / 4;
}

int pointSizeOf(const TextStyle& style, float textScale) {
    return std::max(1, static_cast<int>(std::lround(style.size * textScale)));
}

std::string keyOf(const TextStyle& style, float textScale, const std::string& utf8) {
    std::string key = style.fontFile;
    key += '\x1f';
    key += std::to_string(pointSizeOf(style, 1));
    key += '\x1f';
    key += std::to_string(static_cast<int>(textScale * 4));
    key += '\x1f';
    for (uint8_t channel : {style.color.r, style.color.g, style.color.b, style.color.a}) {
        key += std::to_string(channel);
        key += ',';
    }
    key += std::to_string(static_cast<int>(std::lround(style.maxWidth)));
    key += '\x1f';
    key += std::to_string(static_cast<int>(style.align));
    key += '\x1f';
    key += utf8;
    return key;
}

int wrappedAlignOf(TextAlign align) {
    switch (align) {
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

SdlTextCache::SdlTextCache(std::shared_ptr<RendererLife> life, std::size_t capacity, std::size_t byteCapacity)
    : life_(std::move(life)), capacity_(capacity), byteCapacity_(byteCapacity) {}

SdlTextCache::~SdlTextCache() {
    textures_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

std::shared_ptr<Texture> SdlTextCache::render(const TextStyle& style, const std::string& utf8, float pixelScale) {
    if (utf8.empty()) return nullptr;
    const float textScale = textScaleOf(pixelScale);
    const std::string key = keyOf(style, textScale, utf8);
    if (auto found = textures_.find(key); found != textures_.end()) {
        ++stats_.hits;
        return found->second;
    }
    std::shared_ptr<SdlTexture> texture = rasterise(style, utf8, textScale);
    if (texture == nullptr) return nullptr;
    ++stats_.renders;
    // Only pixels count: text measured but never drawn (headless) holds none.
    if (textures_.size() >= capacity_ || bytes_ + texture->residentBytes() > byteCapacity_) dropUnused();
    bytes_ += texture->residentBytes();
    textures_.emplace(key, texture);
    return texture;
}

TTF_Font* SdlTextCache::font(const std::string& file, int pointSize) {
    const auto key = std::make_pair(file, pointSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    if (unusableFonts_.count(file) != 0) return nullptr;
    // Started on first use, not with the device, so a program's first frame does not wait for it.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        logWarningf("cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    const MappedFile& bytes = fontFiles_.try_emplace(file, file).first->second;
    TTF_Font* opened =
        bytes.isOpen() ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pointSize)
                       : nullptr;
    if (opened == nullptr) {
        logWarningf("cannot open font \"%s\": %s", file.c_str(),
                    bytes.isOpen() ? TTF_GetError() : "no such readable file");
        unusableFonts_.insert(file);
        return nullptr;
    }
    fonts_.emplace(key, opened);
    return opened;
}

std::shared_ptr<SdlTexture> SdlTextCache::rasterise(const TextStyle& style, const std::string& utf8, float textScale) {
    TTF_Font* face = font(style.fontFile, pointSizeOf(style, textScale));
    if (face == nullptr) return nullptr;
    if (measureOnly_) return measured(face, style, utf8, textScale);
    SDL_Surface* surface = surfaceOf(style, utf8, textScale);
    if (surface == nullptr) return nullptr;
    std::shared_ptr<SdlTexture> texture = SdlTexture::fromSurface(life_, surface, "a text");
    SDL_FreeSurface(surface);
    if (texture != nullptr) keepInside(*texture, style, textScale);
    return texture;
}

std::shared_ptr<SdlTexture> SdlTextCache::measured(TTF_Font* face, const TextStyle& style, const std::string& utf8,
                                                   float textScale) {
    // One line has the size the font's metrics give, exactly the rasterised surface's; wrapped text is
    // laid out by the rasteriser itself, so only drawing it tells its size. Either way no pixels are kept:
    // they are drawn again if a frame ever shows the text.
    int texelsW = 0, texelsH = 0;
    if (style.maxWidth > 0 || TTF_SizeUTF8(face, utf8.c_str(), &texelsW, &texelsH) != 0) {
        SDL_Surface* surface = surfaceOf(style, utf8, textScale);
        if (surface == nullptr) return nullptr;
        texelsW = surface->w;
        texelsH = surface->h;
        SDL_FreeSurface(surface);
    }
    const auto drawLate = [this, style, utf8, textScale] {
        SDL_Surface* surface = surfaceOf(style, utf8, textScale);
        // The pixels are kept from their first draw on, so they count against the cache's bytes from then.
        if (surface != nullptr)
            bytes_ += static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        return surface;
    };
    auto texture = SdlTexture::deferred(life_, texelsW, texelsH, drawLate, "text \"" + utf8 + "\"");
    keepInside(*texture, style, textScale);
    return texture;
}

void SdlTextCache::keepInside(SdlTexture& texture, const TextStyle& style, float textScale) {
    texture.setPixelScale(textScale);
    if (style.maxWidth > 0) texture.narrowTo(static_cast<int>(std::floor(style.maxWidth)));
}

SDL_Surface* SdlTextCache::surfaceOf(const TextStyle& style, const std::string& utf8, float textScale) {
    TTF_Font* face = font(style.fontFile, pointSizeOf(style, textScale));
    if (face == nullptr) return nullptr;
    const SDL_Color color{style.color.r, style.color.g, style.color.b, style.color.a};
    SDL_Surface* surface = nullptr;
    if (style.maxWidth > 0) {
        const std::string lines = wrapped(style, utf8);
        TTF_SetFontWrappedAlign(face, wrappedAlignOf(style.align));
        // The lines are ours: SDL_ttf only breaks where they do.
        surface = TTF_RenderUTF8_Blended_Wrapped(face, lines.c_str(), color, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(face, utf8.c_str(), color);
    }
    if (surface == nullptr) {
        logWarningf("cannot render text \"%s\" in \"%s\": %s", utf8.c_str(), style.fontFile.c_str(), TTF_GetError());
    }
    return surface;
}

std::string SdlTextCache::wrapped(const TextStyle& style, const std::string& utf8) {
    // Measured at the design size, so a text breaks into the same lines at every pixel scale.
    TTF_Font* face = font(style.fontFile, pointSizeOf(style, 1));
    if (face == nullptr) return utf8;
    std::string piece;
    const TextWidth widthOf = [face, &piece](std::string_view text) {
        piece.assign(text);
        int w = 0, h = 0;
        return TTF_SizeUTF8(face, piece.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
    };
    LineBreakDef def;
    def.maxWidth = style.maxWidth;
    def.balanced = style.align == TextAlign::Center;
    const std::vector<std::string> lines = breakLines(utf8, def, widthOf);
    std::string joined = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        joined += '\n';
        joined += lines[i];
    }
    return joined;
}

void SdlTextCache::dropUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
    bytes_ = 0;
    for (const auto& [key, texture] : textures_) bytes_ += texture->residentBytes();
}

}  // namespace tolvane
