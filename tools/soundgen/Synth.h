#pragma once
// The small synthesiser the effects and music are made with: a handful of
// instrument voices, each rendered into its own Wave and mixed by the caller.
// Everything is deterministic: noise comes from a fixed-seed generator.

#include <cstdint>
#include <initializer_list>

#include "Wave.h"

// Frequency of MIDI note `note` (69 = A4 = 440 Hz).
double noteHz(double note);

// Repeatable white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    // The next sample.
    float next();

private:
    std::uint32_t state_;
};

// One-pole filter; `cutoffHz` may change per sample for sweeps.
class OnePole {
public:
    // The low-passed sample.
    float lowpass(float x, double cutoffHz);
    // The high-passed sample (input minus its low-passed part).
    float highpass(float x, double cutoffHz) { return x - lowpass(x, cutoffHz); }

private:
    float z_ = 0.0f;
};

// A plucked, bell-like note (a few decaying harmonics): melodies and arpeggios.
Wave pluck(double hz, double seconds, double brightness = 0.5);
// A soft sustained chord of MIDI notes, with slow attack and release.
Wave pad(std::initializer_list<double> notes, double seconds);
// A round bass note.
Wave bass(double hz, double seconds);
// Drum voices.
Wave kick(double seconds = 0.3);
Wave snare(std::uint32_t seed, double seconds = 0.16);
Wave hat(std::uint32_t seed, double seconds = 0.05);
// A tone gliding from `fromHz` to `toHz` with an exponential decay of
// `decayPerSec`; `square` mixes in odd harmonics for a brassy edge.
Wave glide(double fromHz, double toHz, double seconds, double decayPerSec, double square = 0.0);
// Noise shaped by a low-pass sweeping from `fromHz` to `toHz`, with an attack
// and an exponential decay.
Wave noiseSweep(std::uint32_t seed, double fromHz, double toHz, double seconds, double attackSec, double decayPerSec);
// A metallic strike with inharmonic partials (coins, bells).
Wave chime(double hz, double seconds);
