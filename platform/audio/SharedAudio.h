#pragma once
// The one audio player of the process, for the game's static sound helpers.
// The host installs its backend's player (SDL_mixer in a window, the
// recording one headless) before launch. Until then, and after it is taken
// away, calls go to a recording player of this module's own: a tool or test
// that never installed one stays silent instead of crashing, and can still
// read what was asked for.
#include "audio/AudioEngine.h"

namespace tolvane {

class RecordedAudio;

// Makes player (not owned; it must outlive its installation) the shared one; null restores the built-in one.
void installSharedAudio(AudioEngine* player);
// The installed player, or the built-in recording one; valid for the life of the process.
AudioEngine& sharedAudio();
// The built-in recording player that sharedAudio() answers while none is installed.
RecordedAudio& fallbackAudio();

}  // namespace tolvane
