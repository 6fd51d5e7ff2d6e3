/*
 * Checks the paths around a profile and renames a damaged database out of the way, keeping no
 * state between calls. File-system failures come back as a result or a reason text. Moving a file
 * aside first builds a name from the UTC time, probes it until nothing is there, then renames the
 * database and after it the journals.
 */
#include "ProfileFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/Clock.h"

namespace fs = std::filesystem;

namespace tolvane::profile_files {
namespace {

std::string utcStamp() {
    const std::time_t seconds = static_cast<std::time_t>(clock::nowSeconds());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

bool exists(const std::string& path) {
    std::error_code ignored;
    // The link itself is examined, not its target, so a dangling link still counts as taken.
    return fs::exists(fs::symlink_status(path, ignored));
}

bool canBeFolder(const std::string& directory) {
    std::error_code code;
    // The nearest part of the path that exists decides: a folder can hold the rest, anything else cannot.
    for (fs::path at = fs::absolute(directory, code); !at.empty(); at = at.parent_path()) {
        const fs::file_status status = fs::status(at, code);
        if (fs::exists(status)) return fs::is_directory(status);
        // The parent of the root is the root itself, so without this break the walk would never
        // end.
        if (at == at.root_path()) break;
    }
    return true;
}

bool ensureDirectory(const std::string& directory, std::string& error) {
    std::error_code code;
    fs::create_directories(directory, code);
    if (!code && fs::is_directory(directory, code)) return true;
    error = code ? code.message() : "not a folder";
    return false;
}

std::string unusableReason(const std::string& path) {
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    // Links are followed here, so a dangling one counts as absent and gives no reason.
    if (!fs::exists(status)) return {};
    if (fs::is_directory(status)) return "is a directory";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    if (access(path.c_str(), R_OK) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    return {};
}

std::string asideName(const std::string& path) {
    std::string target = path + ".corrupt-" + utcStamp();
    // The second file within one second gets "-2", the third "-3".
    for (int n = 2; exists(target); ++n) target = path + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
    return target;
}

std::string moveAside(const std::string& path, std::string& error) {
    std::string target = asideName(path);
    std::error_code code;
    fs::rename(path, target, code);
    if (code) {
        error = code.message();
        return {};
    }
    // A journal left beside a new empty file would be replayed into it, so it goes too.
    for (const char* suffix : kCompanionSuffixes) {
        // The suffix follows the new name, so the moved database still has its journal beside it.
        if (exists(path + suffix)) fs::rename(path + suffix, target + suffix, code);
    }
    return target;
}

}  // namespace tolvane::profile_files
