/*
 * Opens the requested sound files, records the player's calls through a tap, and at the end turns
 * them into one timeline that both writers share. The calls must come as open, tap, write: tap
 * looks at which streams open left, and write does nothing unless tap made a recorder.
 */
#include "AudioFiles.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "audio/AudioLog.h"
#include "audio/OfflineMix.h"
#include "audio/SoundDecoder.h"
#include "audio/SoundTimeline.h"

using namespace tolvane;

namespace {

std::string cannotWrite(const std::string& path, const std::string& why) { return "cannot write " + path + ": " + why; }

}  // namespace

AudioFiles::~AudioFiles() {
    // A stream is still open here when open failed on the second file or the run ended before
    // write; close nulls those it has dealt with.
    for (File* file : {&log_, &wav_}) {
        if (file->stream) std::fclose(file->stream);
    }
}

bool AudioFiles::open(const Options& options, std::string& error) {
    for (auto [file, path] : {std::pair{&log_, &options.audioLogPath}, std::pair{&wav_, &options.audioOutPath}}) {
        if (path->empty()) continue;
        file->path = *path;
        file->stream = std::fopen(path->c_str(), "wb");
        if (!file->stream) {
            error = cannotWrite(*path, std::strerror(errno));
            return false;
        }
    }
    return true;
}

AudioEngine& AudioFiles::tap(AudioEngine& player, std::function<double()> nowSec) {
    if (!log_.stream && !wav_.stream) return player;
    tap_ = std::make_unique<AudioTap>(player, std::move(nowSec));
    return *tap_;
}

bool AudioFiles::close(File& file, bool written, const std::string& why, std::string& error) {
    // Cleared so that a failing fclose that sets no errno is reported as EIO, not with a stale
    // reason.
    errno = 0;
    const bool closed = std::fclose(file.stream) == 0;
    file.stream = nullptr;
    if (written && closed) return true;
    if (error.empty()) error = cannotWrite(file.path, written ? std::strerror(errno != 0 ? errno : EIO) : why);
    return false;
}

bool AudioFiles::write(double endSec, const AudioPathResolver& resolve, std::string& error) {
    if (!tap_) return true;
    SoundDecoder decoder(resolve);
    const SoundSource source = decoder.source();
    const std::vector<SoundEvent> events = soundTimeline(tap_->calls(), endSec, source);
    bool ok = true;
    if (log_.stream) {
        std::string why = decoder.error();
        const bool written = decoder.isOpen() && writeAudioLog(log_.stream, events, why);
        ok = close(log_, written, why, error) && ok;
    }
    if (wav_.stream) {
        std::string why = decoder.error();
        const bool written = decoder.isOpen() && writeMixWav(wav_.stream, events, endSec, source, why);
        // close stands before && ok so that the WAV stream is closed even if the log failed; error
        // then keeps the log's message.
        ok = close(wav_, written, why, error) && ok;
    }
    return ok;
}
