#pragma once
// Shared fixtures of the store tests: a fresh folder per test and a capture of
// the log lines written while a test runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "store/SqliteStore.h"

namespace tolvane::store_test {

// A new empty folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Collects log lines for its lifetime instead of printing them.
class LogCapture {
public:
    LogCapture() { setLogSink(&LogCapture::collect, this); }
    ~LogCapture() { setLogSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static void collect(std::string_view line, void* self) {
        static_cast<LogCapture*>(self)->lines_.emplace_back(line);
    }
    std::vector<std::string> lines_;
};

inline SqliteStoreDef inFolder(const std::string& directory) {
    SqliteStoreDef def;
    def.directory = directory;
    return def;
}

}  // namespace tolvane::store_test
