#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ContentTree.h"
#include "MusicSeam.h"
#include "SoundCatalogue.h"

using namespace tolvane::game;

namespace {

constexpr int kDecodeRate = 44100;

// The file decoded by sox to mono samples in -1..1, or nothing when sox cannot
// read it as MP3.
std::optional<std::vector<float>> decodeMp3(const std::string& path) {
    const std::string command = "sox -t mp3 '" + path + "' -t raw -e signed -b 16 -c 1 -r 44100 - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::vector<float> samples;
    std::int16_t block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, sizeof block[0], std::size(block), pipe)) > 0) {
        for (std::size_t i = 0; i < got; ++i) samples.push_back(static_cast<float>(block[i]) / 32768.0f);
    }
    if (pclose(pipe) != 0 || samples.empty()) return std::nullopt;
    return samples;
}

bool startsLikeMp3(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), 3);
    const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    const bool frameSync = head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
    return in && (id3 || frameSync);
}

float rms(const float* begin, const float* end) {
    double sum = 0;
    for (const float* s = begin; s != end; ++s) sum += static_cast<double>(*s) * *s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

TEST(SoundCatalogue, HasEveryFileTheAudioCodeCanName) {
    std::vector<std::string> expected;
    std::vector<std::string> cardMiddles = {"",        "three_",      "three_1_", "three_2_",  "shunzi_", "doubleline_",
                                            "plane_",  "bomb_",       "rocket_",  "pass_",     "last_1_", "last_2_",
                                            "spring_", "antispring_", "hosting_", "unhosting_"};
    for (int value = 3; value <= 17; ++value) cardMiddles.push_back("single_" + std::to_string(value) + "_");
    for (int value = 3; value <= 15; ++value) cardMiddles.push_back("double_" + std::to_string(value) + "_");
    std::vector<std::string> voiced;  // the Chinese names the audio code builds
    for (Voice voice : {Voice::Male, Voice::Female}) {
        for (const std::string& middle : cardMiddles) voiced.push_back(cardVoiceFile(middle, voice));
        for (const char* bid :
             {"bj_", "score1_", "score2_", "score3_", "call_", "rob_", "norob_", "double_", "nodouble_", "show_"})
            voiced.push_back(bidVoiceFile(bid, voice));
    }
    // The English lines are the same names in the "en/" folder; the bare card
    // sounds ("card_M.mp3") speak no words and are shared.
    for (const std::string& file : voiced) {
        expected.push_back(file);
        const bool bare = file == cardVoiceFile("", Voice::Male) || file == cardVoiceFile("", Voice::Female);
        if (!bare) expected.push_back("en/" + file);
    }
    for (const char* name : {"gameback", "game_bg_rapid", "btMusic", "tick", "goldDown", "successound", "failsound",
                             "feiji", "huojian", "dan", "shunzi", "zhuanzhong", "zhuanpanBegin", "uiclick"}) {
        expected.push_back(namedSoundFile(name));
    }
    expected.insert(expected.end(),
                    {"sound/card/card_click.mp3", "sound/card/card_deal.mp3", "sound/music/game_music.mp3"});
    for (const std::string& file : expected) EXPECT_NE(findSound(file), nullptr) << file;
    EXPECT_EQ(soundCatalogue().size(), expected.size()) << "the catalogue holds files nothing plays";
}

TEST(SoundCatalogue, EveryChineseVoiceLineHasAnEnglishTwinInTheSameVoice) {
    int chinese = 0, english = 0;
    for (const SoundSpec& sound : soundCatalogue()) {
        if (sound.kind != SoundKind::Voice) continue;
        if (sound.language == Language::English) {
            ++english;
            continue;
        }
        ++chinese;
        const std::string twinFile = localisedVoiceFile(sound.file, Language::English);
        const SoundSpec* twin = findSound(twinFile);
        ASSERT_TRUE(twin && twinFile != sound.file) << sound.file << " has no English twin";
        EXPECT_EQ(twin->language, Language::English) << twinFile;
        EXPECT_EQ(twin->voice, sound.voice) << twinFile;
        // English words only: a Chinese word left in the line would not be read by the English voice.
        EXPECT_FALSE(twin->line.empty()) << twinFile;
        EXPECT_TRUE(std::all_of(twin->line.begin(), twin->line.end(), [](char c) { return c > 0 && c < 0x7f; }))
            << twinFile << " speaks \"" << twin->line << "\"";
    }
    EXPECT_EQ(english, chinese) << "an English line no Chinese line stands for";
}

TEST(SoundCatalogue, AVoiceLineIsLookedUpInTheLanguageAndFallsBackToItsOneFile) {
    struct Row {
        std::string_view file;
        Language language;
        std::string_view expected;
    } const rows[] = {
        {"sound/card/card_single_3_M.mp3", Language::Chinese, "sound/card/card_single_3_M.mp3"},
        {"sound/card/card_single_3_M.mp3", Language::English, "en/sound/card/card_single_3_M.mp3"},
        {"sound/qdz/dz_rob_W.mp3", Language::English, "en/sound/qdz/dz_rob_W.mp3"},
        // Shared by both languages: the bare card sound, the effects, a name nothing plays.
        {"sound/card/card_M.mp3", Language::English, "sound/card/card_M.mp3"},
        {"Sound/dan.mp3", Language::English, "Sound/dan.mp3"},
        {"sound/card/card_nothing_M.mp3", Language::English, "sound/card/card_nothing_M.mp3"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(localisedVoiceFile(row.file, row.language), row.expected)
            << row.file << " in " << languageCode(row.language);
    }
}

// The player adds the sounds of a moment and clips the sum at full scale, so
// every file peaks well below it: voices and effects at -9 dBFS, the music at
// -12 (tools/soundgen/Levels.h), each within the MP3 encoder's spread.
TEST(SoundFiles, AreMp3OfASensibleLengthAndLevel) {
    struct Range {
        SoundKind kind;
        double minSec, maxSec;
        double minPeakDb, maxPeakDb;
    };
    const Range ranges[] = {{SoundKind::Voice, 0.3, 3.0, -10.5, -8.0},
                            {SoundKind::Effect, 0.05, 3.0, -13.0, -8.0},
                            {SoundKind::Music, 20.0, 40.0, -13.5, -11.0}};
    for (const SoundSpec& sound : soundCatalogue()) {
        const std::string path = contentFiles().find(std::string(sound.file));
        ASSERT_FALSE(path.empty()) << sound.file << " is not in the tree";
        EXPECT_TRUE(startsLikeMp3(path)) << sound.file;
        const auto samples = decodeMp3(path);
        ASSERT_TRUE(samples) << sound.file << " does not decode as MP3";
        const Range& range =
            *std::find_if(std::begin(ranges), std::end(ranges), [&](const Range& r) { return r.kind == sound.kind; });
        const double seconds = static_cast<double>(samples->size()) / kDecodeRate;
        EXPECT_GE(seconds, range.minSec) << sound.file;
        EXPECT_LE(seconds, range.maxSec) << sound.file;
        float peak = 0;
        for (float s : *samples) peak = std::max(peak, std::fabs(s));
        const double peakDb = 20 * std::log10(std::max(peak, 1e-6f));
        EXPECT_GE(peakDb, range.minPeakDb) << sound.file << " is too quiet";
        EXPECT_LE(peakDb, range.maxPeakDb) << sound.file << " leaves the mix too little headroom";
    }
}

// The game loops its music: decoded as the game decodes it, a track's end must
// run straight into its start, with no hush (a fade out or encoder padding)
// and no jump in level between the two sides of the seam.
TEST(SoundFiles, MusicLoopsWithoutAGapOrAJumpAtTheSeam) {
    const tolvane::testing::SilentMixer mixer;
    ASSERT_TRUE(mixer.ok()) << Mix_GetError();
    for (const SoundSpec& sound : soundCatalogue()) {
        if (sound.kind != SoundKind::Music) continue;
        const auto samples = tolvane::testing::decodeLikeTheGame(contentFiles().find(std::string(sound.file)));
        ASSERT_TRUE(samples && samples->size() > tolvane::testing::kSeamRate) << sound.file;
        const tolvane::testing::Seam seam = tolvane::testing::measureSeam(*samples);
        EXPECT_LE(seam.gapMs, 5.0) << sound.file << " falls quiet at the seam";
        EXPECT_LE(seam.stepDb(), 6.0) << sound.file << " jumps from " << seam.lastDbfs << " to " << seam.firstDbfs
                                      << " dBFS at the seam";
        // Neighbouring samples across the seam differ no more than a loud passage's do.
        EXPECT_LT(std::abs(int(samples->back()) - int(samples->front())), 8000) << sound.file << " clicks";
    }
}

// The median pitch of the voiced parts of `samples` (44.1 kHz), in Hz: for each
// loud 30 ms window the period of 70 to 400 Hz found by autocorrelation.
double medianPitchHz(const std::vector<float>& samples) {
    const std::size_t window = kDecodeRate * 3 / 100;
    const std::size_t minLag = kDecodeRate / 400, maxLag = kDecodeRate / 70;
    std::vector<double> pitches;
    for (std::size_t start = 0; start + window + maxLag < samples.size(); start += window / 2) {
        const float* w = samples.data() + start;
        if (rms(w, w + window) < 0.05f) continue;
        std::vector<double> correlation(maxLag + 1, 0.0);
        double best = 0;
        for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
            for (std::size_t i = 0; i < window; i += 2) correlation[lag] += static_cast<double>(w[i]) * w[i + lag];
            best = std::max(best, correlation[lag]);
        }
        if (best <= 0) continue;
        // The shortest lag nearly as strong as the strongest: whole multiples of
        // the period correlate almost as well and would read an octave low.
        std::size_t lag = minLag;
        while (correlation[lag] < 0.85 * best) ++lag;
        pitches.push_back(static_cast<double>(kDecodeRate) / static_cast<double>(lag));
    }
    if (pitches.empty()) return 0;
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<std::ptrdiff_t>(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

TEST(SoundFiles, TheTwoVoicesSoundDifferent) {
    for (const SoundSpec& sound : soundCatalogue()) {
        if (sound.voice != Voice::Male || sound.kind != SoundKind::Voice) continue;
        std::string female(sound.file);
        female.replace(female.size() - 5, 1, "W");  // "...M.mp3" -> "...W.mp3"
        const auto male = decodeMp3(contentFiles().find(std::string(sound.file)));
        const auto other = decodeMp3(contentFiles().find(female));
        ASSERT_TRUE(male && other) << sound.file;
        EXPECT_NE(*male, *other) << sound.file << " and " << female << " are the same recording";
        // A man's and a woman's voice, not one voice a little higher: about an
        // octave apart (about 95 and 180 Hz), so at least 1.4 times.
        const double malePitch = medianPitchHz(*male), femalePitch = medianPitchHz(*other);
        EXPECT_GT(malePitch, 0) << sound.file << " has no voiced part";
        EXPECT_GE(femalePitch, 1.4 * malePitch)
            << female << " (" << femalePitch << " Hz) against " << sound.file << " (" << malePitch << " Hz)";
    }
}

}  // namespace
