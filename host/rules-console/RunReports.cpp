/*
 * Formats the results of a duel or a match as labelled lines of text. Both reports append to one
 * string through the same printf-style helper, and both end with the same block of decision times
 * and signature.
 */
#include "RunReports.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace tolvane::console {

namespace {

// Appends one printf-formatted line.
[[gnu::format(printf, 2, 3)]] void line(std::string& out, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needed, not what it stored, so the length is
    // capped at the 255 characters the buffer can hold; a text of 300 is cut to 255. A negative
    // length, an encoding error, adds just the newline.
    if (length > 0) out.append(buffer, std::min(static_cast<std::size_t>(length), sizeof buffer - 1));
    out += '\n';
}

void timesAndSignature(std::string& out, double p50Ms, double p99Ms, uint64_t signature) {
    line(out, "a decision ms p50: %.2f p99: %.2f", p50Ms, p99Ms);
    // Padded to 16 digits, so 0x1f prints as 0x000000000000001f; the cast gives %llx its exact
    // type on platforms where uint64_t is unsigned long.
    line(out, "signature: 0x%016llx", static_cast<unsigned long long>(signature));
}

}  // namespace

std::string duelReport(const DuelResult& result) {
    std::string out;
    line(out, "games: %d", result.games);
    line(out, "a win rate: %.4f ± %.4f", result.winRate, result.interval);
    line(out, "a mean score: %.4f", result.meanScore);
    line(out, "a as landlord: %.4f", result.asLandlord);
    line(out, "a as farmers: %.4f", result.asFarmers);
    timesAndSignature(out, result.p50Ms, result.p99Ms, result.signature);
    return out;
}

std::string matchReport(const MatchResult& result) {
    std::string out;
    line(out, "games: %d", result.games);
    line(out, "a mean points per game: %.4f ± %.4f", result.meanPoints, result.interval);
    line(out, "a landlord share: %.4f", result.landlordShare);
    line(out, "a win rate as landlord: %.4f", result.winAsLandlord);
    line(out, "a win rate as farmer: %.4f", result.winAsFarmer);
    timesAndSignature(out, result.p50Ms, result.p99Ms, result.signature);
    return out;
}

}  // namespace tolvane::console
