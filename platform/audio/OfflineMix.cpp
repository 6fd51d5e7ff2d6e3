/*
 * Renders sound events to a WAV stream with a small software mixer. writeMixWav writes the header
 * from the known length, then for each event mixes up to the event's frame before applying it, so
 * a change is heard from exactly that frame on. Mixer keeps one Voice for the music and one per
 * effect channel: apply changes them, mixFrame sums them, and mixUpTo writes the sums in blocks.
 * Events must come in frame order, since what is written is not revisited.
 */
#include "audio/OfflineMix.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "audio/MixerRules.h"

namespace tolvane {
namespace {

constexpr int kStereo = 2;
constexpr int64_t kBlockFrames = 4096;

// One sound being mixed: where it has got to and how loud it is.
struct Voice {
    // Not owned: the sound the source returned must stay alive while a voice plays it.
    const DecodedSound* sound = nullptr;  // null: nothing on this track or channel
    int64_t position = 0;                 // the next frame of the sound
    bool loop = false;
    bool paused = false;
    int level = kMixerFullLevel;
    PanSides pan;
};

int16_t held(int sum) { return static_cast<int16_t>(std::clamp(sum, -32768, 32767)); }

// The sample SDL_mixer's panning effect leaves: the side's share, truncated.
int16_t panned(int16_t sample, uint8_t side) {
    // A side of 128 turns a sample of 1000 into 501 (501.96 truncated).
    if (side == kPanFullSide) return sample;
    return static_cast<int16_t>(static_cast<float>(sample) * (static_cast<float>(side) / kPanFullSide));
}

class Mixer {
public:
    Mixer(std::FILE* out, const SoundSource& source) : out_(out), source_(source) {}

    void apply(const SoundEvent& event) {
        // An effect's channel indexes the array directly, so it must lie in 0..kEffectChannels -
        // 1.
        Voice& voice = event.channel == kMusicChannel ? music_ : channels_[static_cast<size_t>(event.channel)];
        switch (event.kind) {
            case SoundEvent::Kind::Start:
                // The whole voice is replaced, so nothing of the sound before it, such as a pause
                // or a position, carries over. Music ignores the event's pan and keeps both sides
                // full.
                voice = Voice{source_(event.file, event.pitch),
                              0,
                              event.loop,
                              false,
                              mixerLevel(event.volume),
                              event.channel == kMusicChannel ? PanSides{} : panSides(event.pan)};
                break;
            case SoundEvent::Kind::Stop: voice = Voice{}; break;
            case SoundEvent::Kind::Pause: voice.paused = true; break;
            case SoundEvent::Kind::Resume: voice.paused = false; break;
            case SoundEvent::Kind::Volume: voice.level = mixerLevel(event.volume); break;
        }
    }

    // Mixes and writes the frames up to frame; false when the stream refuses them.
    bool mixUpTo(int64_t frame) {
        // An event at a frame already reached mixes nothing, so events sharing a frame are all
        // applied before the next frame is made.
        while (written_ < frame) {
            const int64_t count = std::min(kBlockFrames, frame - written_);
            for (int64_t i = 0; i < count; ++i) mixFrame(&block_[static_cast<size_t>(i * kStereo)]);
            for (int64_t i = 0; i < count * kStereo; ++i) {
                const auto value = static_cast<uint16_t>(block_[static_cast<size_t>(i)]);
                // The low byte goes first whatever the host's byte order, as WAV requires: -2 is
                // written as fe ff.
                bytes_[static_cast<size_t>(2 * i)] = static_cast<unsigned char>(value & 0xff);
                bytes_[static_cast<size_t>(2 * i + 1)] = static_cast<unsigned char>(value >> 8);
            }
            const auto size = static_cast<size_t>(count * kStereo * 2);
            if (std::fwrite(bytes_.data(), 1, size, out_) != size) return false;
            written_ += count;
        }
        return true;
    }

private:
    // The next frame of the voice's sound, moving it on; false when it has nothing to give.
    static bool take(Voice& voice, const int16_t*& frame) {
        // A paused voice keeps its position, so Resume goes on where Pause left it.
        if (!voice.sound || voice.paused) return false;
        const int64_t frames = voice.sound->frames();
        if (voice.position >= frames) {
            if (!voice.loop) return false;
            voice.position = 0;
        }
        frame = &voice.sound->samples[static_cast<size_t>(voice.position++ * kStereo)];
        return true;
    }

    void mixFrame(int16_t* into) {
        int16_t left = 0, right = 0;
        const int16_t* frame = nullptr;
        if (take(music_, frame)) {
            // Multiplied before dividing to keep the precision: 1000 at level 64 gives 500. A
            // level is at most 128, so the result always fits 16 bits.
            left = static_cast<int16_t>(frame[0] * music_.level / kMixerFullLevel);
            right = static_cast<int16_t>(frame[1] * music_.level / kMixerFullLevel);
        }
        for (Voice& voice : channels_) {
            if (!take(voice, frame)) continue;
            // Held after each voice, so channel order matters: 30000 + 10000 is held to 32767, and
            // a following -10000 leaves 22767, not 30000.
            left = held(left + panned(frame[0], voice.pan.left) * voice.level / kMixerFullLevel);
            right = held(right + panned(frame[1], voice.pan.right) * voice.level / kMixerFullLevel);
        }
        into[0] = left;
        into[1] = right;
    }

    std::FILE* out_;
    // A reference, so the source must outlive the mixer.
    const SoundSource& source_;
    Voice music_;
    std::array<Voice, kEffectChannels> channels_{};
    int64_t written_ = 0;
    std::array<int16_t, kBlockFrames * kStereo> block_{};
    std::array<unsigned char, kBlockFrames * kStereo * 2> bytes_{};
};

void putLittleEndian(std::string& into, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) into += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The RIFF size counts what follows its own field: 36 bytes of header plus the data. Ten frames
// make 40 data bytes and a size of 76. The 32-bit cast holds because writeMixWav has already
// refused longer mixes.
std::string wavHeader(int64_t frames) {
    const auto dataBytes = static_cast<uint32_t>(frames * kStereo * 2);
    std::string header = "RIFF";
    putLittleEndian(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    putLittleEndian(header, 16, 4);                      // the format chunk's size
    putLittleEndian(header, 1, 2);                       // PCM
    putLittleEndian(header, kStereo, 2);                 // channels
    putLittleEndian(header, kMixRate, 4);                // frames per second
    putLittleEndian(header, kMixRate * kStereo * 2, 4);  // bytes per second
    putLittleEndian(header, kStereo * 2, 2);             // bytes per frame
    putLittleEndian(header, 16, 2);                      // bits per sample
    header += "data";
    putLittleEndian(header, dataBytes, 4);
    return header;
}

}  // namespace

bool writeMixWav(std::FILE* out, const std::vector<SoundEvent>& events, double endSec, const SoundSource& source,
                 std::string& error) {
    const int64_t endFrame = mixFrameAt(endSec);
    if (endFrame > kLongestWavFrames) {
        char why[160];
        std::snprintf(why, sizeof why, "a mix of %.1f hours is longer than a WAV file holds (%.1f hours)",
                      static_cast<double>(endFrame) / kMixRate / 3600,
                      static_cast<double>(kLongestWavFrames) / kMixRate / 3600);
        error = why;
        return false;
    }
    // Cleared so that an error left by earlier code is not reported as this stream's; EIO stands
    // in when a failure sets none.
    errno = 0;
    const std::string header = wavHeader(endFrame);
    bool written = std::fwrite(header.data(), 1, header.size(), out) == header.size();
    Mixer mixer(out, source);
    for (const SoundEvent& event : events) {
        // Events are in order, so the first one past the end finishes the loop.
        if (!written || event.frame > endFrame) break;
        written = mixer.mixUpTo(event.frame);
        mixer.apply(event);
    }
    // The last stretch, after the final event, is mixed here. The flush brings out write errors
    // still hidden in the stream's buffer.
    written = written && mixer.mixUpTo(endFrame) && std::fflush(out) == 0;
    if (!written) error = std::strerror(errno != 0 ? errno : EIO);
    return written;
}

}  // namespace tolvane
