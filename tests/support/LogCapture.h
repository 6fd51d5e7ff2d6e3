#pragma once
// Collects the log lines written while it lives, instead of printing them.
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace tolvane::testing {

class LogCapture {
public:
    LogCapture() { setLogSink(&LogCapture::collect, this); }
    ~LogCapture() { setLogSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The number of lines that contain the fragment.
    int count(std::string_view fragment) const {
        int n = 0;
        for (const std::string& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    // All lines joined, for failure messages.
    std::string text() const {
        std::string all;
        for (const std::string& line : lines_) all += line + "\n";
        return all;
    }
    void clear() { lines_.clear(); }

private:
    static void collect(std::string_view line, void* self) {
        static_cast<LogCapture*>(self)->lines_.emplace_back(line);
    }
    std::vector<std::string> lines_;
};

}  // namespace tolvane::testing
