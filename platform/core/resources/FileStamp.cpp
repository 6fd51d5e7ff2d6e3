/*
 * Reads write time and size through the error_code overloads, so a missing file gives nullopt
 * instead of an exception.
 */
#include "resources/FileStamp.h"

namespace tolvane {

std::optional<FileStamp> stampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.written = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    stamp.bytes = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return stamp;
}

}  // namespace tolvane
