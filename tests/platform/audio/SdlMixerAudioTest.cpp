// The SDL_mixer player on SDL's dummy audio driver: real decoding and mixing,
// no sound card. Sounds are written by the tests themselves (a WAV from code,
// an MP3 from it with lame when lame is installed).
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <thread>

#include "LogCapture.h"
#include "audio/MixerLibrary.h"
#include "audio/Resample.h"
#include "audio/SdlMixerAudio.h"
#include "audio/SoundDecoder.h"
#include "base/Log.h"

namespace tolvane {
namespace {

using testing::LogCapture;

namespace fs = std::filesystem;

// Plays generated sounds through the real mixer and checks the player both by its own answers and
// by asking SDL_mixer directly for volumes and channel counts. The suite writes its files once
// into a folder of its own, where the player's definition looks names up. The audio driver is
// chosen through the environment, so it has to be set before a player is built; some tests name a
// driver that does not exist, and SetUp puts the dummy back before the next one. The offline
// decoder and the pitch resampler are checked last.
void putLe(std::ofstream& out, uint32_t value, int bytes) {
    // Lowest byte first: 22050 is 0x5622 and goes out as 22 56 00 00.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit sine tone.
void writeWav(const std::string& path, double seconds, int rate = 22050) {
    // A fraction of a frame is cut off: 0.05 s at 22050 Hz gives 1102 frames.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of header and two bytes a frame,
    // 44136 for one second at the default rate.
    putLe(out, 36 + frames * 2, 4);
    out << "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, static_cast<uint32_t>(rate), 4);
    putLe(out, static_cast<uint32_t>(rate) * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out << "data";
    putLe(out, frames * 2, 4);
    // The sample passes through int16_t first, because converting a negative double straight to an
    // unsigned type is undefined.
    for (uint32_t i = 0; i < frames; ++i)
        putLe(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * std::numbers::pi * 440 / rate))),
              2);
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDownTestSuite deletes whole.
        folder_ = (fs::temp_directory_path() / ("tolvane-audio-" + std::to_string(getpid()))).string();
        fs::create_directories(folder_ + "/Sound");
        writeWav(folder_ + "/Sound/tone.wav", 1.0);
        writeWav(folder_ + "/Sound/blip.wav", 0.05);
        // These three have the same length, so they decode to the same number of bytes; the cache
        // test counts in that unit.
        for (const char* line : {"a", "b", "c"}) writeWav(folder_ + "/Sound/" + line + ".wav", 0.2);
        // This file exists, so its name resolves and the failure comes from decoding, unlike a
        // missing file.
        std::ofstream(folder_ + "/Sound/broken.mp3") << "this is not an mp3 file at all";
        const std::string lame = "lame --quiet " + folder_ + "/Sound/tone.wav " + folder_ + "/Sound/tone.mp3";
        // The result is 0 only when lame was found and also encoded the file; otherwise the MP3
        // test is skipped.
        hasMp3_ = std::system(("command -v lame >/dev/null 2>&1 && " + lame).c_str()) == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }
    // Overwrites whatever an earlier test left in the variable, since the tests that change it do
    // not restore it themselves.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Resolves names inside the test folder; anything absent answers empty.
    static SdlMixerAudioDef def() {
        SdlMixerAudioDef d;
        d.resolve = [](const std::string& name) {
            const std::string path = folder_ + "/" + name;
            return fs::exists(path) ? path : std::string();
        };
        return d;
    }

    // Static because SetUpTestSuite runs once, before any test object exists.
    static std::string folder_;
    static bool hasMp3_;
};
std::string SdlMixerAudioTest::folder_;
bool SdlMixerAudioTest::hasMp3_ = false;

// Polls every 10 ms for about 3 s at most, then lets one last call decide, so done must bear being
// called many times.
bool waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

TEST(MixerLibrary, LoadsOnFirstUseWithEveryCallThePlayerMakes) {
    std::string error;
    const MixerCalls* calls = mixerCalls(&error);
    ASSERT_NE(calls, nullptr) << error;
// The list macro expands this once for each mixer call it names, so a call added to the list is
// checked here without further edits.
#define TOLVANE_EXPECT_CALL(name) EXPECT_NE(calls->name, nullptr) << "Mix_" #name;
    TOLVANE_MIXER_CALLS(TOLVANE_EXPECT_CALL)
#undef TOLVANE_EXPECT_CALL
    EXPECT_EQ(calls->Init, &Mix_Init) << "the same library this test links, loaded once";
}

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    SdlMixerAudio audio(def());
    ASSERT_TRUE(audio.isOpen());
    audio.preloadMusic("Sound/tone.wav");
    audio.playMusic("Sound/tone.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("Sound/tone.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying()) << "a released track loads again";
}

// The track lasts 50 ms and ends in the mixer's own time, hence the polling rather than a check
// right after the call.
TEST_F(SdlMixerAudioTest, TrackThatDoesNotLoopStopsPlayingAtItsEnd) {
    SdlMixerAudio audio(def());
    ASSERT_TRUE(audio.isOpen());
    audio.playMusic("Sound/blip.wav", false);
    EXPECT_TRUE(waitUntil([&] { return !audio.isMusicPlaying(); }));
}

TEST_F(SdlMixerAudioTest, EffectsSoundOnChannelsAtVolumeTimesGain) {
    SdlMixerAudio audio(def());
    ASSERT_TRUE(audio.isOpen());
    audio.setEffectsVolume(0.5f);
    // All three effects loop, so none can end by itself before the channels are counted below.
    const EffectId loud = audio.playEffect("Sound/tone.wav", true, 1.0f, 0.0f, 1.0f);
    const EffectId quiet = audio.playEffect("Sound/tone.wav", true, 1.0f, 0.7f, 0.5f);
    const EffectId higher = audio.playEffect("Sound/tone.wav", true, 1.5f, -1.0f, 1.0f);
    ASSERT_NE(loud, 0u);
    ASSERT_NE(quiet, 0u);
    ASSERT_NE(higher, 0u);
    // Starting at -1 makes an effect found on no channel fail the assertions after the loop.
    // Mix_AllocateChannels(-1) only reports how many channels there are.
    int loudChannel = -1, quietChannel = -1;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (audio.effectOnChannel(channel) == loud) loudChannel = channel;
        if (audio.effectOnChannel(channel) == quiet) quietChannel = channel;
    }
    ASSERT_GE(loudChannel, 0);
    ASSERT_GE(quietChannel, 0);
    // A volume of -1 only asks. The mixer's full level is 128: 128 x 0.5 x 1.0 = 64 for the loud
    // effect, 128 x 0.5 x 0.5 = 32 for the quiet one, whose pan leaves its channel volume alone.
    EXPECT_EQ(Mix_Volume(loudChannel, -1), 64);
    EXPECT_EQ(Mix_Volume(quietChannel, -1), 32);
    audio.setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_Volume(loudChannel, -1), 128) << "a volume change reaches sounding effects";
    EXPECT_EQ(Mix_Volume(quietChannel, -1), 64);

    audio.pauseAllEffects();
    // Channel -1 stands for all of them, so this counts the paused channels.
    EXPECT_EQ(Mix_Paused(-1), 3);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio.effectOnChannel(loudChannel), 0u);
}

TEST_F(SdlMixerAudioTest, VolumesAreClampedAndReachTheMixer) {
    SdlMixerAudio audio(def());
    ASSERT_TRUE(audio.isOpen());
    const struct {
        float given, kept;
        int mixerLevel;
    } cases[] = {{0.37f, 0.37f, 47}, {1.5f, 1.0f, 128}, {-1.0f, 0.0f, 0}, {NAN, 0.0f, 0}};
    for (const auto& c : cases) {
        audio.setMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(audio.musicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.given;
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerLevel) << c.given;
    }
}

TEST_F(SdlMixerAudioTest, MissingOrUndecodableFileIsLoggedOnceAndPlaysNothing) {
    SdlMixerAudio audio(def());
    ASSERT_TRUE(audio.isOpen());
    // Capturing starts after the player has opened, so only lines about the two files are counted.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect("Sound/missing.mp3"), 0u);
        audio.playMusic("Sound/missing.mp3");
        EXPECT_EQ(audio.playEffect("Sound/broken.mp3"), 0u);
        audio.playMusic("Sound/broken.mp3");
    }
    EXPECT_FALSE(audio.isMusicPlaying());
    // Twelve calls on two files leave two lines, so effects and music share the record of what was
    // already reported. The assertion also guards the indexing below.
    ASSERT_EQ(log.lines().size(), 2u) << "one line per file, however often it is asked for";
    EXPECT_NE(log.lines()[0].find("Sound/missing.mp3"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("Sound/broken.mp3"), std::string::npos) << log.lines()[1];
}

TEST_F(SdlMixerAudioTest, DecodedEffectsStayWithinTheCacheBytesAndOnlySilentOnesAreDropped) {
    SdlMixerAudioDef settings = def();
    std::size_t one = 0;  // bytes of one decoded line; the three are alike
    {
        // A separate player measures one line, because the budget must be set before the player
        // under test is built.
        SdlMixerAudio probe(def());
        ASSERT_TRUE(probe.isOpen());
        probe.playEffect("Sound/a.wav");
        one = probe.effectStats().bytes;
        ASSERT_GT(one, 0u);
    }
    // Room for two and a half lines: two fit and a third forces one out.
    settings.effectCacheBytes = 2 * one + one / 2;
    SdlMixerAudio audio(settings);
    // Stopping everything first leaves the kept lines silent, so that any of them may be dropped.
    // The result is the player's total number of decodes so far, not whether this call decoded.
    const auto play = [&](const char* line, bool loop = false) {
        audio.stopAllEffects();
        EXPECT_NE(audio.playEffect(std::string("Sound/") + line + ".wav", loop), 0u) << line;
        return audio.effectStats().decodes;
    };
    play("a");
    play("b");
    EXPECT_EQ(play("a"), 2) << "a kept line plays without decoding";
    // Playing a again made b the older of the two, so b goes when c comes in.
    EXPECT_EQ(play("c"), 3);
    EXPECT_EQ(audio.effectStats().bytes, 2 * one) << "the least recently played line went: b";
    EXPECT_EQ(play("a"), 3);
    EXPECT_EQ(play("b"), 4) << "a dropped line is decoded again when played";

    // With every kept line sounding (one of them paused), none can go.
    play("c", true);
    audio.pauseAllEffects();
    // Looping c pushed out a and left b and c. Now a comes back and silent b makes way; then b
    // returns while a sounds and c is paused, so nothing can go and three lines are held.
    EXPECT_NE(audio.playEffect("Sound/a.wav", true), 0u);
    EXPECT_NE(audio.playEffect("Sound/b.wav", true), 0u);
    EXPECT_EQ(audio.effectStats().bytes, 3 * one) << "over the budget while every kept line sounds";
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 3) << "the paused line resumes";
    audio.stopAllEffects();
}

TEST_F(SdlMixerAudioTest, Mp3PlaysAsMusicAndAsEffect) {
    if (!hasMp3_) GTEST_SKIP() << "lame is not installed, no MP3 to play";
    LogCapture log;
    SdlMixerAudio audio(def());
    ASSERT_TRUE(audio.isOpen());
    audio.playMusic("Sound/tone.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_NE(audio.playEffect("Sound/tone.mp3"), 0u);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SdlMixerAudioTest, WithoutADeviceEveryCallIsSilentlyIgnored) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the player is built, so the one line expected at the end includes
    // anything logged while opening. The calls it ignores must add none.
    LogCapture log;
    SdlMixerAudio audio(def());
    EXPECT_FALSE(audio.isOpen());
    audio.playMusic("Sound/tone.wav");
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playEffect("Sound/tone.wav"), 0u);
    audio.setMusicVolume(0.5f);
    // The volume is kept even though there is no mixer to pass it to.
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The decoder of the offline mix opens its own mixer on the dummy driver, whatever the environment names, and
// hands that setting back when it goes.
TEST_F(SdlMixerAudioTest, TheDecoderGivesEveryFileAsStereoAtTheMixRateAndLeavesTheDriverAsItFoundIt) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        SoundDecoder decoder(def().resolve);
        ASSERT_TRUE(decoder.isOpen()) << decoder.error();
        const DecodedSound* tone = decoder.decode("Sound/tone.wav");  // one second of mono at 22.05 kHz
        ASSERT_NE(tone, nullptr);
        // One second doubled from 22050 Hz should give about kMixRate frames; converting the rate
        // may be off by up to one percent.
        EXPECT_NEAR(static_cast<double>(tone->frames()), kMixRate, kMixRate / 100.0);
        bool sidesAlike = true;
        // Samples are interleaved, so frame i has its left side at 2i and its right side at 2i +
        // 1.
        for (int64_t i = 0; i < tone->frames(); ++i) sidesAlike &= tone->samples[2 * i] == tone->samples[2 * i + 1];
        EXPECT_TRUE(sidesAlike) << "a mono file sounds alike on both sides";
        // Comparing pointers rather than samples shows that the stored sound is handed out again.
        EXPECT_EQ(decoder.decode("Sound/tone.wav", 1.0f), tone) << "decoded once";
        EXPECT_EQ(decoder.decode("Sound/tone.wav", 0.0f), tone) << "a pitch that is not positive plays at 1";
        const DecodedSound* higher = decoder.decode("Sound/tone.wav", 2.0f);
        ASSERT_NE(higher, nullptr);
        EXPECT_EQ(higher->frames(), tone->frames() / 2);
        EXPECT_EQ(decoder.decode("Sound/missing.mp3"), nullptr);
        EXPECT_EQ(decoder.decode("Sound/broken.mp3"), nullptr);
        // Another pitch of the same broken file must not add a second log line.
        EXPECT_EQ(decoder.decode("Sound/broken.mp3", 1.5f), nullptr);
    }
    // Counted before the player below is built, since its failure to open is logged as well.
    EXPECT_EQ(log.lines().size(), 2u) << "one line for each file that cannot be decoded";
    EXPECT_FALSE(SdlMixerAudio(def()).isOpen()) << "the environment's driver is the player's again";
}

TEST(ResampleForPitch, ChangesLengthAndInterpolatesBetweenFrames) {
    const int16_t ramp[] = {0, 100, 200, 300, 400, 500, 600, 700};
    // Pitch 2 reads frames 0, 2, 4 and 6, which halves the length.
    EXPECT_EQ(resampleForPitch(ramp, 8, 1, 2.0), (std::vector<int16_t>{0, 200, 400, 600}));
    // Pitch 0.5 steps by half a frame, so 50 lies midway between 0 and 100. The last step, 3.5,
    // has no frame after it to blend with and repeats 300.
    EXPECT_EQ(resampleForPitch(ramp, 4, 1, 0.5), (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
    EXPECT_EQ(resampleForPitch(ramp, 8, 1, 1.0), std::vector<int16_t>(ramp, ramp + 8));

    const int16_t stereo[] = {0, -10, 100, -110, 200, -210, 300, -310};  // left rises, right falls
    // The length is given in frames, not samples: four frames of two channels, with each side
    // stepped on its own.
    EXPECT_EQ(resampleForPitch(stereo, 4, 2, 2.0), (std::vector<int16_t>{0, -10, 200, -210}));

    // No frames, a pitch of zero and NaN each give an empty result.
    EXPECT_TRUE(resampleForPitch(ramp, 0, 1, 1.0).empty());
    EXPECT_TRUE(resampleForPitch(ramp, 8, 1, 0.0).empty());
    EXPECT_TRUE(resampleForPitch(ramp, 8, 1, NAN).empty());
    // One frame at pitch 4 would come to a quarter of a frame.
    EXPECT_EQ(resampleForPitch(ramp, 1, 1, 4.0).size(), 1u) << "never shorter than one frame";
}

}  // namespace
}  // namespace tolvane
