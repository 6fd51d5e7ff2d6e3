#pragma once
// The one diagnostic channel: UTF-8 lines with a level.
//
// Levels: debug (what the program is doing, for whoever follows a run),
// info (a fact worth knowing once, such as a service starting locally),
// warning (something is wrong and the program works around it: a missing
// file, a refused argument) and error (something the run cannot do: no
// window, no renderer). log() and logf() write at the debug level, so the
// game's free-form lines stay out of a player's terminal unless asked for.
//
// Standard error shows the lines at or above the threshold (warning by
// default; the program's --verbose lowers it to debug). An installed sink
// receives every line whatever the threshold, so a test that captures lines
// sees them all. A line nobody receives is never formatted.
#include <string_view>

namespace tolvane {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Writes one line at the debug level (a newline is added).
void log(std::string_view message);
// printf-style convenience for the game's formatted diagnostics (debug level).
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One line at the given level.
void logAt(LogLevel level, std::string_view message);
void logAtf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
inline void logInfo(std::string_view message) { logAt(LogLevel::Info, message); }
inline void logWarning(std::string_view message) { logAt(LogLevel::Warning, message); }
inline void logError(std::string_view message) { logAt(LogLevel::Error, message); }
// True when a line at level reaches someone: the sink, or standard error at or above the threshold.
bool isLogged(LogLevel level);

// The same with a printf format.
void logInfof(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarningf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logErrorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The lowest level standard error shows (Warning until changed).
void setLogThreshold(LogLevel level);
LogLevel logThreshold();

// Receives every log line, whatever its level, instead of standard error (tests capture them);
// null restores standard error.
using LogSink = void (*)(std::string_view line, void* context);
void setLogSink(LogSink sink, void* context);

}  // namespace tolvane
