/*
 * Turns one recorded audio call into a line of text: the time, the call's name, the file name if
 * there is one, then the settings that matter to that kind of call.
 */
#include "audio/AudioCall.h"

#include <cstdio>

namespace tolvane {

const char* audioCallName(AudioCall::Kind kind) {
    switch (kind) {
        case AudioCall::Kind::PreloadMusic: return "preloadMusic";
        case AudioCall::Kind::PlayMusic: return "playMusic";
        case AudioCall::Kind::PauseMusic: return "pauseMusic";
        case AudioCall::Kind::ResumeMusic: return "resumeMusic";
        case AudioCall::Kind::StopMusic: return "stopMusic";
        case AudioCall::Kind::PreloadEffect: return "preloadEffect";
        case AudioCall::Kind::PlayEffect: return "playEffect";
        case AudioCall::Kind::PauseAllEffects: return "pauseAllEffects";
        case AudioCall::Kind::ResumeAllEffects: return "resumeAllEffects";
        case AudioCall::Kind::StopAllEffects: return "stopAllEffects";
        case AudioCall::Kind::SetMusicVolume: return "setMusicVolume";
        case AudioCall::Kind::SetEffectsVolume: return "setEffectsVolume";
    }
    // Reached only by a value outside the enumerators; with no default above, compilers that check
    // enum switches can point out a kind left without a name.
    return "unknown";
}

std::string describe(const AudioCall& call) {
    char head[64];
    std::snprintf(head, sizeof head, "%.3f %s", call.timeSec, audioCallName(call.kind));
    // The file name joins the string rather than the fixed buffer, so a long path is not cut.
    std::string line = head;
    if (!call.name.empty()) line += " " + call.name;
    // Returns before the settings, so a missing effect at 1.5 s ends as "1.500 playEffect
    // Sound/tick.mp3 (missing)".
    if (!call.found) return line + " (missing)";
    // Stays empty for kinds without settings, which then add nothing to the line.
    char tail[96] = "";
    switch (call.kind) {
        case AudioCall::Kind::PlayMusic: std::snprintf(tail, sizeof tail, " loop=%d", call.loop); break;
        case AudioCall::Kind::StopMusic: std::snprintf(tail, sizeof tail, " release=%d", call.releaseData); break;
        case AudioCall::Kind::PlayEffect:
            std::snprintf(tail, sizeof tail, " loop=%d pitch=%g pan=%g gain=%g id=%u", call.loop,
                          static_cast<double>(call.pitch), static_cast<double>(call.pan),
                          static_cast<double>(call.gain), call.id);
            break;
        case AudioCall::Kind::SetMusicVolume:
        case AudioCall::Kind::SetEffectsVolume:
            // %g keeps six significant digits and drops trailing zeros: 0.37f prints as 0.37, 1.0f
            // as 1.
            std::snprintf(tail, sizeof tail, " %g", static_cast<double>(call.volume));
            break;
        default: break;
    }
    return line + tail;
}

}  // namespace tolvane
