#pragma once
// The audio log of --audio-log: one JSON object per line for each sound event
// of a run's timeline (SoundTimeline.h), in time order. The format is
// documented for outside tools in docs/audio-log.md; fields are only ever added.
#include <cstdio>
#include <string>
#include <vector>

#include "audio/SoundTimeline.h"

namespace tolvane {

// The event's line, without its newline, e.g.
// {"time":1.5,"event":"start","channel":0,"id":3,"file":"Sound/tick.mp3","volume":1,"loop":false,"pitch":1,"pan":0}.
std::string audioLogLine(const SoundEvent& event);

// Writes every event's line to out; false with why in error when the stream refuses them.
bool writeAudioLog(std::FILE* out, const std::vector<SoundEvent>& events, std::string& error);

}  // namespace tolvane
