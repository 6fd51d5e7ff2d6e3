/*
 * Each logging call passes its level through isLogged() before write() hands the text on, and the
 * printf-style ones expand their arguments only after that test. Sink, context and threshold are
 * process-wide variables without a lock, so set them while no other thread logs.
 */
#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tolvane {
namespace {
LogSink installedSink = nullptr;
void* sinkContext = nullptr;
LogLevel threshold = LogLevel::Warning;

void write(std::string_view message) {
    if (installedSink) {
        installedSink(message, sinkContext);
        return;
    }
    // The newline joins the text so both leave in one fwrite; a sink gets the message without it.
    std::string line(message);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string formatted(const char* format, va_list args) {
    // vsnprintf uses up the list it is given, so measuring runs on a copy and args stays intact
    // for the second pass.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    // The limit counts the terminating null: "abc" measures 3, so 4 is passed; 3 would keep only
    // "ab".
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

// Without a sink and at the default threshold, Info (1 < 2) is dropped and Error (3) passes.
bool isLogged(LogLevel level) { return installedSink != nullptr || level >= threshold; }

void logAt(LogLevel level, std::string_view message) {
    if (isLogged(level)) write(message);
}

void log(std::string_view message) { logAt(LogLevel::Debug, message); }

// Checks before formatting: most debug lines of a run are never shown.
void writeFormatted(LogLevel level, const char* format, va_list args) {
    if (isLogged(level)) write(formatted(format, args));
}

void logAtf(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(level, format, args);
    va_end(args);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Debug, format, args);
    va_end(args);
}

void logInfof(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Info, format, args);
    va_end(args);
}

void logWarningf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Warning, format, args);
    va_end(args);
}

void logErrorf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::Error, format, args);
    va_end(args);
}

void setLogThreshold(LogLevel level) { threshold = level; }

LogLevel logThreshold() { return threshold; }

void setLogSink(LogSink sink, void* context) {
    installedSink = sink;
    sinkContext = context;
}

}  // namespace tolvane
