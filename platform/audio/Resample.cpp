/*
 * Builds the output frame by frame: each one is placed at frame x pitch in the input and blended
 * from the two frames around that point, channel by channel.
 */
#include "audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, size_t channels, double pitch) {
    if (frames == 0 || channels == 0 || !(pitch > 0.0)) return {};
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / pitch));
    std::vector<int16_t> out(outFrames * channels);
    for (size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * pitch;
        const size_t left = std::min(static_cast<size_t>(at), frames - 1);
        // Near the end there is no next frame, so the last is blended with itself: 3 frames at
        // pitch 0.5 give 6, and the sixth reads position 2.5.
        const size_t right = std::min(left + 1, frames - 1);
        const double weight = at - static_cast<double>(left);
        for (size_t c = 0; c < channels; ++c) {
            const double value = samples[left * channels + c] * (1.0 - weight) + samples[right * channels + c] * weight;
            out[frame * channels + c] = static_cast<int16_t>(std::lround(value));
        }
    }
    return out;
}

}  // namespace tolvane
