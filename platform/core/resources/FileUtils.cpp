#include "FileUtils.h"

#include <filesystem>
#include <fstream>

#include "base/Log.h"

namespace tolvane {
namespace fs = std::filesystem;

namespace {
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}
}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setRoot(const std::string& directory) {
    root_ = directory;
    loggedMisses_.clear();
}

void FileUtils::addSearchPath(const std::string& path) {
    for (const std::string& existing : searchPaths_) {
        if (existing == path) return;
    }
    searchPaths_.push_back(path);
}

void FileUtils::reset() {
    root_.clear();
    searchPaths_.clear();
    loggedMisses_.clear();
}

std::string FileUtils::directoryOf(const std::string& searchPath) const {
    if (root_.empty() || fs::path(searchPath).is_absolute()) return searchPath;
    return (fs::path(root_) / searchPath).string();
}

std::string FileUtils::find(const std::string& name) const {
    if (name.empty()) return {};
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) return isRegularFile(asGiven) ? name : std::string();

    const fs::path underRoot = root_.empty() ? asGiven : fs::path(root_) / asGiven;
    if (isRegularFile(underRoot)) return underRoot.string();
    for (const std::string& searchPath : searchPaths_) {
        const fs::path candidate = fs::path(directoryOf(searchPath)) / asGiven;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return {};
}

std::string FileUtils::resolve(const std::string& name) {
    std::string path = find(name);
    if (path.empty()) logMissing(name);
    return path;
}

std::optional<std::string> FileUtils::readText(const std::string& name) {
    const std::string path = resolve(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff length = in.is_open() ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string content(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length < 0 || !in.seekg(0).read(content.data(), length)) {
        log("cannot read file " + path);
        return std::nullopt;
    }
    return content;
}

void FileUtils::logMissing(const std::string& name) {
    if (!loggedMisses_.insert(name).second) return;
    std::string paths = "root \"" + root_ + "\"";
    for (const std::string& searchPath : searchPaths_) paths += ", \"" + searchPath + "\"";
    log("missing file \"" + name + "\" (searched " + paths + ")");
}

}  // namespace tolvane
