#include "Music.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Levels.h"
#include "Synth.h"

namespace {

enum class Groove {
    Relaxed,  // kick on 1 and 3, snare on 2 and 4, eighth hats, sustained chords
    Driving,  // kick on every beat, pumping eighth bass, short chord stabs
    Gentle,   // soft kick, arpeggiated chords instead of drums
};

struct Score {
    double bpm = 100;
    int root = 60;  // MIDI note of the key's root; melody one octave up
    bool minor = false;
    std::vector<int> chords;  // scale degree of each bar's triad
    std::string melody;       // "degree:beats" tokens ("r" rests); '|' marks bars
    Groove groove = Groove::Relaxed;
};

// MIDI note of scale `degree` (0 = root, 7 = the octave, negatives below).
double scaleNote(const Score& score, int degree) {
    static constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
    const auto& steps = score.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int step = degree - octave * 7;
    return score.root + 12 * octave + steps[static_cast<std::size_t>(step)];
}

// Reads one "degree:beats" token ("r:beats" for a rest); false when malformed.
bool parseNote(std::string_view token, std::optional<int>& degree, double& beats) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view pitch = token.substr(0, colon);
    const std::string_view length = token.substr(colon + 1);
    const auto [lengthEnd, lengthError] = std::from_chars(length.data(), length.data() + length.size(), beats);
    if (lengthError != std::errc() || lengthEnd != length.data() + length.size() || beats <= 0) return false;
    if (pitch == "r") {
        degree.reset();
        return true;
    }
    int value = 0;
    const auto [pitchEnd, pitchError] = std::from_chars(pitch.data(), pitch.data() + pitch.size(), value);
    if (pitchError != std::errc() || pitchEnd != pitch.data() + pitch.size()) return false;
    degree = value;
    return true;
}

// Adds the melody; false (naming the bad token on stderr) when the score is malformed.
bool addMelody(const Score& score, Wave& track, double beatSec) {
    std::string bars = score.melody;
    std::replace(bars.begin(), bars.end(), '|', ' ');  // bar lines are only for the reader
    std::istringstream tokens(bars);
    std::string token;
    double beat = 0;
    while (tokens >> token) {
        std::optional<int> degree;
        double beats = 0;
        if (!parseNote(token, degree, beats)) {
            std::fprintf(stderr, "tolvane-soundgen: score token \"%s\" is not degree:beats\n", token.c_str());
            return false;
        }
        if (degree) {
            const double hz = noteHz(scaleNote(score, *degree) + 12);
            track.mix(pluck(hz, beats * beatSec + 0.35, 0.7), beat * beatSec, 0.5f);
        }
        beat += beats;
    }
    return true;
}

constexpr double kPadOverlapSec = 0.4;

void addChords(const Score& score, Wave& track, double beatSec) {
    const double barSec = 4 * beatSec;
    for (std::size_t bar = 0; bar < score.chords.size(); ++bar) {
        const int c = score.chords[bar];
        const double at = static_cast<double>(bar) * barSec;
        const double third = scaleNote(score, c + 2), fifth = scaleNote(score, c + 4);
        const double rootNote = scaleNote(score, c);
        const double bassHz = noteHz(rootNote - 24);
        switch (score.groove) {
            case Groove::Relaxed:
                // Each chord rings on into the next bar while that one swells in,
                // so the bar lines (and the loop's seam) never drop to a hush.
                track.mix(pad({rootNote, third, fifth}, barSec + kPadOverlapSec), at, 0.22f);
                track.mix(bass(bassHz, 2 * beatSec), at, 0.45f);
                track.mix(bass(bassHz, 2 * beatSec), at + 2 * beatSec, 0.4f);
                break;
            case Groove::Driving:
                for (int eighth = 0; eighth < 8; ++eighth) {
                    track.mix(bass(bassHz, beatSec / 2), at + eighth * beatSec / 2, eighth % 2 ? 0.3f : 0.42f);
                }
                for (int beat : {1, 3}) {
                    track.mix(pad({rootNote, third, fifth}, beatSec * 0.8), at + beat * beatSec + beatSec / 2, 0.28f);
                }
                break;
            case Groove::Gentle: {
                const double arp[] = {rootNote, third, fifth, rootNote + 12, fifth, third, fifth, rootNote + 12};
                for (int eighth = 0; eighth < 8; ++eighth) {
                    track.mix(pluck(noteHz(arp[eighth]), beatSec, 0.3), at + eighth * beatSec / 2, 0.22f);
                }
                track.mix(bass(bassHz, 4 * beatSec), at, 0.4f);
                break;
            }
        }
    }
}

// A snare roll and a rising cymbal swell over the last beat that peak at the
// loop's seam, as a drummer plays into a repeat: the seam sounds like the way
// back in rather than a drop before the first downbeat.
void addLoopFill(Wave& track, int beats, double beatSec, float gain) {
    const double lastBeat = (beats - 1) * beatSec;
    for (int sixteenth = 0; sixteenth < 4; ++sixteenth) {
        const double at = lastBeat + sixteenth * beatSec / 4;
        track.mix(snare(static_cast<std::uint32_t>(5000 + sixteenth)), at, gain * (0.7f + 0.25f * sixteenth));
    }
    track.mix(noiseSweep(5100, 1500, 9000, 2 * beatSec, beatSec, 30), lastBeat, gain * 5.0f);
}

void addDrums(const Score& score, Wave& track, double beatSec) {
    const int beats = static_cast<int>(score.chords.size()) * 4;
    addLoopFill(track, beats, beatSec, score.groove == Groove::Gentle ? 0.2f : 0.3f);
    for (int beat = 0; beat < beats; ++beat) {
        const double at = beat * beatSec;
        const auto seed = static_cast<std::uint32_t>(beat);
        switch (score.groove) {
            case Groove::Relaxed:
                if (beat % 2 == 0) track.mix(kick(), at, 0.6f);
                if (beat % 2 == 1) track.mix(snare(seed), at, 0.28f);
                track.mix(hat(seed + 1000), at, 0.12f);
                track.mix(hat(seed + 2000), at + beatSec / 2, 0.08f);
                break;
            case Groove::Driving:
                track.mix(kick(), at, 0.6f);
                if (beat % 2 == 1) track.mix(snare(seed), at, 0.34f);
                track.mix(hat(seed + 1000), at + beatSec / 2, 0.14f);
                break;
            case Groove::Gentle:
                if (beat % 4 == 0) track.mix(kick(0.25), at, 0.35f);
                if (beat % 2 == 1) track.mix(hat(seed + 1000), at, 0.06f);
                break;
        }
    }
}

std::optional<Wave> render(const Score& score) {
    const double beatSec = 60.0 / score.bpm;
    const double lengthSec = static_cast<double>(score.chords.size()) * 4 * beatSec;
    Wave track = Wave::silence(lengthSec);
    addChords(score, track, beatSec);
    addDrums(score, track, beatSec);
    if (!addMelody(score, track, beatSec)) return std::nullopt;
    // The game loops the track: notes still ringing at the end sound over the
    // first bar, so the seam is as continuous as any bar line, with no fade.
    track.foldInto(Wave::silence(lengthSec).samples.size());
    track.normalize(peakOf(kMusicPeakDb));
    return track;
}

Score tableScore() {
    Score score;
    score.bpm = 104;
    score.root = 60;  // C major
    score.chords = {0, 4, 5, 3, 0, 4, 3, 4, 0, 4, 5, 3, 0, 4, 3, 0};
    score.melody =
        "4:1 4:0.5 5:0.5 7:1 5:1 | 4:1.5 2:0.5 1:2 | 2:1 4:1 5:1.5 4:0.5 | 3:1 2:1 0:2 |"
        "4:1 4:0.5 5:0.5 7:1 9:1 | 8:1.5 7:0.5 6:1 4:1 | 5:1 7:1 5:1 3:1 | 4:3 r:1 |"
        "7:1 9:1 11:1.5 9:0.5 | 8:1 7:1 4:2 | 5:1 7:1 9:1 7:1 | 5:1.5 3:0.5 2:2 |"
        "4:1 5:0.5 7:0.5 9:1 7:1 | 8:1 9:0.5 8:0.5 7:1 6:1 | 5:1 3:1 2:1 1:1 | 0:2 2:1 3:0.5 4:0.5";
    score.groove = Groove::Relaxed;
    return score;
}

Score rapidScore() {
    Score score;
    score.bpm = 152;
    score.root = 57;  // A minor
    score.minor = true;
    score.chords = {0, 5, 2, 6, 0, 5, 2, 6, 0, 5, 2, 6, 0, 5, 2, 6};
    const std::string half =
        "0:0.5 2:0.5 4:0.5 2:0.5 7:1 4:1 | 5:0.5 4:0.5 2:0.5 4:0.5 5:2 |"
        "4:0.5 2:0.5 4:0.5 6:0.5 7:1 6:1 | 6:0.5 4:0.5 1:0.5 4:0.5 6:2 |"
        "0:0.5 2:0.5 4:0.5 7:0.5 9:1 7:1 | 9:0.5 7:0.5 5:0.5 7:0.5 9:2 |"
        "9:0.5 7:0.5 6:0.5 4:0.5 2:1 4:1 |";
    score.melody = half + " 6:1 4:1 1:2 | " + half + " 6:1 1:1 0:1 2:0.5 3:0.5";
    score.groove = Groove::Driving;
    return score;
}

Score titleScore() {
    Score score;
    score.bpm = 96;
    score.root = 53;  // F major
    score.chords = {0, 5, 3, 4, 0, 5, 3, 4, 0, 5, 1, 4};
    score.melody =
        "4:1 2:1 4:1 7:1 | 5:2 4:1 2:1 | 3:1 5:1 7:1 5:1 | 4:3 r:1 |"
        "7:1 9:1 7:1 4:1 | 5:1 7:1 9:2 | 8:1 7:1 5:1 3:1 | 4:2 1:2 |"
        "2:1 4:1 7:1.5 5:0.5 | 4:1 2:1 0:2 | 1:1 3:1 5:1 3:1 | 4:2 2:1 3:0.5 4:0.5";
    score.groove = Groove::Gentle;
    return score;
}

}  // namespace

std::optional<Wave> makeMusic(std::string_view recipe) {
    if (recipe == "table") return render(tableScore());
    if (recipe == "rapid") return render(rapidScore());
    if (recipe == "title") return render(titleScore());
    return std::nullopt;
}
