/*
 * Stands in for the audio player until attach gives it one. Before that, calls only change the
 * kept state, and the queries answer from it. Afterwards each call goes straight to the player, so
 * the kept track and preloads stay as they were at attach, while the volumes are still updated.
 */
#include "audio/LateAudio.h"

namespace tolvane {

void LateAudio::attach(std::unique_ptr<AudioEngine> player) {
    player_ = std::move(player);
    // A null player leaves the kept state untouched, so a later attach can still hand it over.
    if (!player_) return;
    // The volumes go first, so the track does not start at the default loudness.
    player_->setMusicVolume(musicVolume_);
    player_->setEffectsVolume(effectsVolume_);
    for (const std::string& name : musicPreloads_) player_->preloadMusic(name);
    for (const std::string& name : effectPreloads_) player_->preloadEffect(name);
    if (!music_.empty()) {
        player_->playMusic(music_, musicLoops_);
        // Pausing has to follow playMusic, because a pause with no track playing does nothing.
        if (musicPaused_) player_->pauseMusic();
    }
}

void LateAudio::preloadMusic(const std::string& name) {
    if (player_) return player_->preloadMusic(name);
    musicPreloads_.insert(name);
}

void LateAudio::playMusic(const std::string& name, bool loop) {
    if (player_) return player_->playMusic(name, loop);
    music_ = name;
    musicLoops_ = loop;
    musicPaused_ = false;
}

void LateAudio::pauseMusic() {
    if (player_) return player_->pauseMusic();
    // With no track asked for, a pause is not remembered, so it cannot silence one requested
    // later.
    musicPaused_ = !music_.empty();
}

void LateAudio::resumeMusic() {
    if (player_) return player_->resumeMusic();
    musicPaused_ = false;
}

void LateAudio::stopMusic(bool releaseData) {
    if (player_) return player_->stopMusic(releaseData);
    music_.clear();
    musicPaused_ = false;
}

bool LateAudio::isMusicPlaying() const {
    return player_ ? player_->isMusicPlaying() : !music_.empty() && !musicPaused_;
}

void LateAudio::preloadEffect(const std::string& name) {
    if (player_) return player_->preloadEffect(name);
    effectPreloads_.insert(name);
}

EffectId LateAudio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    return player_ ? player_->playEffect(name, loop, pitch, pan, gain) : 0;
}

void LateAudio::pauseAllEffects() {
    if (player_) player_->pauseAllEffects();
}

void LateAudio::resumeAllEffects() {
    if (player_) player_->resumeAllEffects();
}

void LateAudio::stopAllEffects() {
    if (player_) player_->stopAllEffects();
}

void LateAudio::setMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    if (player_) player_->setMusicVolume(volume);
}

float LateAudio::musicVolume() const { return player_ ? player_->musicVolume() : musicVolume_; }

void LateAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    if (player_) player_->setEffectsVolume(volume);
}

float LateAudio::effectsVolume() const { return player_ ? player_->effectsVolume() : effectsVolume_; }

}  // namespace tolvane
