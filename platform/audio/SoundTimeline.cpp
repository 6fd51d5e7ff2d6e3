/*
 * Turns a list of audio calls into the timed events of the sounds they caused, without playing
 * anything. soundTimeline() feeds each call to one Timeline, which first ends the sounds that have
 * run out by the call's frame and then applies the call to the music track or the mixing channels.
 * Changes go through start(), stop(), pause(), resume() and changeVolume(), and emit() records
 * each as a copy of the sound's line. Calls must come oldest first, because the replay only moves
 * forward.
 */
#include "audio/SoundTimeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "audio/MixerRules.h"

namespace tolvane {
namespace {

// Stands for no end in sight. Frames from mixFrameAt() stay far below it, so endUpTo() never picks
// a looping or paused sound.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// A sound on the music track or on one mixing channel.
struct Sounding {
    bool active = false;
    bool paused = false;
    SoundEvent line;            // its start line; its volume follows the changes
    // Kept apart from line.volume, which already has the effects volume multiplied in; a later
    // change of that volume starts from this value.
    float gain = 1.0f;          // an effect's own gain
    int64_t endFrame = kNever;  // while it plays and does not loop: when it ends
    int64_t framesLeft = 0;     // while paused: what it still has to play
};

class Timeline {
public:
    Timeline(const SoundSource& source, int64_t endFrame) : source_(source), endFrame_(endFrame) {}

    void apply(const AudioCall& call) {
        const int64_t frame = mixFrameAt(call.timeSec);
        // A call on the last frame itself is still applied; finish() then stops what it started at
        // that same frame.
        if (frame > endFrame_) return;
        // Ending sounds before the call is applied frees their channels: an effect ending at frame
        // 1000 leaves its channel to one played at 1000.
        endUpTo(frame);
        switch (call.kind) {
            case AudioCall::Kind::PlayMusic: playMusic(call, frame); break;
            case AudioCall::Kind::PauseMusic:
                if (music_.active && !music_.paused) pause(music_, frame);
                break;
            case AudioCall::Kind::ResumeMusic:
                if (music_.active && music_.paused) resume(music_, frame);
                break;
            case AudioCall::Kind::StopMusic:
                if (music_.active) stop(music_, frame);
                break;
            case AudioCall::Kind::PlayEffect: playEffect(call, frame); break;
            case AudioCall::Kind::PauseAllEffects:
                for (Sounding& effect : channels_) {
                    if (effect.active && !effect.paused) pause(effect, frame);
                }
                break;
            case AudioCall::Kind::ResumeAllEffects:
                for (Sounding& effect : channels_) {
                    if (effect.active && effect.paused) resume(effect, frame);
                }
                break;
            case AudioCall::Kind::StopAllEffects:
                for (Sounding& effect : channels_) {
                    if (effect.active) stop(effect, frame);
                }
                break;
            case AudioCall::Kind::SetMusicVolume:
                // Stored even with no music active, since the next track takes its starting volume
                // from here.
                musicVolume_ = clampUnit(call.volume);
                if (music_.active) changeVolume(music_, musicVolume_, frame);
                break;
            case AudioCall::Kind::SetEffectsVolume:
                effectsVolume_ = clampUnit(call.volume);
                for (Sounding& effect : channels_) {
                    // Worked out from the gain each time: effects volume 0.5 and gain 0.8 give
                    // 0.4. Paused effects change too, as they are still active.
                    if (effect.active) changeVolume(effect, clampUnit(effectsVolume_ * effect.gain), frame);
                }
                break;
            case AudioCall::Kind::PreloadMusic:
            case AudioCall::Kind::PreloadEffect: break;
        }
    }

    std::vector<SoundEvent> finish() {
        endUpTo(endFrame_);
        if (music_.active) stop(music_, endFrame_);
        for (Sounding& effect : channels_) {
            if (effect.active) stop(effect, endFrame_);
        }
        return std::move(events_);
    }

private:
    // The decoded length of file at pitch, or 0 when it cannot be played.
    int64_t lengthOf(const std::string& file, float pitch) const {
        const DecodedSound* sound = source_(file, pitch);
        return sound ? sound->frames() : 0;
    }

    void playMusic(const AudioCall& call, int64_t frame) {
        const int64_t length = lengthOf(call.name, 1.0f);
        // This check must stay ahead of stop(), or a file that cannot be played would silence the
        // current track.
        if (length == 0) return;
        if (music_.active) stop(music_, frame);
        SoundEvent line;
        line.file = call.name;
        line.volume = musicVolume_;
        line.loop = call.loop;
        start(music_, line, length, frame);
    }

    void playEffect(const AudioCall& call, int64_t frame) {
        const float pitch = playablePitch(call.pitch);
        const int64_t length = lengthOf(call.name, pitch);
        if (length == 0) return;
        int channel = 0;
        while (channel < kEffectChannels && channels_[static_cast<size_t>(channel)].active) ++channel;
        if (channel == kEffectChannels) return;  // every channel busy: the player drops it too
        Sounding& effect = channels_[static_cast<size_t>(channel)];
        effect.gain = clampUnit(call.gain);
        SoundEvent line;
        line.channel = channel;
        // Numbered only once a channel is found, so a dropped effect uses up no id.
        line.id = ++lastId_;
        line.file = call.name;
        line.volume = clampUnit(effectsVolume_ * effect.gain);
        line.loop = call.loop;
        line.pitch = pitch;
        // std::clamp would pass NaN through, so that case is centred first.
        line.pan = std::isnan(call.pan) ? 0.0f : std::clamp(call.pan, -1.0f, 1.0f);
        start(effect, line, length, frame);
    }

    void start(Sounding& sound, SoundEvent line, int64_t length, int64_t frame) {
        sound.active = true;
        sound.paused = false;
        sound.line = std::move(line);
        // Reads the loop flag from sound.line, so the line has to be moved in first.
        sound.endFrame = sound.line.loop ? kNever : frame + length;
        emit(SoundEvent::Kind::Start, sound, frame);
    }

    void stop(Sounding& sound, int64_t frame) {
        emit(SoundEvent::Kind::Stop, sound, frame);
        sound.active = false;
    }

    void pause(Sounding& sound, int64_t frame) {
        sound.paused = true;
        // The frames left are above zero, as apply() has already ended sounds due by this frame.
        // An effect of 44100 frames started at 0 and paused at 10000 has 34100 left; resumed at
        // 50000, it ends at 84100.
        if (sound.endFrame != kNever) sound.framesLeft = sound.endFrame - frame;
        sound.endFrame = kNever;
        emit(SoundEvent::Kind::Pause, sound, frame);
    }

    void resume(Sounding& sound, int64_t frame) {
        sound.paused = false;
        if (!sound.line.loop) sound.endFrame = frame + sound.framesLeft;
        emit(SoundEvent::Kind::Resume, sound, frame);
    }

    void changeVolume(Sounding& sound, float volume, int64_t frame) {
        if (volume == sound.line.volume) return;
        sound.line.volume = volume;
        emit(SoundEvent::Kind::Volume, sound, frame);
    }

    void emit(SoundEvent::Kind kind, const Sounding& sound, int64_t frame) {
        SoundEvent& event = events_.emplace_back(sound.line);
        event.kind = kind;
        event.frame = frame;
    }

    // Ends, in time order, every sound whose decoded length runs out at or before frame.
    void endUpTo(int64_t frame) {
        // Each pass stops the earliest end still due. The strict comparison settles ties: music
        // goes before effects, and a lower channel before a higher one.
        for (;;) {
            Sounding* first = music_.active && music_.endFrame <= frame ? &music_ : nullptr;
            for (Sounding& effect : channels_) {
                if (!effect.active || effect.endFrame > frame) continue;
                if (!first || effect.endFrame < first->endFrame) first = &effect;
            }
            if (!first) return;
            stop(*first, first->endFrame);
        }
    }

    // Only a reference: the source must outlive the Timeline.
    const SoundSource& source_;
    const int64_t endFrame_;
    Sounding music_;
    std::array<Sounding, kEffectChannels> channels_{};
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
    unsigned lastId_ = 0;
    std::vector<SoundEvent> events_;
};

}  // namespace

const char* soundEventName(SoundEvent::Kind kind) {
    switch (kind) {
        case SoundEvent::Kind::Start: return "start";
        case SoundEvent::Kind::Stop: return "stop";
        case SoundEvent::Kind::Pause: return "pause";
        case SoundEvent::Kind::Resume: return "resume";
        case SoundEvent::Kind::Volume: return "volume";
    }
    return "unknown";
}

int64_t mixFrameAt(double seconds) {
    constexpr double kLongestSec = 1e12;  // far past any run, and still a whole number of frames in 64 bits
    // Written as a negated test so that NaN also gives 0.
    if (!(seconds > 0.0)) return 0;
    // Half a second gives frame 22050. The cap also keeps infinity within what llround can return.
    return static_cast<int64_t>(std::llround(std::min(seconds, kLongestSec) * kMixRate));
}

std::vector<SoundEvent> soundTimeline(const std::vector<AudioCall>& calls, double endSec, const SoundSource& source) {
    Timeline timeline(source, mixFrameAt(endSec));
    for (const AudioCall& call : calls) timeline.apply(call);
    return timeline.finish();
}

}  // namespace tolvane
