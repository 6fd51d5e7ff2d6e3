// A run's sound rebuilt from its calls: the tap keeps every call with its
// clock, the timeline replays them by the player's rules with each file's
// decoded length (here made-up sounds), and the log prints one line per
// event. The expected lines are the audio log's own, so the format is pinned
// too (docs/audio-log.md).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/AudioLog.h"
#include "audio/AudioTap.h"
#include "audio/MixerRules.h"
#include "audio/RecordedAudio.h"
#include "audio/SoundTimeline.h"

namespace tolvane {
namespace {

// Sounds of a given length in seconds; any other name cannot be decoded.
class MadeUpSounds {
public:
    explicit MadeUpSounds(const std::map<std::string, double>& lengths) {
        for (const auto& [name, seconds] : lengths) {
            sounds_[name].samples.assign(static_cast<size_t>(mixFrameAt(seconds)) * 2, 0);
        }
    }
    SoundSource source() const {
        return [this](const std::string& file, float) -> const DecodedSound* {
            const auto found = sounds_.find(file);
            return found == sounds_.end() ? nullptr : &found->second;
        };
    }

private:
    std::map<std::string, DecodedSound> sounds_;
};

// A tap in front of a recording player, on a clock the test sets.
struct TappedRun {
    RecordedAudio player;
    double nowSec = 0;
    AudioTap tap{player, [this] { return nowSec; }};

    // The log's lines of the run's timeline up to endSec.
    std::vector<std::string> logUpTo(double endSec, const MadeUpSounds& sounds) const {
        std::vector<std::string> lines;
        for (const SoundEvent& event : soundTimeline(tap.calls(), endSec, sounds.source())) {
            lines.push_back(audioLogLine(event));
        }
        return lines;
    }
};

const MadeUpSounds kSounds({{"a.mp3", 1.0}, {"short.mp3", 0.25}, {"loop.mp3", 0.1}});

TEST(SoundTimeline, EffectsEndAfterTheirLengthAPausePutsTheEndOffAndTheRunsEndStopsTheRest) {
    TappedRun run;
    run.tap.setEffectsVolume(0.5f);
    run.tap.playEffect("a.mp3", false, 1.0f, 0.0f, 0.5f);
    run.nowSec = 0.25;
    run.tap.playEffect("loop.mp3", true, 4.0f, -3.0f, 1.0f);
    run.nowSec = 0.5;
    run.tap.pauseAllEffects();
    run.nowSec = 1.0;
    run.tap.resumeAllEffects();
    run.tap.playEffect("missing.mp3");
    run.nowSec = 1.25;
    run.tap.setEffectsVolume(1.0f);
    run.nowSec = 1.5;
    run.tap.playEffect("short.mp3");
    run.nowSec = 2.5;
    run.tap.playEffect("a.mp3");

    const std::vector<std::string> expected = {
        R"({"time":0.0,"event":"start","channel":0,"id":1,"file":"a.mp3","volume":0.25,"loop":false,"pitch":1.0,"pan":0.0})",
        R"({"time":0.25,"event":"start","channel":1,"id":2,"file":"loop.mp3","volume":0.5,"loop":true,"pitch":2.0,"pan":-1.0})",
        R"({"time":0.5,"event":"pause","channel":0,"id":1,"file":"a.mp3","volume":0.25,"loop":false,"pitch":1.0,"pan":0.0})",
        R"({"time":0.5,"event":"pause","channel":1,"id":2,"file":"loop.mp3","volume":0.5,"loop":true,"pitch":2.0,"pan":-1.0})",
        R"({"time":1.0,"event":"resume","channel":0,"id":1,"file":"a.mp3","volume":0.25,"loop":false,"pitch":1.0,"pan":0.0})",
        R"({"time":1.0,"event":"resume","channel":1,"id":2,"file":"loop.mp3","volume":0.5,"loop":true,"pitch":2.0,"pan":-1.0})",
        R"({"time":1.25,"event":"volume","channel":0,"id":1,"file":"a.mp3","volume":0.5,"loop":false,"pitch":1.0,"pan":0.0})",
        R"({"time":1.25,"event":"volume","channel":1,"id":2,"file":"loop.mp3","volume":1.0,"loop":true,"pitch":2.0,"pan":-1.0})",
        // Half a second played before the pause, half after: the channel is free for the next effect at once.
        R"({"time":1.5,"event":"stop","channel":0,"id":1,"file":"a.mp3","volume":0.5,"loop":false,"pitch":1.0,"pan":0.0})",
        R"({"time":1.5,"event":"start","channel":0,"id":3,"file":"short.mp3","volume":1.0,"loop":false,"pitch":1.0,"pan":0.0})",
        R"({"time":1.75,"event":"stop","channel":0,"id":3,"file":"short.mp3","volume":1.0,"loop":false,"pitch":1.0,"pan":0.0})",
        // The run ends at 2 s: the loop stops then, and the call after the end is not heard.
        R"({"time":2.0,"event":"stop","channel":1,"id":2,"file":"loop.mp3","volume":1.0,"loop":true,"pitch":2.0,"pan":-1.0})",
    };
    EXPECT_EQ(run.logUpTo(2.0, kSounds), expected);
    EXPECT_EQ(run.player.effectsVolume(), 1.0f) << "the tap passes every call on";
}

TEST(SoundTimeline, ANewTrackReplacesTheOldAnUndecodableOneChangesNothingAndOneThatDoesNotLoopEnds) {
    TappedRun run;
    run.tap.setMusicVolume(0.37f);
    run.tap.playMusic("a.mp3", true);
    run.nowSec = 0.5;
    run.tap.playMusic("missing.mp3", true);
    run.tap.pauseMusic();
    run.nowSec = 0.75;
    run.tap.pauseMusic();
    run.nowSec = 1.0;
    run.tap.resumeMusic();
    run.tap.setMusicVolume(0.37f);
    run.nowSec = 1.25;
    run.tap.playMusic("short.mp3", false);
    run.nowSec = 1.75;
    run.tap.stopMusic();
    run.tap.playMusic("a.mp3", true);
    run.nowSec = 2.0;
    run.tap.setMusicVolume(2.0f);

    const std::vector<std::string> expected = {
        R"({"time":0.0,"event":"start","channel":"music","file":"a.mp3","volume":0.37,"loop":true})",
        R"({"time":0.5,"event":"pause","channel":"music","file":"a.mp3","volume":0.37,"loop":true})",
        R"({"time":1.0,"event":"resume","channel":"music","file":"a.mp3","volume":0.37,"loop":true})",
        R"({"time":1.25,"event":"stop","channel":"music","file":"a.mp3","volume":0.37,"loop":true})",
        R"({"time":1.25,"event":"start","channel":"music","file":"short.mp3","volume":0.37,"loop":false})",
        R"({"time":1.5,"event":"stop","channel":"music","file":"short.mp3","volume":0.37,"loop":false})",
        R"({"time":1.75,"event":"start","channel":"music","file":"a.mp3","volume":0.37,"loop":true})",
        R"({"time":2.0,"event":"volume","channel":"music","file":"a.mp3","volume":1.0,"loop":true})",
        R"({"time":3.0,"event":"stop","channel":"music","file":"a.mp3","volume":1.0,"loop":true})",
    };
    EXPECT_EQ(run.logUpTo(3.0, kSounds), expected);
}

TEST(SoundTimeline, AnEffectTakesTheLowestFreeChannelAndIsDroppedWhenNoneIsFree) {
    TappedRun run;
    for (int i = 0; i <= kEffectChannels; ++i) run.tap.playEffect("loop.mp3", true);
    run.nowSec = 1.0;
    run.tap.stopAllEffects();
    run.tap.playEffect("a.mp3");
    const std::vector<SoundEvent> events = soundTimeline(run.tap.calls(), 1.5, kSounds.source());

    ASSERT_EQ(events.size(), 2u * kEffectChannels + 2);
    for (int i = 0; i < kEffectChannels; ++i) {
        EXPECT_EQ(events[static_cast<size_t>(i)].channel, i);
        EXPECT_EQ(events[static_cast<size_t>(kEffectChannels + i)].kind, SoundEvent::Kind::Stop);
    }
    const SoundEvent& last = events[2 * kEffectChannels];
    EXPECT_EQ(last.kind, SoundEvent::Kind::Start);
    EXPECT_EQ(last.channel, 0) << "the effects stopped free their channels";
    EXPECT_EQ(last.id, static_cast<unsigned>(kEffectChannels) + 1) << "the dropped effect got no number";
}

}  // namespace
}  // namespace tolvane
