#pragma once
// The mix a run's sound events make, written as a WAV file: 16-bit stereo PCM
// at kMixRate, from the run's start to its end. Each sample is summed as
// SDL_mixer sums it, so the file holds what the window would have played:
// the music at its level first (sample x level / 128), then every sounding
// effect in the order of its channel, panned, at its level, added with the
// sum held to the 16-bit range after each addition (a sum past full scale is
// clipped there, as on the device).
//
// The whole length is known before the first sample, so the header is
// written first and the file is never sought: a pipe will do. A mix longer
// than a WAV file can count (its sizes are 32 bits: about 6.7 hours) is
// refused before anything is written.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/SoundTimeline.h"

namespace tolvane {

// The longest mix a WAV file holds, in frames.
constexpr int64_t kLongestWavFrames = (int64_t{0xffffffff} - 36) / 4;

// Writes the mix of events (a timeline up to endSec, as soundTimeline made it) to out; false with why in error
// (nothing written when the mix is too long; otherwise the stream's error).
bool writeMixWav(std::FILE* out, const std::vector<SoundEvent>& events, double endSec, const SoundSource& source,
                 std::string& error);

}  // namespace tolvane
