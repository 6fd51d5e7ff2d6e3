#pragma once
// Changing an effect's pitch the way a tape played faster or slower would:
// the sound gets higher and shorter (or lower and longer) together. The
// mixer has no pitch control of its own, so SdlMixerAudio resamples once per
// (effect, pitch) and caches the result.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvane {

// Reads `frames` interleaved 16-bit frames of `channels` channels at `pitch`
// input frames per output frame (linear interpolation between neighbours);
// returns max(1, frames / pitch) frames, or nothing for empty input or a pitch that is not positive.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, size_t channels, double pitch);

}  // namespace tolvane
