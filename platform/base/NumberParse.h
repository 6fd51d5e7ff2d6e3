#pragma once
// Strict number parsing for command lines and tool options: the whole token
// must be one decimal number within the caller's range. "1x", "", " 5",
// "0x10", "1e3" for a whole number, and values out of range are refused, so
// a typo never runs as some other number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvane {

// The whole number the token spells (an optional leading '-', then digits), if it lies in [min, max].
std::optional<int64_t> parseWholeNumber(std::string_view token, int64_t min, int64_t max);

// The finite decimal number the token spells (digits, one point, an exponent), if it lies in [min, max].
std::optional<double> parseDecimalNumber(std::string_view token, double min, double max);

}  // namespace tolvane
