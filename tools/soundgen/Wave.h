#pragma once
// Mono sample buffers and the 16-bit WAV writer the encoders read.

#include <string>
#include <vector>

inline constexpr int kSampleRate = 44100;

struct Wave {
    std::vector<float> samples;  // -1..1, mono, kSampleRate per second

    // A silent wave of `seconds`.
    static Wave silence(double seconds);
    // Length in seconds.
    double seconds() const;
    // Adds `other` scaled by `gain`, starting `atSec` in; grows as needed.
    void mix(const Wave& other, double atSec, float gain = 1.0f);
    // Scales so that the loudest sample is `peak`; a silent wave stays silent.
    void normalize(float peak);
    // Linear fades over the first and last `seconds` (each at least one sample).
    void fadeEnds(double inSec, double outSec);
    // Makes the wave a loop of `loopSamples`: what rings on past the end is
    // added to the start, where the next turn of the loop plays over it.
    void foldInto(std::size_t loopSamples);
};

// Writes `wave` as 16-bit mono PCM; false (with the reason in `error`) on failure.
bool writeWav(const std::string& path, const Wave& wave, std::string& error);
