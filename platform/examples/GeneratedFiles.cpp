// The pictures and sounds of the examples, made at run time with SDL
// surfaces, SDL_ttf and a hand-written WAV header.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "ExampleMain.h"
#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/FontResolver.h"

namespace tolvane {
namespace {

std::string pathOf(const std::string& name) { return exampleFilesDir() + "/" + name; }

Uint32 mapped(const SDL_Surface* surface, Color4B c) { return SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a); }

// Takes over the surface and frees it whether or not the write worked, so callers must not touch
// it afterwards. A failed write is only logged.
void save(SDL_Surface* surface, const std::string& name) {
    if (IMG_SavePNG(surface, pathOf(name).c_str()) != 0)
        logWarningf("cannot write %s: %s", name.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
}

}  // namespace

std::string makePicture(const std::string& name, int w, int h, Color4B fill, Color4B border, bool diagonal) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, mapped(surface, border));
    // The border colour already covers the whole surface, so filling this smaller rectangle leaves
    // a 2 pixel frame: a 48 x 48 picture gets a 44 x 44 inside.
    const SDL_Rect inside{2, 2, w - 4, h - 4};
    SDL_FillRect(surface, &inside, mapped(surface, fill));
    for (int i = 0; diagonal && i < std::min(w, h); ++i) {
        // Steps along the shorter side and scales both axes to reach the far corner. For 120 x
        // 168, i = 60 gives (60, 84). Multiplying before dividing keeps the integer precision, and
        // 2 pixel dots close the gaps where the longer side advances 1.4 pixels a step.
        const SDL_Rect dot{i * w / std::min(w, h), i * h / std::min(w, h), 2, 2};
        SDL_FillRect(surface, &dot, mapped(surface, border));
    }
    save(surface, name);
    return name;
}

std::string makeDigitStrip(const std::string& name, int cellW, int cellH, Color4B colour) {
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, cellW * 10, cellH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(strip, nullptr, SDL_MapRGBA(strip->format, 0, 0, 0, 0));
    // SDL_ttf counts its initialisations, so it is started only when nothing has done so yet.
    if (TTF_WasInit() == 0) TTF_Init();
    const std::string fontFile = resolveFontFile(FileUtils::shared(), "MarkerFelt");
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), cellH * 3 / 4);
    // Without a font the loop is skipped, yet the blank strip is still saved under its name.
    for (int digit = 0; font != nullptr && digit < 10; ++digit) {
        const char text[2] = {static_cast<char>('0' + digit), '\0'};
        SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text, SDL_Color{colour.r, colour.g, colour.b, colour.a});
        if (glyph == nullptr) continue;
        // Centres the glyph in its cell: in a 32 pixel cell, a 20 pixel wide 3 starts at 96 + 6 =
        // 102.
        SDL_Rect cell{digit * cellW + (cellW - glyph->w) / 2, (cellH - glyph->h) / 2, glyph->w, glyph->h};
        SDL_BlitSurface(glyph, nullptr, strip, &cell);
        SDL_FreeSurface(glyph);
    }
    if (font == nullptr) logWarningf("no font for the digit strip: %s", TTF_GetError());
    TTF_CloseFont(font);
    save(strip, name);
    return name;
}

std::string makeTone(const std::string& name, double frequency, double seconds) {
    constexpr int kRate = 22050;
    const auto count = static_cast<uint32_t>(seconds * kRate);
    std::vector<int16_t> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The gain climbs from 0 to 1 over the first 1/50 s and falls the same way at the end; at
        // t = 0.01 it is 0.5. A tone shorter than 0.04 s never reaches full gain.
        const double fade = std::min(1.0, std::min(t, seconds - t) * 50);  // no clicks at the ends
        samples[i] = static_cast<int16_t>(9000 * fade * std::sin(2 * std::numbers::pi * frequency * t));
    }
    std::ofstream out(pathOf(name), std::ios::binary);
    // Both helpers write bytes in memory order, which gives WAV's little-endian fields on a
    // little-endian machine.
    const auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = count * 2;
    // The RIFF size leaves out its own 8 byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    out.write("RIFF", 4), put32(36 + dataBytes), out.write("WAVE", 4);
    // PCM, one channel, 22050 samples and 44100 bytes a second, 2 bytes a sample frame, 16 bits a
    // sample.
    out.write("fmt ", 4), put32(16), put16(1), put16(1), put32(kRate), put32(kRate * 2), put16(2), put16(16);
    out.write("data", 4), put32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    if (!out) logWarningf("cannot write %s", name.c_str());
    return name;
}

}  // namespace tolvane
