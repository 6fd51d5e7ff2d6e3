#pragma once
// What a run played, as sounds that start, pause, resume, change volume and
// stop: the calls an AudioTap kept, replayed through the player's own rules
// with every file's decoded length. The log of --audio-log prints these
// events (AudioLog.h) and the mix of --audio-out renders them (OfflineMix.h),
// so the two always agree.
//
// The rules are SdlMixerAudio's: one music track, which a new one replaces
// (a file that cannot be decoded leaves the track as it was); effects on
// kEffectChannels mixing channels, each taking the lowest free one and
// dropped when none is free; a paused sound keeps its channel; effects and a
// track that does not loop end after their decoded length, which a pause
// puts off. Whatever still sounds when the run ends stops then. Times are
// counted in frames of the mix (kMixRate per second) from the start of the
// run; calls after its end are not heard.
//
// Rejected: timing the ends by the device's own notices in a window. They come
// from the audio thread, exist only where a device opened, and a headless run
// would still need these rules; one set of rules serves both.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioCall.h"

namespace tolvane {

// The rate and layout of the mix: 16-bit stereo frames, 44.1 kHz.
constexpr int kMixRate = 44100;

// A decoded sound: interleaved left and right 16-bit samples at kMixRate.
struct DecodedSound {
    std::vector<int16_t> samples;
    // The number of stereo frames.
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// The file decoded and resampled for a playable pitch as the player would play it; null when it cannot be decoded.
using SoundSource = std::function<const DecodedSound*(const std::string& file, float pitch)>;

// The channel of the music track; effects have their mixing channel 0..kEffectChannels-1.
constexpr int kMusicChannel = -1;

struct SoundEvent {
    enum class Kind { Start, Stop, Pause, Resume, Volume };
    Kind kind = Kind::Start;
    int64_t frame = 0;            // when: frames of the mix since the run began
    int channel = kMusicChannel;  // the music track, or an effect's mixing channel
    unsigned id = 0;              // an effect's number in the run, from 1; 0 for the music
    std::string file;             // the name the game asked for ("Sound/dan.mp3")
    float volume = 1.0f;          // as applied from now: the music volume, or the effects volume times the gain
    bool loop = false;
    float pitch = 1.0f, pan = 0.0f;  // an effect's, as played (the pitch within the player's limits)
};

// "start", "stop", "pause", "resume" or "volume".
const char* soundEventName(SoundEvent::Kind kind);
// The frame of the mix at seconds since the run began (nearest; 0 before the start).
int64_t mixFrameAt(double seconds);

// The events of calls (oldest first) up to endSec, in time order: at one frame the sounds that end come before
// what the calls at that frame do, and the run's end stops the music and then the channels in order.
std::vector<SoundEvent> soundTimeline(const std::vector<AudioCall>& calls, double endSec, const SoundSource& source);

}  // namespace tolvane
