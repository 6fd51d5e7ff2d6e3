#pragma once
// Text rendered by SDL_ttf into textures, once per distinct (font file, size,
// colour, maximum width, alignment, text, pixel scale). Labels that show the
// same string share one texture, and a label redrawn every frame costs a
// lookup, not a rasterisation.
//
// Texture sizes are in design units. On a frame with more pixels than design
// units the text is rasterised at the frame's pixel size so it stays sharp,
// and its texture reports the design size; the scale is taken in steps of a
// quarter so resizing a window does not render every text again for each
// pixel. Frames at or below the design size rasterise at the design size.
//
// The cache is bounded: when it grows past its capacity in entries or in bytes,
// entries that no label holds any more are dropped (a ticking clock label would
// otherwise keep every second it ever showed, and a long session every balance).
// The byte bound keeps the same few screens of text at every pixel scale.
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "render/RenderDevice.h"
#include "resources/MappedFile.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace tolvane {

class SdlTexture;
struct RendererLife;

struct TextCacheStats {
    long renders = 0;  // rasterisations (cache misses that produced a texture)
    long hits = 0;     // requests answered from the cache
};

// Bytes of text pixels the cache holds before it drops the texts no label holds.
constexpr std::size_t kTextCacheBytes = std::size_t{1} << 20;

class SdlTextCache {
public:
    // Makes textures for the renderer of life.
    explicit SdlTextCache(std::shared_ptr<RendererLife> life, std::size_t capacity = 1024,
                          std::size_t byteCapacity = kTextCacheBytes);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of the text in the style for a frame of pixelScale pixels per design unit;
    // null for empty text, and null with one log line per font file that cannot be opened.
    std::shared_ptr<Texture> render(const TextStyle& style, const std::string& utf8, float pixelScale = 1);
    // While on, text is measured and its pixels drawn only when first drawn (offscreen, where most frames
    // are never drawn): one line by the font's metrics, wrapped text by drawing it once and keeping only
    // its size. Off, text is rasterised when asked for.
    void setMeasureOnly(bool measureOnly) { measureOnly_ = measureOnly; }
    // Counts since the cache was made (renders counts texts asked for, measured or rasterised).
    const TextCacheStats& stats() const { return stats_; }
    // Number of cached textures.
    std::size_t size() const { return textures_.size(); }

private:
    TTF_Font* font(const std::string& file, int pointSize);
    std::shared_ptr<SdlTexture> rasterise(const TextStyle& style, const std::string& utf8, float pixelScale);
    // The text's texture with its size and no pixels yet, for measure-only use.
    std::shared_ptr<SdlTexture> measured(TTF_Font* face, const TextStyle& style, const std::string& utf8,
                                         float textScale);
    // The text broken into lines for its width (breakLines, measured by the font at the design size),
    // joined by line breaks; centred text is balanced.
    std::string wrapped(const TextStyle& style, const std::string& utf8);
    // Gives a text's texture its design size at textScale, never wider than its style's maximum width.
    static void keepInside(SdlTexture& texture, const TextStyle& style, float textScale);
    // The text drawn into a new surface (the caller frees it); null and one log line on failure.
    SDL_Surface* surfaceOf(const TextStyle& style, const std::string& utf8, float textScale);
    void dropUnused();

    std::shared_ptr<RendererLife> life_;
    std::size_t capacity_;
    std::size_t byteCapacity_;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, std::shared_ptr<SdlTexture>> textures_;
    // Each font file is mapped once and read by every size opened from it. The destructor closes the
    // fonts before members go, so the mappings outlive the fonts that read them.
    std::map<std::string, MappedFile> fontFiles_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> unusableFonts_;
    TextCacheStats stats_;
    bool measureOnly_ = false;
};

}  // namespace tolvane
