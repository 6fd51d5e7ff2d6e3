#pragma once
// Sound files decoded as the player decodes them, without playing them: SDL_mixer's
// own chunk loader (libmpg123 for MP3, as for the music), on a mixer opened
// at the mix's format (16-bit stereo, kMixRate) on SDL's dummy driver, which
// needs no sound card and plays nothing. An effect asked for at another pitch
// is resampled as SdlMixerAudio resamples it. Each file and pitch is decoded
// once and kept while the decoder lives.
//
// SDL has one audio device per process: open the decoder only while no
// player holds the device (a headless run, or a window's player closed).
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "audio/AudioEngine.h"
#include "audio/ReportOnce.h"
#include "audio/SoundTimeline.h"

namespace tolvane {

class SoundDecoder {
public:
    // Opens the mixer; names are resolved to paths by resolve.
    explicit SoundDecoder(AudioPathResolver resolve);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // True when the mixer opened; otherwise error() says why and nothing decodes.
    bool isOpen() const { return open_; }
    // Why the mixer did not open; empty when it did.
    const std::string& error() const { return error_; }

    // The file at the playable pitch, decoded (kept for the decoder's life); null when it is missing or cannot be
    // decoded, which is logged once per file.
    const DecodedSound* decode(const std::string& file, float pitch = 1.0f);
    // decode() as a SoundSource, valid while the decoder lives.
    SoundSource source();

private:
    const DecodedSound* load(const std::string& file);

    AudioPathResolver resolve_;
    bool open_ = false;
    std::string error_;
    ReportOnce reports_;
    std::map<std::pair<std::string, float>, std::unique_ptr<DecodedSound>> decoded_;  // null: cannot be decoded
};

}  // namespace tolvane
