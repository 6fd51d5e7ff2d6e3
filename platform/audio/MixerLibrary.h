#pragma once
// SDL_mixer, loaded when the first player opens rather than with the program.
// Its decoders pull in some forty libraries (synthesisers, codecs and their
// own dependencies) whose loading would otherwise run before a window's first
// frame; the audio device opens after that frame anyway, so the library can
// wait for it too. The calls are SDL_mixer's own, reached through this table.
#include <SDL_mixer.h>

#include <string>

namespace tolvane {

// Every SDL_mixer function the player calls (the macros Mix_PlayChannel and Mix_LoadWAV expand to
// PlayChannelTimed and LoadWAV_RW).
// clang-format off
#define TOLVANE_MIXER_CALLS(X)                                                                                  \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels)                                 \
    X(LoadMUS) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic)              \
    X(PausedMusic) X(VolumeMusic)                                                                               \
    X(LoadWAV_RW) X(QuickLoad_RAW) X(FreeChunk) X(GroupAvailable) X(SetPanning) X(PlayChannelTimed)             \
    X(Volume) X(Playing) X(Pause) X(Resume) X(HaltChannel) X(GetChunk)
// clang-format on

struct MixerCalls {
// The argument is pasted into names, which parentheses would break.
#define TOLVANE_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    TOLVANE_MIXER_CALLS(TOLVANE_MIXER_POINTER)
#undef TOLVANE_MIXER_POINTER
};

// The loaded library's calls, loading it on the first call (thread-safe); null when it cannot be
// loaded or lacks a call, with why in *error.
const MixerCalls* mixerCalls(std::string* error = nullptr);

}  // namespace tolvane
