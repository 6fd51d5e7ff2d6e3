/*
 * Turns volume, pan and pitch into the bounded numbers a mixer takes; input out of range is
 * replaced, not refused.
 */
#include "audio/MixerRules.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioEngine.h"

namespace tolvane {
namespace {

constexpr float kMinPitch = 0.5f;
constexpr float kMaxPitch = 2.0f;

uint8_t sideLevel(float side) { return static_cast<uint8_t>(std::lround(kPanFullSide * std::min(1.0f, side))); }

}  // namespace

int mixerLevel(float volume) { return static_cast<int>(std::lround(clampUnit(volume) * kMixerFullLevel)); }

// Pan 0.5 gives sides of 0.5 and 1.5; the second is cut to 1, so left is 128 and right 255.
PanSides panSides(float pan) {
    const float side = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    return {sideLevel(1.0f - side), sideLevel(1.0f + side)};
}

float playablePitch(float pitch) { return pitch > 0.0f ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f; }

}  // namespace tolvane
