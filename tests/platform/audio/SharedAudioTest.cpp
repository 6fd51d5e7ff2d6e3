// The game's sound helpers reach the installed player, or a recorder when there is none.
#include <gtest/gtest.h>

#include "audio/RecordedAudio.h"
#include "audio/SharedAudio.h"

namespace tolvane {
namespace {

using Kind = AudioCall::Kind;

// Switches the shared player between a given backend and the built-in recorder, and checks which
// of the two got the calls. Installing null brings the recorder back.
TEST(SharedAudio, CallsReachTheInstalledPlayerAndOtherwiseTheBuiltInRecorder) {
    installSharedAudio(nullptr);
    // The built-in recorder outlives a single test, so calls left by others are cleared first.
    fallbackAudio().clearCalls();
    sharedAudio().playEffect("Sound/btMusic.mp3");
    EXPECT_EQ(fallbackAudio().namesOf(Kind::PlayEffect), (std::vector<std::string>{"Sound/btMusic.mp3"}));

    RecordedAudio backend;
    installSharedAudio(&backend);
    sharedAudio().playMusic("Sound/gameback.mp3");
    sharedAudio().setMusicVolume(0.37f);
    EXPECT_EQ(backend.currentMusic(), "Sound/gameback.mp3");
    EXPECT_EQ(backend.musicVolume(), 0.37f);
    EXPECT_EQ(fallbackAudio().calls().size(), 1u) << "nothing more went to the recorder";

    // backend is a local installed by address, so it is taken out before it goes.
    installSharedAudio(nullptr);
    EXPECT_EQ(&sharedAudio(), &fallbackAudio());
}

}  // namespace
}  // namespace tolvane
