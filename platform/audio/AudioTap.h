#pragma once
// A player in front of another: every call goes on to the player behind it
// and is kept, with the time of a clock the owner gives (the run's virtual
// seconds headless, real seconds since the start in a window), so a whole
// run's sound can be rebuilt afterwards (SoundTimeline.h, OfflineMix.h). The
// player behind answers every question; the tap only listens.
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioCall.h"
#include "audio/AudioEngine.h"

namespace tolvane {

class AudioTap final : public AudioEngine {
public:
    // Forwards to player (not owned; it must outlive the tap's calls) and times each call by nowSec.
    AudioTap(AudioEngine& player, std::function<double()> nowSec);

    void preloadMusic(const std::string& name) override;
    void playMusic(const std::string& name, bool loop = true) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool releaseData = false) override;
    bool isMusicPlaying() const override { return player_.isMusicPlaying(); }

    void preloadEffect(const std::string& name) override;
    EffectId playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    void setMusicVolume(float volume) override;
    float musicVolume() const override { return player_.musicVolume(); }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return player_.effectsVolume(); }

    // Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }

private:
    AudioCall& record(AudioCall::Kind kind, const std::string& name = {});

    AudioEngine& player_;
    std::function<double()> nowSec_;
    std::vector<AudioCall> calls_;
};

}  // namespace tolvane
