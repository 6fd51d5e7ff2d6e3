#pragma once
// What a file was when it was read: its write time and size. Caches of parsed
// content files (layouts, property lists) keep one beside what they parsed and
// parse the file again when it has been rewritten since; a content file is
// rarely rewritten while the game runs, but tests and tools do it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tolvane {

struct FileStamp {
    std::filesystem::file_time_type written;
    std::uintmax_t bytes = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at path; nothing when it cannot be read.
std::optional<FileStamp> stampOf(const std::string& path);

}  // namespace tolvane
