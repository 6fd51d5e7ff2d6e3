/*
 * Plays music and effects through SDL_mixer, and stays silent when the library or the device is
 * not to be had: open_ is set only once the device is open, and the methods check it before they
 * call the mixer. Music goes through music, which loads and caches a track. Effects go through
 * effect, which decodes a file once and asks resampled for a copy at another pitch; both store
 * through keep, which holds the cache to its byte budget. channels_ runs parallel to the mixer's
 * channels and holds the id and gain of the effect last started on each.
 */
#include "audio/SdlMixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "audio/MixerLibrary.h"
#include "audio/MixerRules.h"
#include "audio/Resample.h"
#include "base/Log.h"

namespace tolvane {
namespace {

// The rules are written without SDL_mixer's header, so a differing full level must stop the build
// here.
static_assert(kMixerFullLevel == MIX_MAX_VOLUME);

// The library's calls; only reached once the constructor has loaded it.
const MixerCalls& mix() { return *mixerCalls(); }

}  // namespace

void SdlMixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { mix().FreeChunk(chunk); }
void SdlMixerAudio::MusicDeleter::operator()(Mix_Music* track) const { mix().FreeMusic(track); }

// Each early return leaves open_ false, which turns later calls into silence instead of errors. A
// failed open undoes the steps before it here, because the destructor does nothing for a player
// that never opened.
SdlMixerAudio::SdlMixerAudio(SdlMixerAudioDef def) : def_(std::move(def)) {
    if (!def_.resolve) def_.resolve = identityAudioResolver();
    std::string error;
    if (mixerCalls(&error) == nullptr) {
        logWarningf("audio off: %s", error.c_str());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarningf("audio off: cannot start SDL audio: %s", SDL_GetError());
        return;
    }
    // Only a warning, since sounds in other formats can still play.
    if ((mix().Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) logWarningf("audio: no MP3 decoder: %s", SDL_GetError());
    if (mix().OpenAudio(def_.frequency, AUDIO_S16SYS, def_.outputChannels, def_.bufferFrames) != 0) {
        logWarningf("audio off: cannot open the audio device: %s", SDL_GetError());
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    int frequency = 0;
    Uint16 format = 0;
    // Asks what the mixer really opened; resampled needs the channel count to split samples into
    // frames.
    mix().QuerySpec(&frequency, &format, &deviceChannels_);
    // Sized by the number the mixer says it allocated, so each mixer channel has its entry.
    channels_.resize(static_cast<size_t>(mix().AllocateChannels(std::max(1, def_.mixChannels))));
    mix().VolumeMusic(mixerLevel(musicVolume_));
}

// Playback halts before the caches are cleared, because clearing frees the sounds, and they are
// freed while the mixer is still open.
SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    mix().HaltChannel(-1);
    mix().HaltMusic();
    effectCache_.clear();
    musicCache_.clear();
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An empty path means not found, reported once per name.
std::string SdlMixerAudio::resolve(const std::string& name) {
    std::string path = name.empty() ? std::string() : def_.resolve(name);
    if (path.empty()) reports_.report(name, "audio file not found: \"" + name + "\"");
    return path;
}

// A failure is cached as null too, so a missing or broken track is not looked up again on every
// call.
Mix_Music* SdlMixerAudio::music(const std::string& name) {
    if (!open_) return nullptr;
    auto found = musicCache_.find(name);
    if (found != musicCache_.end()) return found->second.get();
    const std::string path = resolve(name);
    Mix_Music* loaded = path.empty() ? nullptr : mix().LoadMUS(path.c_str());
    if (!path.empty() && !loaded) reports_.report(name, "cannot decode music \"" + name + "\": " + SDL_GetError());
    musicCache_[name].reset(loaded);
    return loaded;
}

void SdlMixerAudio::preloadMusic(const std::string& name) { music(name); }

void SdlMixerAudio::playMusic(const std::string& name, bool loop) {
    Mix_Music* track = music(name);
    // The new track is loaded before the old one is halted, so a name that cannot be loaded leaves
    // the current music playing.
    if (!track) return;
    mix().HaltMusic();
    if (mix().PlayMusic(track, loop ? -1 : 1) != 0) {
        // The prefix keeps this report apart from the one about loading, which uses the bare name.
        reports_.report("play:" + name, "cannot play music \"" + name + "\": " + SDL_GetError());
        currentMusic_.clear();
        return;
    }
    currentMusic_ = name;
}

void SdlMixerAudio::pauseMusic() {
    if (open_) mix().PauseMusic();
}

void SdlMixerAudio::resumeMusic() {
    if (open_) mix().ResumeMusic();
}

void SdlMixerAudio::stopMusic(bool releaseData) {
    if (!open_) return;
    mix().HaltMusic();
    // Erasing frees the track, so it must come after the halt. The next play of that name loads it
    // again.
    if (releaseData && !currentMusic_.empty()) musicCache_.erase(currentMusic_);
    currentMusic_.clear();
}

bool SdlMixerAudio::isMusicPlaying() const {
    // currentMusic_ stays set when a track ends by itself, so the mixer is asked as well.
    // PlayingMusic is also true of a paused track, hence the last test.
    return open_ && !currentMusic_.empty() && mix().PlayingMusic() && !mix().PausedMusic();
}

const SdlMixerAudio::Effect* SdlMixerAudio::effect(const std::string& name, float pitch) {
    if (!open_) return nullptr;
    const Effect* original = nullptr;
    if (auto found = effectCache_.find(name); found != effectCache_.end()) {
        original = found->second.get();
    } else {
        const std::string path = resolve(name);
        Mix_Chunk* chunk = path.empty() ? nullptr : mix().LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!path.empty() && !chunk) reports_.report(name, "cannot decode effect \"" + name + "\": " + SDL_GetError());
        std::unique_ptr<Effect> decoded;
        if (chunk) {
            decoded = std::make_unique<Effect>();
            decoded->chunk.reset(chunk);
        }
        original = keep(name, std::move(decoded));
    }
    if (!original) return nullptr;
    // Marked even when only a pitched copy will sound, so an original in use for copies is not the
    // first to be evicted.
    original->lastPlayed = ++plays_;
    if (pitch == 1.0f) return original;
    char key[32];
    // Three decimals, so pitches closer than that share a copy: 1.2001 and 1.2004 are both
    // "@1.200".
    std::snprintf(key, sizeof key, "@%.3f", static_cast<double>(pitch));
    return resampled(*original, pitch, name + key);
}

// The mixer converts every chunk to its own format at load, which is 16-bit
// signed here (AUDIO_S16SYS at open), so the samples are int16 interleaved by channel.
const SdlMixerAudio::Effect* SdlMixerAudio::resampled(const Effect& original, float pitch, const std::string& key) {
    if (auto found = effectCache_.find(key); found != effectCache_.end()) {
        found->second->lastPlayed = ++plays_;
        return found->second.get();
    }
    const size_t channels = static_cast<size_t>(std::max(1, deviceChannels_));
    // alen counts bytes: 4000 of them are 2000 samples, or 1000 stereo frames.
    std::vector<int16_t> in(original.chunk->alen / sizeof(int16_t));
    std::memcpy(in.data(), original.chunk->abuf, in.size() * sizeof(int16_t));
    const std::vector<int16_t> out = resampleForPitch(in.data(), in.size() / channels, channels, pitch);
    // When no copy can be made, the effect plays at its recorded pitch rather than not at all.
    if (out.empty()) return &original;
    auto copy = std::make_unique<Effect>();
    // QuickLoad_RAW does not copy, so the chunk points into these samples and they must live as
    // long as it does.
    copy->samples.resize(out.size() * sizeof(int16_t));
    std::memcpy(copy->samples.data(), out.data(), copy->samples.size());
    copy->chunk.reset(mix().QuickLoad_RAW(copy->samples.data(), static_cast<Uint32>(copy->samples.size())));
    if (!copy->chunk) return &original;
    copy->lastPlayed = ++plays_;
    // The copy owns its samples, so the original may go before it.
    return keep(key, std::move(copy));
}

// Called only after a lookup has missed, so no entry's bytes are counted twice. Over the budget,
// it evicts the entries played longest ago until the total fits: with a budget of 100 and a total
// of 110, dropping one of 30 leaves 80 and stops.
const SdlMixerAudio::Effect* SdlMixerAudio::keep(const std::string& key, std::unique_ptr<Effect> decoded) {
    const Effect* kept = decoded.get();
    // A file that cannot be decoded is remembered as null, so it is reported once and not tried again.
    effectCache_[key] = std::move(decoded);
    if (!kept) return nullptr;
    ++effectStats_.decodes;
    effectStats_.bytes += kept->chunk->alen;
    if (effectStats_.bytes <= def_.effectCacheBytes) return kept;
    const std::vector<const Mix_Chunk*> sounding = soundingChunks();
    const auto isSounding = [&](const Effect& effect) {
        return std::find(sounding.begin(), sounding.end(), effect.chunk.get()) != sounding.end();
    };
    while (effectStats_.bytes > def_.effectCacheBytes) {
        auto oldest = effectCache_.end();
        for (auto it = effectCache_.begin(); it != effectCache_.end(); ++it) {
            const Effect* candidate = it->second.get();
            // Null entries hold no bytes, the new entry is about to be used, and a sounding chunk
            // is still being read by the mixer.
            if (!candidate || candidate == kept || isSounding(*candidate)) continue;
            if (oldest == effectCache_.end() || candidate->lastPlayed < oldest->second->lastPlayed) oldest = it;
        }
        if (oldest == effectCache_.end()) break;  // the rest is sounding: over the budget until it ends
        effectStats_.bytes -= oldest->second->chunk->alen;
        effectCache_.erase(oldest);
    }
    return kept;
}

std::vector<const Mix_Chunk*> SdlMixerAudio::soundingChunks() const {
    std::vector<const Mix_Chunk*> sounding;
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        // A paused channel counts as playing, so its chunk is protected too.
        if (mix().Playing(channel) != 0) sounding.push_back(mix().GetChunk(channel));
    }
    return sounding;
}

void SdlMixerAudio::preloadEffect(const std::string& name) { effect(name, 1.0f); }

EffectId SdlMixerAudio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (!open_) return 0;
    // Written as a negation so that NaN is caught as well.
    if (!(pitch > 0.0f)) {
        reports_.report("pitch:" + name,
                        "effect \"" + name + "\" asked for a pitch that is not positive; playing at 1");
    }
    const Effect* sound = effect(name, playablePitch(pitch));
    if (!sound) return 0;
    const int channel = mix().GroupAvailable(-1);
    if (channel < 0) return 0;  // every channel busy: a fire-and-forget effect is simply dropped
    const PanSides sides = panSides(pan);
    mix().SetPanning(channel, sides.left, sides.right);
    // The entry is stored first because applyChannelVolume reads the gain from it. Pan and volume
    // are both set before the sound starts, so its first samples already have them.
    channels_[static_cast<size_t>(channel)] = Channel{++lastEffectId_, clampUnit(gain)};
    applyChannelVolume(channel);
    if (mix().PlayChannelTimed(channel, sound->chunk.get(), loop ? -1 : 0, -1) < 0) {
        // The id is used up all the same; the next effect gets a new one.
        channels_[static_cast<size_t>(channel)] = Channel{};
        return 0;
    }
    return lastEffectId_;
}

void SdlMixerAudio::applyChannelVolume(int channel) const {
    // The two volumes multiply: 0.5 for all effects and a gain of 0.5 give 0.25, level 32.
    mix().Volume(channel, mixerLevel(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

EffectId SdlMixerAudio::effectOnChannel(int channel) const {
    // An entry outlives its effect, so the mixer decides whether the id still counts.
    if (!open_ || channel < 0 || static_cast<size_t>(channel) >= channels_.size() || !mix().Playing(channel)) return 0;
    return channels_[static_cast<size_t>(channel)].id;
}

void SdlMixerAudio::pauseAllEffects() {
    // -1 means every effect channel; the music is not one of them.
    if (open_) mix().Pause(-1);
}

void SdlMixerAudio::resumeAllEffects() {
    if (open_) mix().Resume(-1);
}

void SdlMixerAudio::stopAllEffects() {
    if (open_) mix().HaltChannel(-1);
}

void SdlMixerAudio::setMusicVolume(float volume) {
    // Kept even without a device, as the volume asked for.
    musicVolume_ = clampUnit(volume);
    if (open_) mix().VolumeMusic(mixerLevel(musicVolume_));
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    if (!open_) return;
    // Idle channels are set too, which does no harm: playEffect sets the volume again before it
    // starts a sound.
    for (size_t channel = 0; channel < channels_.size(); ++channel) applyChannelVolume(static_cast<int>(channel));
}

}  // namespace tolvane
