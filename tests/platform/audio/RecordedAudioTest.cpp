// The recording player keeps the same state as a real one and writes down
// every call with its virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "LogCapture.h"
#include "audio/RecordedAudio.h"
#include "base/Clock.h"
#include "base/Log.h"

namespace tolvane {
namespace {

using testing::LogCapture;

using Kind = AudioCall::Kind;

// Calls go to a recorder, and the tests read back its state, its list of calls and the log. Music
// state is walked by a table of steps sharing one recorder, so a step starts from what the step
// before left. Call times come from a clock the test installs and moves by hand. Where the
// recorder is given a resolver, a name that resolves to an empty string counts as a missing file.
struct MusicStep {
    const char* what;
    std::function<void(AudioEngine&)> call;
    bool playingAfter;
};

// One sequence walks the music state through every transition the game uses.
TEST(RecordedAudio, MusicStateFollowsPlayPauseResumeStop) {
    // The order of the rows matters: the second pause needs the paused track of the row before,
    // and the resume after stop needs the stop.
    const MusicStep steps[] = {
        {"nothing played yet", [](AudioEngine&) {}, false},
        {"pause with no track does nothing", [](AudioEngine& a) { a.pauseMusic(); }, false},
        {"resume with no track does nothing", [](AudioEngine& a) { a.resumeMusic(); }, false},
        {"play starts the track", [](AudioEngine& a) { a.playMusic("Sound/gameback.mp3"); }, true},
        {"pause pauses it", [](AudioEngine& a) { a.pauseMusic(); }, false},
        {"a second pause changes nothing", [](AudioEngine& a) { a.pauseMusic(); }, false},
        {"resume continues it", [](AudioEngine& a) { a.resumeMusic(); }, true},
        {"play while paused starts the new track",
         [](AudioEngine& a) {
             a.pauseMusic();
             a.playMusic("Sound/game_bg_rapid.mp3");
         },
         true},
        {"a track that does not loop counts as playing", [](AudioEngine& a) { a.playMusic("x.mp3", false); }, true},
        {"stop ends it", [](AudioEngine& a) { a.stopMusic(); }, false},
        {"resume after stop does nothing", [](AudioEngine& a) { a.resumeMusic(); }, false},
    };
    RecordedAudio audio;
    for (const MusicStep& step : steps) {
        step.call(audio);
        EXPECT_EQ(audio.isMusicPlaying(), step.playingAfter) << step.what;
    }
    // isMusicPlaying is false both when paused and when stopped; the empty track name shows that
    // the stop forgot the track and the last resume did not bring it back.
    EXPECT_TRUE(audio.currentMusic().empty());
}

TEST(RecordedAudio, RecordsEveryCallInOrderWithItsVirtualTime) {
    // The clock starts at 1000 seconds plus 250000 microseconds, which is 1000.25. Advancing by
    // 0.5 gives 1000.75 for the two effects, and by 2 more 1002.75 for the last two calls.
    FixedClock clock(1000, 250000);
    ScopedClock installed(clock);
    RecordedAudio audio;
    audio.preloadMusic("sound/music/game_music.mp3");
    audio.playMusic("sound/music/game_music.mp3", true);
    clock.advanceSeconds(0.5);
    const EffectId first = audio.playEffect("Sound/btMusic.mp3");
    const EffectId second = audio.playEffect("sound/card/card_bomb_W.mp3", false, 1.0f, -0.5f, 0.25f);
    clock.advanceSeconds(2);
    audio.pauseAllEffects();
    audio.stopMusic(true);

    // An id of 0 means nothing was started, as the missing file test shows, so a real effect must
    // get another value.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    const std::vector<AudioCall>& calls = audio.calls();
    ASSERT_EQ(calls.size(), 6u);
    const Kind kinds[] = {Kind::PreloadMusic, Kind::PlayMusic,       Kind::PlayEffect,
                          Kind::PlayEffect,   Kind::PauseAllEffects, Kind::StopMusic};
    const double times[] = {1000.25, 1000.25, 1000.75, 1000.75, 1002.75, 1002.75};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, kinds[i]) << i;
        EXPECT_DOUBLE_EQ(calls[i].timeSec, times[i]) << i;
    }
    EXPECT_EQ(calls[3].pan, -0.5f);
    EXPECT_EQ(calls[3].gain, 0.25f);
    EXPECT_EQ(calls[3].id, second);
    EXPECT_TRUE(calls[5].releaseData);
    EXPECT_EQ(describe(calls[3]),
              "1000.750 playEffect sound/card/card_bomb_W.mp3 loop=0 pitch=1 pan=-0.5 gain=0.25 id=2");
    EXPECT_EQ(audio.namesOf(Kind::PlayEffect),
              (std::vector<std::string>{"Sound/btMusic.mp3", "sound/card/card_bomb_W.mp3"}));
}

TEST(RecordedAudio, VolumesAreClampedToUnitRange) {
    // NaN compares false with both limits, so a plain range check would let it through; here it
    // must become 0, silence.
    const struct {
        float given, kept;
    } cases[] = {{0.37f, 0.37f},
                 {0.0f, 0.0f},
                 {1.0f, 1.0f},
                 {-0.2f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    RecordedAudio audio;
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    for (const auto& c : cases) {
        audio.setMusicVolume(c.given);
        audio.setEffectsVolume(c.given);
        EXPECT_EQ(audio.musicVolume(), c.kept) << c.given;
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.given;
        // The last recorded call is the effects one, and it holds the volume after clamping: 1.5
        // is written down as 1.
        EXPECT_EQ(audio.calls().back().volume, c.kept) << c.given;
    }
}

TEST(RecordedAudio, MissingFileIsLoggedOnceAndTheCallDoesNothing) {
    LogCapture log;
    RecordedAudio audio([](const std::string& name) { return name == "Sound/gameback.mp3" ? name : std::string(); });
    audio.playMusic("Sound/gameback.mp3");
    audio.playMusic("Sound/missing.mp3");
    EXPECT_EQ(audio.currentMusic(), "Sound/gameback.mp3") << "a missing track does not replace the playing one";
    EXPECT_EQ(audio.playEffect("Sound/missing.mp3"), 0u);
    audio.preloadEffect("Sound/missing.mp3");
    EXPECT_EQ(audio.playEffect("sound/card/card_M.mp3"), 0u);
    // Four requests fail but there are two lines: Sound/missing.mp3 is asked for as music, effect
    // and preload and is logged the first time.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("\"Sound/missing.mp3\""), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("\"sound/card/card_M.mp3\""), std::string::npos) << log.lines()[1];
    // A failed playMusic is still recorded, here at index 1 with found false, but the names listed
    // for effects leave out the two that failed.
    EXPECT_FALSE(audio.calls()[1].found);
    EXPECT_TRUE(audio.namesOf(Kind::PlayEffect).empty());
}

}  // namespace
}  // namespace tolvane
