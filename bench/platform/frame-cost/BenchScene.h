#pragma once
// The benchmark scene, described once and built twice: through our node tree
// and as plain arrays drawn straight with SDL. Sprites come in runs of one
// texture (so batching matters but is not total), spin at one of three
// speeds and all fade out and in over two seconds.
#include <cmath>
#include <random>
#include <vector>

namespace tolvane::bench {

constexpr float kDesignW = 1138, kDesignH = 640;
constexpr int kTextureCount = 4;
constexpr int kRunLength = 10;        // consecutive sprites sharing a texture
constexpr int kPictureSize = 48;      // pixels, square
constexpr double kFadeHalfSec = 1.0;  // 255 -> 60 -> 255 over two of these
constexpr int kFadeLow = 60;

struct SpriteSetup {
    float x, y;
    float scale;
    float spinDegPerSec;  // clockwise
    int texture;
};

inline std::vector<SpriteSetup> makeSetups(int count) {
    std::minstd_rand random(12345);
    std::uniform_real_distribution<float> x(40, kDesignW - 40), y(40, kDesignH - 40), scale(0.5f, 1.5f);
    std::vector<SpriteSetup> setups;
    for (int i = 0; i < count; ++i)
        setups.push_back({x(random), y(random), scale(random), 45.0f * static_cast<float>(1 + i % 3),
                          (i / kRunLength) % kTextureCount});
    return setups;
}

// The opacity both scenes show after t seconds (a linear fade down and up).
inline int opacityAt(double t) {
    const double phase = std::fmod(t, 2 * kFadeHalfSec) / kFadeHalfSec;  // 0..2
    const double down = phase < 1 ? phase : 2 - phase;
    return static_cast<int>(std::lround(255 + (kFadeLow - 255) * down));
}

}  // namespace tolvane::bench
