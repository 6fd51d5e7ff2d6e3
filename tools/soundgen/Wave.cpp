/*
 * Edits mono float buffers in place and writes them out as 16-bit PCM WAV. Summing in mix and
 * foldInto can push samples past 1, and nothing limits them until writeWav clips, so normalize
 * belongs after the last sum. Times become sample positions through kSampleRate.
 */
#include "Wave.h"

#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

Wave Wave::silence(double seconds) {
    Wave wave;
    wave.samples.assign(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f);
    return wave;
}

double Wave::seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }

void Wave::mix(const Wave& other, double atSec, float gain) {
    // A negative start is clamped to 0, so the sound plays whole from the beginning instead of
    // losing its head.
    const auto start = static_cast<std::size_t>(std::max(0L, std::lround(atSec * kSampleRate)));
    if (samples.size() < start + other.samples.size()) samples.resize(start + other.samples.size());
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += other.samples[i] * gain;
}

// Amplitude ratio, hence 20: 0 dB gives 1.0, -6 dB about 0.501.
float peakOf(double dbfs) { return static_cast<float>(std::pow(10.0, dbfs / 20.0)); }

void Wave::normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    for (float& s : samples) s *= peak / loudest;
}

void Wave::fadeEnds(double inSec, double outSec) {
    const std::size_t n = samples.size();
    // The minimum of 1 avoids dividing by zero and still forces the end sample to 0.
    const std::size_t in = std::clamp<std::size_t>(static_cast<std::size_t>(inSec * kSampleRate), 1, n);
    const std::size_t out = std::clamp<std::size_t>(static_cast<std::size_t>(outSec * kSampleRate), 1, n);
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) {
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void Wave::foldInto(std::size_t loopSamples) {
    if (loopSamples == 0) return;
    // The modulo wraps tails longer than a whole loop: with 100 loop samples, sample 250 lands on
    // 50.
    for (std::size_t i = loopSamples; i < samples.size(); ++i) samples[i % loopSamples] += samples[i];
    samples.resize(loopSamples);
}

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    // Low byte first, as WAV requires, whatever the host's byte order.
    const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool writeWav(const std::string& path, const Wave& wave, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
    out.write("RIFF", 4);
    // Bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data header, then
    // the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : wave.samples) {
        // Scaling by 32767 keeps +1 within int16 range; -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    if (!out) error = "write failed for " + path;
    return static_cast<bool>(out);
}
