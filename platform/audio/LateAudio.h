#pragma once
// An audio player whose device comes later. Opening a sound device can take
// longer than everything else before a window's first frame, so the window
// shows its first picture first and opens the device after: until then this
// player keeps what the game asks of it (the music track, whether it loops
// and is paused, the two volumes, the preloads) and hands it all over when
// the real player is attached, from where it forwards every call. Effects
// asked for before then are dropped: there is nothing yet to hear them on.
#include <memory>
#include <set>
#include <string>

#include "audio/AudioEngine.h"

namespace tolvane {

class LateAudio final : public AudioEngine {
public:
    // Makes player the one every call goes to from now on, after giving it the state kept so far.
    void attach(std::unique_ptr<AudioEngine> player);
    // The attached player, or null before attach.
    AudioEngine* player() const { return player_.get(); }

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
    float musicVolume() const override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override;

private:
    std::unique_ptr<AudioEngine> player_;
    // What the game has asked for before the device came.
    std::set<std::string> musicPreloads_, effectPreloads_;
    std::string music_;
    bool musicLoops_ = true;
    bool musicPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace tolvane
