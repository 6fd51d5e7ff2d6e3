#pragma once
// One call the game made on its audio player, with the time it was made: what
// RecordedAudio keeps headless and AudioTap keeps around any player.
#include <string>

#include "audio/AudioEngine.h"

namespace tolvane {

struct AudioCall {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        PreloadEffect,
        PlayEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        SetMusicVolume,
        SetEffectsVolume,
    };
    Kind kind = Kind::PlayEffect;
    double timeSec = 0;        // when, in seconds: the clock seam's time (RecordedAudio) or the tap's clock (AudioTap)
    std::string name;          // file name as the caller gave it; empty for calls without one
    bool found = true;         // false when RecordedAudio's resolver had no such file (the call did nothing)
    bool loop = false;         // play calls
    bool releaseData = false;  // stopMusic
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;  // playEffect, as given
    float volume = 0.0f;                          // volume sets, after clamping
    EffectId id = 0;                              // playEffect: the id the player returned
};

// The call's name as in the AudioEngine interface, e.g. "playEffect".
const char* audioCallName(AudioCall::Kind kind);
// One readable line for a call, e.g. "1.500 playEffect Sound/tick.mp3 id=3".
std::string describe(const AudioCall& call);

}  // namespace tolvane
