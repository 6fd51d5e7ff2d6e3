/*
 * Both parsers let from_chars read the token, then accept the value only if nothing is left over
 * and it is in range.
 */
#include "NumberParse.h"

#include <charconv>
#include <cmath>

namespace tolvane {

std::optional<int64_t> parseWholeNumber(std::string_view token, int64_t min, int64_t max) {
    if (token.empty() || token.front() == '+') return std::nullopt;
    int64_t value = 0;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value, 10);
    // For "12x" from_chars succeeds with 12 but stops at the x, so stop != end refuses it.
    if (error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<double> parseDecimalNumber(std::string_view token, double min, double max) {
    if (token.empty() || token.front() == '+') return std::nullopt;
    double value = 0;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value, std::chars_format::general);
    // from_chars also reads "nan", which compares false with both bounds and would pass the range
    // test alone.
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tolvane
