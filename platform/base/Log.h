#pragma once
// The one diagnostic channel: free-form UTF-8 lines to standard error. There
// are no levels; a message says what happened and to what.
#include <string_view>

namespace tolvane {

// Writes one line (a newline is added) to the installed sink, standard error by default.
void log(std::string_view message);
// printf-style convenience for the game's formatted diagnostics.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives log lines instead of standard error (tests capture them); null restores stderr.
using LogSink = void (*)(std::string_view line, void* context);
void setLogSink(LogSink sink, void* context);

}  // namespace tolvane
