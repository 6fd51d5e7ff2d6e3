#pragma once
// Small pictures made in code for the backend tests, so no binary fixture is
// needed beyond the stored reference frame.
#include <SDL.h>
#include <SDL_image.h>
#include <webp/encode.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "resources/PictureHeader.h"
#include "sdl/SdlRenderDevice.h"

namespace tolvane::testing {

// A w x h surface of four quadrants of the given colours (top-left, top-right, bottom-left,
// bottom-right); the caller frees it.
inline SDL_Surface* quadrantSurface(int w, int h, SDL_Color tl, SDL_Color tr, SDL_Color bl, SDL_Color br) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const SDL_Color c = y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br);
            const SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(surface, &pixel, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        }
    }
    return surface;
}

// A w x h picture split into four quadrants of the given colours
// (top-left, top-right, bottom-left, bottom-right), so rotation and flips show.
inline std::shared_ptr<Texture> quadrantPicture(SdlRenderDevice& device, int w, int h, SDL_Color tl, SDL_Color tr,
                                                SDL_Color bl, SDL_Color br) {
    SDL_Surface* surface = quadrantSurface(w, h, tl, tr, bl, br);
    std::shared_ptr<Texture> texture = device.textureFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// A picture of one colour.
inline std::shared_ptr<Texture> plainPicture(SdlRenderDevice& device, int w, int h, SDL_Color c) {
    return quadrantPicture(device, w, h, c, c, c, c);
}

// The CRC-32 a PNG chunk ends with (over its type and data).
inline uint32_t pngCrc(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

inline std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// Writes a w x h PNG of quadrants (as quadrantPicture) to path; with a density above 0 it carries the
// generator's "Tolvane-Density" text chunk right after its header. False when it cannot be written.
inline bool writeQuadrantPng(const std::string& path, int w, int h, SDL_Color tl, SDL_Color tr, SDL_Color bl,
                             SDL_Color br, const std::string& density = "") {
    SDL_Surface* surface = quadrantSurface(w, h, tl, tr, bl, br);
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved || density.empty()) return saved;
    std::ostringstream read;
    read << std::ifstream(path, std::ios::binary).rdbuf();
    std::string bytes = read.str();
    const std::string body = std::string("tEXt") + "Tolvane-Density" + '\0' + density;
    const std::string chunk = bigEndian(static_cast<uint32_t>(body.size() - 4)) + body + bigEndian(pngCrc(body));
    bytes.insert(8 + 25, chunk);  // after the signature and the header chunk
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

}  // namespace tolvane::testing

namespace tolvane::testing {

// Writes a w x h WebP of quadrants (as quadrantPicture) to path, lossless, or lossy at quality 90 when
// asked; with a density it carries the generator's density chunk. False when it cannot be written.
inline bool writeQuadrantWebp(const std::string& path, int w, int h, SDL_Color tl, SDL_Color tr, SDL_Color bl,
                              SDL_Color br, const std::string& density = "", bool lossy = false) {
    SDL_Surface* surface = quadrantSurface(w, h, tl, tr, bl, br);
    uint8_t* encoded = nullptr;
    // ARGB8888 words are B, G, R, A bytes in memory.
    const auto* bgra = static_cast<const uint8_t*>(surface->pixels);
    const std::size_t size = lossy ? WebPEncodeBGRA(bgra, w, h, surface->pitch, 90, &encoded)
                                   : WebPEncodeLosslessBGRA(bgra, w, h, surface->pitch, &encoded);
    SDL_FreeSurface(surface);
    if (size == 0) return false;
    std::string bytes(reinterpret_cast<const char*>(encoded), size);
    WebPFree(encoded);
    if (!density.empty()) bytes = webpWithDensity(bytes, density);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace tolvane::testing
