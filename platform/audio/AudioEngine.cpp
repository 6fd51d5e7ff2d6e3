/*
 * Supplies the helpers the audio players share: a pass-through resolver, the volume clamp and the
 * once-per-subject warning.
 */
#include "audio/AudioEngine.h"

#include "audio/ReportOnce.h"
#include "base/Log.h"

namespace tolvane {

AudioPathResolver identityAudioResolver() {
    return [](const std::string& name) { return name; };
}

float clampUnit(float value) {
    if (!(value > 0.0f)) return 0.0f;  // also catches NaN
    return value < 1.0f ? value : 1.0f;
}

bool ReportOnce::report(const std::string& subject, const std::string& line) {
    // For a subject already in the set, insert yields false and nothing is logged.
    if (!reported_.insert(subject).second) return false;
    logWarning(line);
    return true;
}

}  // namespace tolvane
