#pragma once
// The audio player on SDL_mixer: the music track is a Mix_Music (MP3 through
// libmpg123, also OGG and WAV), effects are Mix_Chunks cached by name and
// played on the first free mixing channel.
//
// SDL_mixer has no pitch control, so an effect asked for at another pitch is
// resampled once (linear interpolation, which also changes its length, as a
// tape played faster would) and that copy is cached per (name, pitch). The
// game itself only ever asks for pitch 1, which plays the decoded chunk as is.
//
// Pan is linear with the centre at full level on both sides, so pan 0 plays
// exactly what was recorded. A channel's level is effects volume x gain and is
// updated on every sounding effect when the effects volume changes.
//
// Decoded effects take about 176 KB per second of sound (16-bit stereo at
// 44.1 kHz), and the game has about a hundred voice lines and effects (13 MB
// decoded): kept for good, a long session's memory would grow with every
// line first heard. Each time a line
// is decoded, the least recently played ones that are not sounding go until
// the cache holds at most effectCacheBytes; a line dropped is decoded again
// (about a third of a millisecond for a voice line) when next played.
//
// When the device cannot be opened (no sound card, a broken driver), that is
// logged once and every call does nothing: the game plays on in silence.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/MixerRules.h"
#include "audio/ReportOnce.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tolvane {

constexpr std::size_t kEffectCacheBytes = std::size_t{4} << 20;

struct SdlMixerAudioDef {
    AudioPathResolver resolve = identityAudioResolver();
    int frequency = 44100;                             // output sample rate, Hz
    int outputChannels = 2;                            // stereo
    int bufferFrames = 1024;                           // device buffer, in sample frames; smaller answers sooner
    int mixChannels = kEffectChannels;                 // effects that can sound at once
    std::size_t effectCacheBytes = kEffectCacheBytes;  // decoded effects kept beyond those sounding
};

// Counts since the player opened.
struct EffectCacheStats {
    long decodes = 0;       // effects decoded (or resampled), again after being dropped
    std::size_t bytes = 0;  // samples the cache holds now
};

class SdlMixerAudio final : public AudioEngine {
public:
    explicit SdlMixerAudio(SdlMixerAudioDef def = {});
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // True when the device opened; otherwise every call is silently ignored.
    bool isOpen() const { return open_; }

    void preloadMusic(const std::string& name) override;
    void playMusic(const std::string& name, bool loop = true) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData = false) override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& name) override;
    EffectId playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    // The id of the effect last started on a mixing channel and still sounding, 0 if none.
    EffectId effectOnChannel(int channel) const;
    const EffectCacheStats& effectStats() const { return effectStats_; }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    // A decoded effect; a resampled one owns the samples its chunk points at.
    struct Effect {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        std::vector<unsigned char> samples;
        mutable uint64_t lastPlayed = 0;  // on the player's count of plays
    };
    struct Channel {
        EffectId id = 0;
        float gain = 1.0f;
    };

    Mix_Music* music(const std::string& name);
    const Effect* effect(const std::string& name, float pitch);
    const Effect* resampled(const Effect& original, float pitch, const std::string& key);
    // Keeps the effect decoded under key and drops the least recently played others that are not
    // sounding while the cache holds more than its bytes.
    const Effect* keep(const std::string& key, std::unique_ptr<Effect> decoded);
    // The chunks on mixing channels now, paused ones among them (they resume).
    std::vector<const Mix_Chunk*> soundingChunks() const;
    std::string resolve(const std::string& name);
    void applyChannelVolume(int channel) const;

    SdlMixerAudioDef def_;
    bool open_ = false;
    int deviceChannels_ = 2;
    ReportOnce reports_;
    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> musicCache_;  // null: cannot load
    std::map<std::string, std::unique_ptr<Effect>> effectCache_;                  // null: cannot load
    std::string currentMusic_;
    std::vector<Channel> channels_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    EffectId lastEffectId_ = 0;
    uint64_t plays_ = 0;
    EffectCacheStats effectStats_;
};

}  // namespace tolvane
