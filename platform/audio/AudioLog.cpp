#include "audio/AudioLog.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace tolvane {
namespace {

// Microseconds are finer than a frame of the mix (23 µs) needs; more digits would only be noise.
double seconds(int64_t frame) { return std::round(static_cast<double>(frame) / kMixRate * 1e6) / 1e6; }

// The player's levels are 1/128 apart; four decimals keep 0.37 from printing as 0.3700000047683716.
double rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

}  // namespace

std::string audioLogLine(const SoundEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = seconds(event.frame);
    line["event"] = soundEventName(event.kind);
    if (event.channel == kMusicChannel) {
        line["channel"] = "music";
    } else {
        line["channel"] = event.channel;
        line["id"] = event.id;
    }
    line["file"] = event.file;
    line["volume"] = rounded(event.volume);
    line["loop"] = event.loop;
    if (event.channel != kMusicChannel) {
        line["pitch"] = rounded(event.pitch);
        line["pan"] = rounded(event.pan);
    }
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeAudioLog(std::FILE* out, const std::vector<SoundEvent>& events, std::string& error) {
    errno = 0;
    for (const SoundEvent& event : events) {
        const std::string line = audioLogLine(event) + "\n";
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) break;
    }
    if (std::fflush(out) == 0 && !std::ferror(out)) return true;
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
}

}  // namespace tolvane
