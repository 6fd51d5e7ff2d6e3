#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tolvane {
namespace {
LogSink installedSink = nullptr;
void* sinkContext = nullptr;
}  // namespace

void log(std::string_view message) {
    if (installedSink) {
        installedSink(message, sinkContext);
        return;
    }
    std::string line(message);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    log(text);
}

void setLogSink(LogSink sink, void* context) {
    installedSink = sink;
    sinkContext = context;
}

}  // namespace tolvane
