/*
 * Holds one process-wide player pointer and falls back to a recorder built on first use while that
 * pointer is null.
 */
#include "audio/SharedAudio.h"

#include "audio/RecordedAudio.h"

namespace tolvane {
namespace {

AudioEngine* installed = nullptr;

}  // namespace

void installSharedAudio(AudioEngine* player) { installed = player; }

AudioEngine& sharedAudio() { return installed ? *installed : fallbackAudio(); }

RecordedAudio& fallbackAudio() {
    static RecordedAudio recorder;
    return recorder;
}

}  // namespace tolvane
