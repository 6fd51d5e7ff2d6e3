#pragma once
// A throw-away content tree for tests: files written under a fresh temporary
// directory, removed again when the fixture ends, and log lines captured.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/Log.h"

namespace tolvane::testing {

class TempContent {
public:
    TempContent() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("tolvane-widgets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~TempContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes content to root/relativePath, creating folders; returns the full path.
    std::string write(const std::string& relativePath, const std::string& content) const {
        const auto path = root_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

// Collects log lines while it lives.
class CapturedLog {
public:
    CapturedLog() { setLogSink(&CapturedLog::append, this); }
    ~CapturedLog() { setLogSink(nullptr, nullptr); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    static void append(std::string_view line, void* self) {
        static_cast<CapturedLog*>(self)->lines_.emplace_back(line);
    }
    std::vector<std::string> lines_;
};

}  // namespace tolvane::testing
