/*
 * Logs each call that changes the player, then passes it on with the same arguments. record makes
 * the entry with its kind, time and name, and the calling method fills in the rest through the
 * returned reference before player_ hears of it. playEffect finishes its entry afterwards, because
 * the id comes from the player. Volumes are logged clamped but forwarded as given.
 */
#include "audio/AudioTap.h"

#include <utility>

namespace tolvane {

AudioTap::AudioTap(AudioEngine& player, std::function<double()> nowSec) : player_(player), nowSec_(std::move(nowSec)) {}

// The reference points into calls_, whose growth can move the entries, so it is good only until
// the next record.
AudioCall& AudioTap::record(AudioCall::Kind kind, const std::string& name) {
    AudioCall& call = calls_.emplace_back();
    call.kind = kind;
    call.timeSec = nowSec_();
    call.name = name;
    return call;
}

void AudioTap::preloadMusic(const std::string& name) {
    record(AudioCall::Kind::PreloadMusic, name);
    player_.preloadMusic(name);
}

void AudioTap::playMusic(const std::string& name, bool loop) {
    record(AudioCall::Kind::PlayMusic, name).loop = loop;
    player_.playMusic(name, loop);
}

void AudioTap::pauseMusic() {
    record(AudioCall::Kind::PauseMusic);
    player_.pauseMusic();
}

void AudioTap::resumeMusic() {
    record(AudioCall::Kind::ResumeMusic);
    player_.resumeMusic();
}

void AudioTap::stopMusic(bool releaseData) {
    record(AudioCall::Kind::StopMusic).releaseData = releaseData;
    player_.stopMusic(releaseData);
}

void AudioTap::preloadEffect(const std::string& name) {
    record(AudioCall::Kind::PreloadEffect, name);
    player_.preloadEffect(name);
}

EffectId AudioTap::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record(AudioCall::Kind::PlayEffect, name);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // The player's own id goes into the log, so a recorded effect can be matched with what the
    // caller was given.
    call.id = player_.playEffect(name, loop, pitch, pan, gain);
    return call.id;
}

void AudioTap::pauseAllEffects() {
    record(AudioCall::Kind::PauseAllEffects);
    player_.pauseAllEffects();
}

void AudioTap::resumeAllEffects() {
    record(AudioCall::Kind::ResumeAllEffects);
    player_.resumeAllEffects();
}

void AudioTap::stopAllEffects() {
    record(AudioCall::Kind::StopAllEffects);
    player_.stopAllEffects();
}

void AudioTap::setMusicVolume(float volume) {
    record(AudioCall::Kind::SetMusicVolume).volume = clampUnit(volume);
    player_.setMusicVolume(volume);
}

void AudioTap::setEffectsVolume(float volume) {
    record(AudioCall::Kind::SetEffectsVolume).volume = clampUnit(volume);
    player_.setEffectsVolume(volume);
}

}  // namespace tolvane
