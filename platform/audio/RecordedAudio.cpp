/*
 * Stands in for a real player by logging calls and updating a few state fields. Calls that name a
 * file go through recordFile, which also notes whether the name resolves; the rest go straight to
 * record. Calls with a missing file are logged too, but change no music state and get no effect
 * id.
 */
#include "audio/RecordedAudio.h"

#include <utility>

#include "base/Clock.h"

namespace tolvane {

// An empty function would throw when called, so the identity resolver takes its place.
RecordedAudio::RecordedAudio(AudioPathResolver resolve)
    : resolve_(resolve ? std::move(resolve) : identityAudioResolver()) {}

// The reference is good only until the next record, which may move the entries.
AudioCall& RecordedAudio::record(AudioCall::Kind kind) {
    const WallTime now = clock::now();
    AudioCall& call = calls_.emplace_back();
    call.kind = kind;
    call.timeSec = static_cast<double>(now.seconds) + static_cast<double>(now.microseconds) / 1e6;
    return call;
}

AudioCall& RecordedAudio::recordFile(AudioCall::Kind kind, const std::string& name) {
    AudioCall& call = record(kind);
    call.name = name;
    call.found = resolves(name);
    return call;
}

// An empty name counts as missing without asking the resolver.
bool RecordedAudio::resolves(const std::string& name) {
    if (!name.empty() && !resolve_(name).empty()) return true;
    missing_.report(name, "audio file not found: \"" + name + "\"");
    return false;
}

void RecordedAudio::preloadMusic(const std::string& name) { recordFile(AudioCall::Kind::PreloadMusic, name); }

void RecordedAudio::playMusic(const std::string& name, bool loop) {
    AudioCall& call = recordFile(AudioCall::Kind::PlayMusic, name);
    call.loop = loop;
    // A missing track leaves the current one, and its pause, as they were.
    if (!call.found) return;
    music_ = name;
    musicPaused_ = false;
}

void RecordedAudio::pauseMusic() {
    record(AudioCall::Kind::PauseMusic);
    // With no track there is nothing to pause, so the flag stays false.
    if (!music_.empty()) musicPaused_ = true;
}

void RecordedAudio::resumeMusic() {
    record(AudioCall::Kind::ResumeMusic);
    musicPaused_ = false;
}

void RecordedAudio::stopMusic(bool releaseData) {
    record(AudioCall::Kind::StopMusic).releaseData = releaseData;
    music_.clear();
    musicPaused_ = false;
}

bool RecordedAudio::isMusicPlaying() const { return !music_.empty() && !musicPaused_; }

void RecordedAudio::preloadEffect(const std::string& name) { recordFile(AudioCall::Kind::PreloadEffect, name); }

EffectId RecordedAudio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    AudioCall& call = recordFile(AudioCall::Kind::PlayEffect, name);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Ids start at 1 and are used up only by files that were found.
    if (call.found) call.id = ++lastEffectId_;
    return call.id;
}

void RecordedAudio::pauseAllEffects() { record(AudioCall::Kind::PauseAllEffects); }
void RecordedAudio::resumeAllEffects() { record(AudioCall::Kind::ResumeAllEffects); }
void RecordedAudio::stopAllEffects() { record(AudioCall::Kind::StopAllEffects); }

void RecordedAudio::setMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    record(AudioCall::Kind::SetMusicVolume).volume = musicVolume_;
}

void RecordedAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    record(AudioCall::Kind::SetEffectsVolume).volume = effectsVolume_;
}

std::vector<std::string> RecordedAudio::namesOf(AudioCall::Kind kind) const {
    std::vector<std::string> names;
    for (const AudioCall& call : calls_) {
        if (call.kind == kind && call.found) names.push_back(call.name);
    }
    return names;
}

}  // namespace tolvane
