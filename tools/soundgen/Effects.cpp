#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "Levels.h"
#include "Synth.h"

namespace {

// A card snapped onto the table: a bright noise tick with a papery body.
Wave cardTap(std::uint32_t seed) {
    Wave wave = noiseSweep(seed, 5000, 1500, 0.06, 0.001, 70);
    wave.mix(glide(900, 600, 0.04, 80), 0.0, 0.15f);
    return wave;
}

Wave cardFlick(double topHz) {
    Wave wave = noiseSweep(11, 1200, topHz, 0.14, 0.04, 30);
    wave.mix(cardTap(12), 0.09, 0.8f);
    return wave;
}

// A riffle of cards being dealt.
Wave cardDeal() {
    Wave wave = Wave::silence(0.05);
    for (int i = 0; i < 7; ++i) wave.mix(cardTap(100 + static_cast<std::uint32_t>(i)), 0.04 * i, 1.0f - 0.06f * i);
    return wave;
}

Wave button() {
    Wave wave = glide(660, 1320, 0.09, 25);
    wave.mix(glide(1320, 1980, 0.06, 40), 0.02, 0.3f);
    return wave;
}

Wave uiClick() { return glide(2200, 1800, 0.035, 90); }

// A wood block: two stiff partials that die quickly.
Wave tick() {
    Wave wave = glide(1250, 1200, 0.08, 55);
    wave.mix(glide(2900, 2850, 0.05, 90), 0.0, 0.3f);
    return wave;
}

Wave coins() {
    Wave wave = Wave::silence(0.05);
    const double pitches[] = {1500, 1800, 1650, 2000, 1900};
    for (int i = 0; i < 5; ++i) wave.mix(chime(pitches[i], 0.45), 0.07 * i, 0.8f);
    return wave;
}

// A rising major arpeggio ending on a held chord.
Wave win() {
    Wave wave = Wave::silence(0.05);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) wave.mix(glide(noteHz(notes[i]), noteHz(notes[i]), 0.5, 5, 0.5), 0.13 * i, 0.6f);
    for (double note : {72.0, 76.0, 79.0, 84.0}) wave.mix(pluck(noteHz(note), 1.2, 0.8), 0.55, 0.4f);
    return wave;
}

// Three falling notes, the last one sagging.
Wave lose() {
    Wave wave = Wave::silence(0.05);
    wave.mix(glide(noteHz(67), noteHz(66), 0.4, 3, 0.4), 0.0, 0.7f);
    wave.mix(glide(noteHz(65), noteHz(64), 0.4, 3, 0.4), 0.42, 0.7f);
    wave.mix(glide(noteHz(63), noteHz(58), 0.9, 2.5, 0.4), 0.84, 0.7f);
    return wave;
}

// A propeller engine passing by.
Wave airplane() {
    Wave wave = noiseSweep(21, 300, 1400, 1.8, 0.5, 1.2);
    Wave engine = glide(85, 120, 1.8, 1.0, 1.0);
    for (std::size_t i = 0; i < engine.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A smooth 30 Hz flutter: a square one would click on every edge.
        engine.samples[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * std::numbers::pi * 30 * t));
        engine.samples[i] *= static_cast<float>(std::min(1.0, t / 0.4));
    }
    wave.mix(engine, 0.0, 0.5f);
    return wave;
}

// A whistle climbing away, then a pop.
Wave rocket() {
    Wave wave = noiseSweep(31, 400, 7000, 1.0, 0.2, 0.8);
    wave.mix(glide(300, 1800, 0.9, 1.0), 0.0, 0.35f);
    wave.mix(noiseSweep(32, 6000, 800, 0.5, 0.002, 8), 0.95, 0.9f);
    return wave;
}

Wave bomb() {
    Wave wave = noiseSweep(41, 2500, 120, 1.4, 0.004, 3.5);
    Wave thump = kick(0.6);
    wave.mix(thump, 0.0, 1.2f);
    wave.mix(kick(0.5), 0.08, 0.6f);
    return wave;
}

// A quick run up a pentatonic scale.
Wave sweep() {
    Wave wave = Wave::silence(0.05);
    const double run[] = {72, 74, 76, 79, 81, 84, 86, 88};
    for (int i = 0; i < 8; ++i) wave.mix(pluck(noteHz(run[i]), 0.35, 0.9), 0.045 * i, 0.5f);
    return wave;
}

Wave wheelStart() {
    Wave wave = noiseSweep(51, 500, 4000, 0.8, 0.3, 2.0);
    wave.mix(chime(1568, 0.7), 0.45, 0.5f);
    return wave;
}

Wave wheelStop() {
    Wave wave = chime(1319, 0.9);
    wave.mix(chime(1760, 0.9), 0.18, 0.9f);
    return wave;
}

}  // namespace

std::optional<Wave> makeEffect(std::string_view recipe) {
    static const std::map<std::string_view, std::function<Wave()>> kRecipes = {
        {"card-tap", [] { return cardTap(1); }},
        {"card-flick", [] { return cardFlick(6000); }},
        // The female voice's bare card sound: a brighter flick, not a copy.
        {"card-flick-bright", [] { return cardFlick(8000); }},
        {"card-deal", cardDeal},
        {"button", button},
        {"ui-click", uiClick},
        {"tick", tick},
        {"coins", coins},
        {"win", win},
        {"lose", lose},
        {"airplane", airplane},
        {"rocket", rocket},
        {"bomb", bomb},
        {"sweep", sweep},
        {"wheel-start", wheelStart},
        {"wheel-stop", wheelStop},
    };
    auto it = kRecipes.find(recipe);
    if (it == kRecipes.end()) return std::nullopt;
    Wave wave = it->second();
    wave.normalize(peakOf(kEffectPeakDb));
    wave.fadeEnds(0.002, 0.01);
    return wave;
}
