#pragma once
// The three looping music tracks, written as short scores and rendered with
// the synthesiser. A track is a whole number of bars; every voice has died
// away by the last sample and the first sample starts from silence, so the
// loop seam is quiet and click-free.

#include <optional>
#include <string_view>

#include "Wave.h"

// The track for `recipe` ("table", "rapid", "title"), or nothing when unknown.
std::optional<Wave> makeMusic(std::string_view recipe);
