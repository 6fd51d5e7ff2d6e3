/*
 * Renders each instrument voice as a separate buffer of samples. A voice allocates silence of the
 * requested length, then computes every sample as an oscillator or filtered noise multiplied by an
 * envelope that starts at zero. Times come from the sample index, while filters, noise generators
 * and running phases are local to one call, so equal arguments give equal samples and calls share
 * no state. Voices are not scaled to a common peak, so levels are left to whoever mixes them.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double timeOf(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// Short linear attack so that no voice starts with a step.
double attack(double t, double attackSec) { return t < attackSec ? t / attackSec : 1.0; }

}  // namespace

// Twelve notes make an octave, which doubles the frequency: 69 gives 440 Hz, 81 gives 880 and 57
// gives 220.
double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float Noise::next() {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on; changing either
    // constant changes every noise-based sound.
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23 gives 0 to
    // just under 2, and subtracting 1 centres it on zero.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float OnePole::lowpass(float x, double cutoffHz) {
    // The share of the gap to the input closed per sample, between 0 and 1 for a positive cutoff:
    // 1200 Hz gives about 0.157. z_ carries over between calls, and highpass steps it too, so use
    // one filter per signal and call it once per sample.
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    z_ += static_cast<float>(a) * (x - z_);
    return z_;
}

Wave pluck(double hz, double seconds, double brightness) {
    Wave wave = Wave::silence(seconds);
    // Higher notes die away faster, as on a string: the rate is 3.6 per second at 440 Hz and 4.7
    // at 880 Hz.
    const double decay = 2.5 + hz / 400.0;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        const double p = kTwoPi * hz * t;
        const double body = std::sin(p) + 0.35 * brightness * std::sin(2 * p) * std::exp(-6 * t) +
                            0.2 * brightness * std::sin(3 * p) * std::exp(-10 * t);
        const double tail = std::min(1.0, (seconds - t) / 0.03);  // ends at zero, not mid-swing
        wave.samples[i] = static_cast<float>(body * std::exp(-decay * t) * attack(t, 0.004) * tail);
    }
    return wave;
}

Wave pad(std::initializer_list<double> notes, double seconds) {
    Wave wave = Wave::silence(seconds);
    // Short chords get a shorter release so that it never takes more than the last third: 0.9 s
    // gives 0.3 s, and 1.2 s or more gives 0.4 s.
    const double release = std::min(0.4, seconds / 3);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        double sum = 0.0;
        for (double note : notes) {
            const double p = kTwoPi * noteHz(note) * t;
            sum += std::sin(p) + 0.15 * std::sin(2 * p) + 0.05 * std::sin(3 * p);
        }
        const double envelope = attack(t, 0.25) * std::min(1.0, (seconds - t) / release);
        // Dividing by the note count keeps large chords from growing louder than small ones; the
        // list must hold at least one note.
        wave.samples[i] = static_cast<float>(sum / static_cast<double>(notes.size()) * envelope);
    }
    return wave;
}

Wave bass(double hz, double seconds) {
    Wave wave = Wave::silence(seconds);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        const double p = kTwoPi * hz * t;
        // The decay alone leaves a half-second note at 0.37 of its level, so a 50 ms ramp brings
        // the end down to zero.
        const double envelope = attack(t, 0.01) * std::exp(-2.0 * t) * std::min(1.0, (seconds - t) / 0.05);
        wave.samples[i] = static_cast<float>((std::sin(p) + 0.3 * std::sin(2 * p)) * envelope);
    }
    return wave;
}

Wave kick(double seconds) {
    Wave wave = Wave::silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        // The pitch falls from 135 Hz towards 45 Hz. Adding up the phase step by step keeps the
        // wave continuous; multiplying the changing frequency by t would bend the pitch wrongly.
        phase += kTwoPi * (45.0 + 90.0 * std::exp(-30.0 * t)) / kSampleRate;
        wave.samples[i] = static_cast<float>(std::sin(phase) * std::exp(-9.0 * t) * attack(t, 0.002));
    }
    return wave;
}

Wave snare(std::uint32_t seed, double seconds) {
    Wave wave = Wave::silence(seconds);
    Noise noise(seed);
    OnePole filter;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        // The drum body fades faster than the hiss, so the noise is what rings on.
        const double tone = 0.4 * std::sin(kTwoPi * 185.0 * t) * std::exp(-30 * t);
        const double hiss = filter.highpass(noise.next(), 1200.0) * std::exp(-22 * t);
        wave.samples[i] = static_cast<float>((tone + hiss) * attack(t, 0.001));
    }
    return wave;
}

Wave hat(std::uint32_t seed, double seconds) {
    Wave wave = Wave::silence(seconds);
    Noise noise(seed);
    OnePole filter;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        wave.samples[i] =
            static_cast<float>(filter.highpass(noise.next(), 6000.0) * std::exp(-60 * t) * attack(t, 0.001));
    }
    return wave;
}

Wave glide(double fromHz, double toHz, double seconds, double decayPerSec, double square) {
    Wave wave = Wave::silence(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        // Equal times cover equal pitch intervals: from 200 to 800 Hz, the halfway point is 400
        // Hz. Both ends must be above zero.
        const double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
        phase += kTwoPi * hz / kSampleRate;
        // The third and fifth harmonics at 1/3 and 1/5 are the first overtones of a square wave;
        // using multiples of the same phase keeps them locked to the glide.
        const double tone = std::sin(phase) + square * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        const double envelope = attack(t, 0.005) * std::exp(-decayPerSec * t) * std::min(1.0, (seconds - t) / 0.02);
        wave.samples[i] = static_cast<float>(tone * envelope);
    }
    return wave;
}

Wave noiseSweep(std::uint32_t seed, double fromHz, double toHz, double seconds, double attackSec, double decayPerSec) {
    Wave wave = Wave::silence(seconds);
    Noise noise(seed);
    OnePole first;
    OnePole second;
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        const double cutoff = fromHz * std::pow(toHz / fromHz, t / seconds);
        // Two poles in series cut the highs more steeply than one; each needs its own filter
        // state.
        const float x = second.lowpass(first.lowpass(noise.next(), cutoff), cutoff);
        // Decay counts from the end of the attack; without the max, the exponential would exceed 1
        // while the attack is still rising.
        const double envelope = attack(t, attackSec) * std::exp(-decayPerSec * std::max(0.0, t - attackSec)) *
                                std::min(1.0, (seconds - t) / 0.03);
        wave.samples[i] = static_cast<float>(x * envelope);
    }
    return wave;
}

Wave chime(double hz, double seconds) {
    Wave wave = Wave::silence(seconds);
    // Frequency ratio and level of each partial. The ratios above 1 are not whole numbers, which
    // makes the sound metallic.
    constexpr double kPartials[][2] = {{1.0, 1.0}, {2.76, 0.5}, {5.40, 0.25}, {8.93, 0.12}};
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
        const double t = timeOf(i);
        double sum = 0.0;
        for (const auto& partial : kPartials) {
            if (hz * partial[0] > 12000) continue;  // keep the shimmer below the harsh top end
            // Higher partials fade sooner: the rate is 7 per second for the first and about 31 for
            // the last.
            sum += partial[1] * std::sin(kTwoPi * hz * partial[0] * t) * std::exp(-(4.0 + 3.0 * partial[0]) * t);
        }
        wave.samples[i] = static_cast<float>(sum * attack(t, 0.002) * std::min(1.0, (seconds - t) / 0.02));
    }
    return wave;
}
