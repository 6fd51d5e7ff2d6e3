#include "ContentRoot.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A folder holding the content's search folders.
bool isContentTree(const fs::path& dir) {
    std::error_code ignored;
    return fs::is_directory(dir / "res", ignored) && fs::is_directory(dir / "ui", ignored);
}

fs::path programDirectory(const char* argv0) {
    std::error_code error;
    // The kernel knows where the running program is, whatever the working directory or PATH.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error && argv0) self = fs::absolute(argv0, error);
    return self.parent_path();
}

}  // namespace

std::string findContentRoot(const char* argv0, const std::string& assetsDir) {
    if (!assetsDir.empty()) return assetsDir;
    const fs::path installed = programDirectory(argv0) / ".." / "share" / "tolvane" / "assets";
    if (isContentTree(installed)) return fs::weakly_canonical(installed).string();
    const fs::path built = TOLVANE_BUILD_ASSETS;
    if (isContentTree(built)) return built.string();
    return {};
}
