#pragma once
// The sound files a run writes: --audio-log (docs/audio-log.md) and
// --audio-out (the mix as a WAV file). Both are opened before the run, so one
// that cannot be written ends the run before it starts (exit 1). During the
// run a tap in front of the player keeps every call with its time; when the
// run ends, the calls become the run's timeline, decoded through SDL_mixer
// on its dummy driver, and both files are written from it. Headless that is
// the run's virtual time, so the same arguments give the same bytes; in a
// window it is the same offline mix of the real seconds the calls came at.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Options.h"
#include "audio/AudioEngine.h"
#include "audio/AudioTap.h"

class AudioFiles {
public:
    AudioFiles() = default;
    ~AudioFiles();
    AudioFiles(const AudioFiles&) = delete;
    AudioFiles& operator=(const AudioFiles&) = delete;

    // Opens the files the options name (none: nothing to do); false with "cannot write PATH: REASON" in error.
    bool open(const Options& options, std::string& error);
    // The player the game is to talk to: a tap in front of player (which must outlive the run) when a file is
    // wanted, timed by nowSec (seconds since the run began); otherwise player itself.
    tolvane::AudioEngine& tap(tolvane::AudioEngine& player, std::function<double()> nowSec);
    // Writes the files from the calls up to endSec and closes them; false with "cannot write PATH: REASON" in error.
    // Only while no player holds the sound device: decoding opens a mixer of its own.
    bool write(double endSec, const tolvane::AudioPathResolver& resolve, std::string& error);

private:
    struct File {
        std::string path;
        std::FILE* stream = nullptr;
    };
    // Closes file; false with the line in error when the close or an earlier write failed.
    static bool close(File& file, bool written, const std::string& why, std::string& error);

    File log_, wav_;
    std::unique_ptr<tolvane::AudioTap> tap_;
};
