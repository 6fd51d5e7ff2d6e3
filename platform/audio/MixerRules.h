#pragma once
// How the player hands a sound to SDL_mixer: the level a volume becomes, the
// two sides a pan becomes, the pitch an effect is resampled to and how many
// effects can sound at once. SdlMixerAudio plays by these rules and the
// offline mix (OfflineMix.h) renders by them, so a recorded run sounds as the
// window would have played it.
#include <cstdint>

namespace tolvane {

// Effects that can sound at once: the mixing channels the player allocates.
constexpr int kEffectChannels = 32;
// SDL_mixer's full level (MIX_MAX_VOLUME): a volume of 1.
constexpr int kMixerFullLevel = 128;
// SDL_mixer's full side of a pan (Mix_SetPanning): what was recorded, unchanged.
constexpr int kPanFullSide = 255;

// The mixer level 0..kMixerFullLevel of a volume (clamped to 0..1 first).
int mixerLevel(float volume);

// The levels of the two sides of a pan, each 0..kPanFullSide.
struct PanSides {
    uint8_t left = kPanFullSide, right = kPanFullSide;
};
// Linear, with the centre at full level on both sides, so pan 0 plays exactly what was recorded; NaN is the centre.
PanSides panSides(float pan);

// The pitch an effect is played at: a pitch that is not positive (or NaN) plays at 1, others are held to an octave
// either way (further is not worth a resampled copy).
float playablePitch(float pitch);

}  // namespace tolvane
