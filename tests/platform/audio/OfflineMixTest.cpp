// The offline mix sums a run's sounds as SDL_mixer does and writes them as a
// 16-bit stereo 44.1 kHz WAV file: made-up sounds whose every sample is known
// show the levels, the pan, the clipping, the loop and the pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioTap.h"
#include "audio/OfflineMix.h"
#include "audio/RecordedAudio.h"
#include "audio/SoundTimeline.h"

namespace tolvane {
namespace {

// Records a short run of music and effect calls through a tap whose clock is a frame counter,
// turns the calls into a timeline, mixes that into a temporary file and checks the bytes read
// back. One sound source feeds both the timeline and the mix, so the lengths and the samples
// agree. The header is checked field by field before single frames are compared with sums worked
// out by hand. A second test asks for a mix too long for the format and expects an error and an
// empty file.
struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed tmpfile never reaches
    // fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string contents(std::FILE* file) {
    std::string bytes;
    std::rewind(file);
    // The int keeps EOF apart from a 0xff byte, which a char could not.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes += static_cast<char>(c);
    return bytes;
}

uint32_t littleEndian(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    // Starts at the highest byte: 44 AC 00 00 builds up to 0xAC44, which is 44100. The unsigned
    // char cast keeps a byte above 0x7f from sign-extending over the rest.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

double secondsOf(int64_t frame) { return static_cast<double>(frame) / kMixRate; }

TEST(OfflineMix, SumsTheMusicAndTheEffectsAtTheirLevelsPannedAndClippedAsTheMixerDoes) {
    // The music counts up by 100 a frame and loops every 150 frames, the right side mirrored.
    std::map<std::string, DecodedSound> sounds;
    for (int frame = 0; frame < 150; ++frame) {
        sounds["music"].samples.push_back(static_cast<int16_t>(100 * frame));
        sounds["music"].samples.push_back(static_cast<int16_t>(-100 * frame));
    }
    sounds["loud"].samples.assign(2 * 100, 30000);
    sounds["click"].samples.assign(2 * 10, 1000);
    const SoundSource source = [&](const std::string& file, float) { return &sounds.at(file); };

    RecordedAudio player;
    int64_t frame = 0;
    // The clock reads frame by reference, so each assignment to it below sets the time of the
    // calls that follow.
    AudioTap tap(player, [&] { return secondsOf(frame); });
    tap.setMusicVolume(0.5f);
    tap.playMusic("music");
    frame = 100;
    tap.playEffect("loud");
    frame = 150;
    tap.playEffect("click", false, 1.0f, 1.0f);  // all the way right
    frame = 310;
    tap.pauseMusic();
    frame = 400;
    tap.resumeMusic();
    const double endSec = secondsOf(500);

    File out(std::tmpfile());
    ASSERT_TRUE(out);
    std::string error;
    ASSERT_TRUE(writeMixWav(out.get(), soundTimeline(tap.calls(), endSec, source), endSec, source, error)) << error;
    const std::string wav = contents(out.get());

    ASSERT_EQ(wav.size(), 44u + 500 * 4);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(littleEndian(wav, 4, 4), 36u + 500 * 4);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 16, 4), 16u);
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(littleEndian(wav, 22, 2), 2u) << "stereo";
    EXPECT_EQ(littleEndian(wav, 24, 4), 44100u);
    EXPECT_EQ(littleEndian(wav, 28, 4), 44100u * 4);
    EXPECT_EQ(littleEndian(wav, 32, 2), 4u);
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(littleEndian(wav, 40, 4), 500u * 4);

    struct Sample {
        const char* what;
        int64_t frame;
        int left, right;
    };
    // Music starts at frame 0 and plays at half level: frame 260 is 110 frames into its second
    // pass, so 11000 / 2 = 5500. The pause at 310 leaves it 10 frames into the third pass, and
    // frame 400 goes on there with 1000 / 2 = 500.
    const Sample samples[] = {
        {"the music alone, at half level", 60, 3000, -3000},
        {"a loud effect over it clips at full scale where the sum passes it", 120, 32767, -6000 + 30000},
        {"a click panned right adds on the right only", 155, 250 + 30000, -250 + 30000 + 1000},
        {"the music has looped", 260, 5500, -5500},
        {"paused music is silent", 350, 0, 0},
        {"resumed music goes on from where it paused", 400, 500, -500},
    };
    for (const Sample& s : samples) {
        const size_t at = 44 + static_cast<size_t>(s.frame) * 4;
        EXPECT_EQ(static_cast<int16_t>(littleEndian(wav, at, 2)), s.left) << s.what;
        EXPECT_EQ(static_cast<int16_t>(littleEndian(wav, at + 2, 2)), s.right) << s.what;
    }
}

TEST(OfflineMix, AMixLongerThanAWavFileHoldsIsRefusedBeforeAnythingIsWritten) {
    File out(std::tmpfile());
    ASSERT_TRUE(out);
    std::string error;
    const SoundSource none = [](const std::string&, float) { return nullptr; };
    // Seven hours are 25200 s at 176400 bytes a second, about 4.45 billion bytes, more than a
    // 32-bit size field can count.
    EXPECT_FALSE(writeMixWav(out.get(), {}, 7 * 3600.0, none, error));
    EXPECT_EQ(error, "a mix of 7.0 hours is longer than a WAV file holds (6.8 hours)");
    EXPECT_EQ(contents(out.get()), "");
}

}  // namespace
}  // namespace tolvane
