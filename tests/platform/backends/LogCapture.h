#pragma once
// Collects log lines for the duration of a test.
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace tolvane::testing {

class LogCapture {
public:
    LogCapture() {
        setLogSink([](std::string_view line, void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(line); },
                   this);
    }
    ~LogCapture() { setLogSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain the fragment.
    int count(std::string_view fragment) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace tolvane::testing
