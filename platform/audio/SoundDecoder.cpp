/*
 * Decodes sound files to 16-bit stereo samples through a mixer that plays nothing. The constructor
 * opens that mixer and sets open_ once the steps before it have succeeded; decode() answers null
 * without it. A request goes first to the decoded_ map, then to load() for the sound at pitch 1,
 * and other pitches are resampled from that copy. The map owns what it returns, so the pointers
 * stay valid as it grows.
 */
#include "audio/SoundDecoder.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "audio/MixerLibrary.h"
#include "audio/MixerRules.h"
#include "audio/Resample.h"

namespace tolvane {
namespace {

constexpr int kStereo = 2;
// The mixer's own buffer: nothing is played through it, so its size only sets how often the dummy driver wakes.
constexpr int kBufferFrames = 4096;

}  // namespace

SoundDecoder::SoundDecoder(AudioPathResolver resolve)
    : resolve_(resolve ? std::move(resolve) : identityAudioResolver()) {
    const MixerCalls* mix = mixerCalls(&error_);
    if (mix == nullptr) return;
    // Whatever driver the environment names, this mixer is for decoding only.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("cannot start SDL audio: ") + SDL_GetError();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return;
    }
    mix->Init(MIX_INIT_MP3);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The format is read back because load() takes the chunk bytes as 16-bit stereo at kMixRate; a
    // mixer opened at anything else would give wrong lengths, so it counts as a failure.
    if (mix->OpenAudio(kMixRate, AUDIO_S16SYS, kStereo, kBufferFrames) != 0 ||
        mix->QuerySpec(&frequency, &format, &channels) == 0 || frequency != kMixRate || format != AUDIO_S16SYS ||
        channels != kStereo) {
        error_ = std::string("cannot open a mixer to decode with: ") + SDL_GetError();
        mix->CloseAudio();
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return;
    }
    open_ = true;
}

SoundDecoder::~SoundDecoder() {
    // A failed constructor has already undone its own steps, so there is nothing left to close.
    if (!open_) return;
    const MixerCalls& mix = *mixerCalls();
    mix.CloseAudio();
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

const DecodedSound* SoundDecoder::load(const std::string& file) {
    const std::string path = file.empty() ? std::string() : resolve_(file);
    if (path.empty()) {
        reports_.report(file, "audio file not found: \"" + file + "\"");
        return nullptr;
    }
    const MixerCalls& mix = *mixerCalls();
    Mix_Chunk* chunk = mix.LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (chunk == nullptr) {
        reports_.report(file, "cannot decode \"" + file + "\": " + SDL_GetError());
        return nullptr;
    }
    // The mixer converted the chunk to its own format at load: interleaved 16-bit stereo.
    auto sound = std::make_unique<DecodedSound>();
    // Dividing and multiplying by kStereo drops a trailing half frame: 4410 bytes are 2205
    // samples, kept as 2204, or 1102 frames.
    sound->samples.resize(chunk->alen / sizeof(int16_t) / kStereo * kStereo);
    std::memcpy(sound->samples.data(), chunk->abuf, sound->samples.size() * sizeof(int16_t));
    mix.FreeChunk(chunk);
    // A sound with no samples is stored as null, so later requests find it in the map and do not
    // decode it again.
    if (sound->samples.empty()) {
        reports_.report(file, "\"" + file + "\" decodes to no sound at all");
        sound.reset();
    }
    return (decoded_[{file, 1.0f}] = std::move(sound)).get();
}

const DecodedSound* SoundDecoder::decode(const std::string& file, float pitch) {
    if (!open_) return nullptr;
    // Pitch is brought into range before the lookup, so requests that come to the same playable
    // pitch share one entry.
    pitch = playablePitch(pitch);
    if (auto found = decoded_.find({file, pitch}); found != decoded_.end()) return found->second.get();
    const auto original = decoded_.find({file, 1.0f});
    const DecodedSound* sound = original != decoded_.end() ? original->second.get() : load(file);
    if (pitch == 1.0f || sound == nullptr) return sound;
    auto resampled = std::make_unique<DecodedSound>();
    resampled->samples = resampleForPitch(sound->samples.data(), static_cast<size_t>(sound->frames()), kStereo, pitch);
    return (decoded_[{file, pitch}] = std::move(resampled)).get();
}

SoundSource SoundDecoder::source() {
    return [this](const std::string& file, float pitch) { return decode(file, pitch); };
}

}  // namespace tolvane
