#pragma once
// The simple audio player the game talks to: one background-music track and
// fire-and-forget effects, with one volume for each. Two implementations:
// SdlMixerAudio (platform/audio/SdlMixerAudio.h) plays through SDL_mixer, and
// RecordedAudio (platform/audio/RecordedAudio.h) only records the calls with
// their virtual time, for the headless backend and tests.
//
// Shared semantics, so that a headless run behaves like a real one:
// - Names are resolved through an AudioPathResolver. A name the resolver
//   cannot find (it answers an empty string), or a file that cannot be decoded,
//   is logged once with its name and the call does nothing.
// - "Music is playing" means a track has started, is not paused and has not
//   been stopped (nor finished, for a track that does not loop).
// - Volumes are clamped to 0..1 (NaN counts as 0); reading one back answers the
//   clamped value.
// - Pausing all effects pauses those sounding now; an effect started while
//   paused plays normally, as in any mixer with per-channel pause.
#include <functional>
#include <string>

namespace tolvane {

// Maps a file name as the game writes it ("Sound/btMusic.mp3") to a readable
// path, or to an empty string when there is no such file.
using AudioPathResolver = std::function<std::string(const std::string& name)>;

// The resolver that takes every name as a path as it stands.
AudioPathResolver identityAudioResolver();

// Clamps a volume, gain or similar factor to 0..1; NaN becomes 0.
float clampUnit(float value);

// Identifies one started effect; 0 means the effect did not start.
using EffectId = unsigned int;

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Decodes a music file ahead of use so the first play starts at once.
    virtual void preloadMusic(const std::string& name) = 0;
    // Starts a track from its beginning, replacing whatever music was playing.
    virtual void playMusic(const std::string& name, bool loop = true) = 0;
    // Pauses the track where it is; nothing when no track is playing.
    virtual void pauseMusic() = 0;
    // Continues a paused track; nothing when none is paused.
    virtual void resumeMusic() = 0;
    // Stops the track; with releaseData its decoded data is freed as well.
    virtual void stopMusic(bool releaseData = false) = 0;
    // True while a track is playing (started, not paused, not stopped or finished).
    virtual bool isMusicPlaying() const = 0;

    // Decodes an effect ahead of use.
    virtual void preloadEffect(const std::string& name) = 0;
    // Plays an effect (pitch > 0, 1 = as recorded; pan -1 left .. 1 right;
    // gain 0..1 on top of the effects volume); returns its id, 0 if it did not start.
    virtual EffectId playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    // Pauses every effect sounding now.
    virtual void pauseAllEffects() = 0;
    // Continues every paused effect.
    virtual void resumeAllEffects() = 0;
    // Stops every effect, paused or not.
    virtual void stopAllEffects() = 0;

    // Sets the music volume (clamped to 0..1); applies to the playing track at once.
    virtual void setMusicVolume(float volume) = 0;
    // The music volume in 0..1.
    virtual float musicVolume() const = 0;
    // Sets the effects volume (clamped to 0..1); applies to sounding effects at once.
    virtual void setEffectsVolume(float volume) = 0;
    // The effects volume in 0..1.
    virtual float effectsVolume() const = 0;
};

}  // namespace tolvane
