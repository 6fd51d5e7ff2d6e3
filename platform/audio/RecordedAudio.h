#pragma once
// An audio player with no device: it keeps the player's state (which track,
// paused or not, the volumes) exactly as SdlMixerAudio would and records every
// call, in order, with the virtual time read from the clock seam. The headless
// backend uses it; tests read calls() to see what the game asked to hear.
//
// Without a device there is no length of a track or an effect: a track that
// does not loop counts as playing until it is stopped or replaced, and effects
// never end by themselves.
#include <string>
#include <vector>

#include "audio/AudioCall.h"
#include "audio/AudioEngine.h"
#include "audio/ReportOnce.h"

namespace tolvane {

class RecordedAudio final : public AudioEngine {
public:
    explicit RecordedAudio(AudioPathResolver resolve = identityAudioResolver());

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

    // Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The file names of the calls of one kind that found their file, oldest first.
    std::vector<std::string> namesOf(AudioCall::Kind kind) const;
    // Forgets the recorded calls; the player's state stays as it is.
    void clearCalls() { calls_.clear(); }
    // The name of the current track (playing or paused), empty when there is none.
    const std::string& currentMusic() const { return music_; }
    // True while a track is paused.
    bool isMusicPaused() const { return !music_.empty() && musicPaused_; }

private:
    AudioCall& record(AudioCall::Kind kind);
    AudioCall& recordFile(AudioCall::Kind kind, const std::string& name);
    bool resolves(const std::string& name);

    AudioPathResolver resolve_;
    ReportOnce missing_;
    std::vector<AudioCall> calls_;
    std::string music_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    EffectId lastEffectId_ = 0;
};

}  // namespace tolvane
