#include "resources/FileStamp.h"

#include <sys/stat.h>

namespace tolvane {

std::optional<FileStamp> stampOf(const std::string& path) {
    // One stat for both halves: a cache checks the stamp at every use of a parse.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.writtenNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    stamp.bytes = static_cast<std::uintmax_t>(status.st_size);
    return stamp;
}

}  // namespace tolvane
