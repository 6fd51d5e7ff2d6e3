#pragma once
// The seam of a looping track as the game hears it: decoded through SDL_mixer
// (whose MP3 decoder, libmpg123, honours LAME's gapless header, so encoder
// delay and padding are gone when the header is right), then measured where
// the end joins the start. Shared by the content test and bench/content/music-seam.
// Needs SDL2 and SDL2_mixer; the caller links them.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvane::testing {

inline constexpr int kSeamRate = 44100;

// Opens SDL_mixer on the dummy driver (mono 16-bit, the format chunks decode
// to) for the scope; `ok()` is false when that fails.
class SilentMixer {
public:
    SilentMixer() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ok_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kSeamRate, AUDIO_S16SYS, 1, 4096) == 0;
        if (ok_) Mix_Init(MIX_INIT_MP3);
    }
    ~SilentMixer() {
        if (ok_) {
            Mix_CloseAudio();
            Mix_Quit();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SilentMixer(const SilentMixer&) = delete;
    SilentMixer& operator=(const SilentMixer&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Every sample of the file at `path` as the game decodes it; nothing when it does not decode.
inline std::optional<std::vector<std::int16_t>> decodeLikeTheGame(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return std::nullopt;
    const auto* begin = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    std::vector<std::int16_t> samples(begin, begin + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return samples;
}

struct Seam {
    double gapMs = 0;      // quiet samples (below -50 dBFS) at the end and the start together
    double lastDbfs = 0;   // RMS of the last 100 ms
    double firstDbfs = 0;  // RMS of the first 100 ms
    double stepDb() const { return std::abs(lastDbfs - firstDbfs); }
};

inline double dbfs(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

inline double rmsOf(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (std::int16_t s : samples) sum += double(s) * s;
    return std::sqrt(sum / double(std::max<std::size_t>(samples.size(), 1))) / 32768.0;
}

// The seam of `samples` (kSeamRate, at least 200 ms long).
inline Seam measureSeam(std::span<const std::int16_t> samples) {
    constexpr double kQuietDbfs = -50;
    const std::size_t window = kSeamRate / 10;
    auto quiet = [](std::int16_t s) { return dbfs(std::abs(s) / 32768.0) < kQuietDbfs; };
    std::size_t atEnd = 0, atStart = 0;
    while (atEnd < samples.size() && quiet(samples[samples.size() - 1 - atEnd])) ++atEnd;
    while (atStart < samples.size() && quiet(samples[atStart])) ++atStart;
    return {1000.0 * double(atEnd + atStart) / kSeamRate, dbfs(rmsOf(samples.last(window))),
            dbfs(rmsOf(samples.first(window)))};
}

}  // namespace tolvane::testing
