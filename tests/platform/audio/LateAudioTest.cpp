// A player whose device comes after the first frame keeps what the game asked
// for meanwhile and hands it over.
#include <gtest/gtest.h>

#include <memory>

#include "audio/LateAudio.h"
#include "audio/RecordedAudio.h"

namespace tolvane {
namespace {

using Kind = AudioCall::Kind;

// Drives a player that has no device yet, then attaches a recorder and reads from it what was
// handed over. Music state, volumes and preloads asked for early arrive with attach, while an
// early effect is lost. After attach, calls go straight on to the device.
TEST(LateAudio, KeepsTheMusicVolumesAndPreloadsUntilTheDeviceComesThenForwardsEverything) {
    LateAudio late;
    late.preloadMusic("Sound/gameback.mp3");
    late.setMusicVolume(0.37f);
    late.setEffectsVolume(2.0f);
    late.playMusic("sound/music/game_music.mp3", true);
    EXPECT_TRUE(late.isMusicPlaying());
    EXPECT_EQ(late.playEffect("Sound/btMusic.mp3"), 0u) << "no device yet: nothing to hear it on";

    auto device = std::make_unique<RecordedAudio>();
    // attach takes the pointer away from device, so the recorder is reached through a reference
    // taken before the move.
    RecordedAudio& recorded = *device;
    late.attach(std::move(device));
    EXPECT_EQ(recorded.currentMusic(), "sound/music/game_music.mp3");
    EXPECT_TRUE(recorded.isMusicPlaying());
    EXPECT_FLOAT_EQ(recorded.musicVolume(), 0.37f);
    EXPECT_FLOAT_EQ(recorded.effectsVolume(), 1.0f) << "clamped";
    EXPECT_EQ(recorded.namesOf(Kind::PreloadMusic), (std::vector<std::string>{"Sound/gameback.mp3"}));
    EXPECT_TRUE(recorded.namesOf(Kind::PlayEffect).empty());

    // With a device attached the same effect gets through, and the recorder lists this one
    // request, not the earlier one.
    late.playEffect("Sound/btMusic.mp3");
    late.pauseMusic();
    EXPECT_EQ(recorded.namesOf(Kind::PlayEffect), (std::vector<std::string>{"Sound/btMusic.mp3"}));
    EXPECT_FALSE(recorded.isMusicPlaying());
}

TEST(LateAudio, AMusicPausedOrStoppedBeforeTheDeviceStaysSo) {
    LateAudio paused;
    paused.playMusic("Sound/gameback.mp3");
    paused.pauseMusic();
    auto first = std::make_unique<RecordedAudio>();
    RecordedAudio& one = *first;
    paused.attach(std::move(first));
    EXPECT_EQ(one.currentMusic(), "Sound/gameback.mp3");
    EXPECT_FALSE(one.isMusicPlaying());

    LateAudio stopped;
    stopped.playMusic("Sound/gameback.mp3");
    stopped.stopMusic();
    auto second = std::make_unique<RecordedAudio>();
    RecordedAudio& two = *second;
    stopped.attach(std::move(second));
    // Stopping forgets the track, so there is none to hand over; the paused player above still
    // hands over its track, not playing.
    EXPECT_TRUE(two.currentMusic().empty());
}

}  // namespace
}  // namespace tolvane
