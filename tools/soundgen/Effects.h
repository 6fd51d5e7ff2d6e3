#pragma once
// Short effects and card sounds, one recipe each (the recipe names of the
// sound catalogue's effect rows).

#include <optional>
#include <string_view>

#include "Wave.h"

// The effect for `recipe`, or nothing when the recipe is unknown.
std::optional<Wave> makeEffect(std::string_view recipe);
