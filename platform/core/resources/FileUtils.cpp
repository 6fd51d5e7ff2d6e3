#include "FileUtils.h"

#include <algorithm>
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

// True when the file, with every link followed, lies inside the folder (also
// with its links followed), so a link in the tree cannot lead out of it.
bool staysInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path realFile = fs::canonical(file, error);
    if (error) return false;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error) return false;
    auto inFolder = realFolder.begin();
    auto inFile = realFile.begin();
    for (; inFolder != realFolder.end(); ++inFolder, ++inFile) {
        if (inFile == realFile.end() || *inFile != *inFolder) return false;
    }
    return true;
}

// True when path, as written, lies under folder (no links followed).
bool staysInsideLexically(const fs::path& path, const fs::path& folder) {
    const fs::path normalPath = path.lexically_normal(), normalFolder = folder.lexically_normal();
    auto inPath = normalPath.begin();
    for (auto inFolder = normalFolder.begin(); inFolder != normalFolder.end(); ++inFolder, ++inPath) {
        if (inFolder->empty()) continue;  // a trailing separator
        if (inPath == normalPath.end() || *inPath != *inFolder) return false;
    }
    return true;
}

// The set's folder with its separator, to stand before a name relative to the set: "" for 1x, "@2x/", ...
std::string setPrefix(int scale) { return scale == 1 ? std::string() : pictureSetFolder(scale) + "/"; }
}  // namespace

std::filesystem::path storedFile(const std::filesystem::path& named) {
    if (isRegularFile(named)) return named;
    if (named.extension() != kPictureName) return {};
    fs::path twin = named;
    twin.replace_extension(kWebpPicture);
    return isRegularFile(twin) ? twin : fs::path();
}

std::string pictureSetFolder(int scale) { return scale == 1 ? std::string() : "@" + std::to_string(scale) + "x"; }

int pictureScaleFor(float pixelsPerDesignUnit) {
    // A hair over a whole scale (rounding in the mapping) still fits that scale.
    constexpr float kSlack = 1e-3f;
    for (int scale = 1; scale < kMaxPictureScale; ++scale) {
        if (pixelsPerDesignUnit <= static_cast<float>(scale) + kSlack) return scale;
    }
    return kMaxPictureScale;
}

const char* contentPathFault(const std::string& name) {
    const fs::path path(name);
    if (path.is_absolute()) return "is an absolute path; content paths are relative to the content tree";
    const fs::path normal = path.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") return "climbs out of the content tree";
    return nullptr;
}

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setRoot(const std::string& directory) {
    // Absolute, so that a resolved path handed back in (to readText, or as the
    // folder of an atlas) still names the same file.
    std::error_code error;
    const fs::path absolute = directory.empty() ? fs::path() : fs::absolute(directory, error);
    root_ = error ? directory : absolute.lexically_normal().string();
    if (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    loggedMisses_.clear();
    found_.clear();
    foundPictures_.clear();
    aliases_.reset();
}

void FileUtils::addSearchPath(const std::string& path) {
    for (const std::string& existing : searchPaths_) {
        if (existing == path) return;
    }
    searchPaths_.push_back(path);
    found_.clear();
    foundPictures_.clear();
}

void FileUtils::reset() {
    root_.clear();
    pictureScale_ = 1;
    pictureVariant_.clear();
    searchPaths_.clear();
    loggedMisses_.clear();
    found_.clear();
    foundPictures_.clear();
    aliases_.reset();
}

std::string FileUtils::directoryOf(const std::string& searchPath) const {
    if (root_.empty() || fs::path(searchPath).is_absolute()) return searchPath;
    return (fs::path(root_) / searchPath).string();
}

std::string FileUtils::boundOf(const std::string& folder) const {
    // A search folder under the root is held to the root, so a search folder
    // that is itself a link out of the tree leads nowhere; one given as an
    // absolute path outside the root is its own bound.
    if (root_.empty()) return folder;
    return staysInsideLexically(fs::path(folder), fs::path(root_)) ? root_ : folder;
}

std::vector<std::string> FileUtils::searchRoots() const {
    std::vector<std::string> roots{root_.empty() ? std::string(".") : root_};
    for (const std::string& searchPath : searchPaths_) roots.push_back(directoryOf(searchPath));
    return roots;
}

std::string FileUtils::lookup(const std::string& name, std::string* refusal) const {
    auto refuse = [refusal](const char* why) {
        if (refusal) *refusal = why;
        return std::string();
    };
    if (name.empty()) return {};
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) {
        if (!isRegularFile(asGiven)) return {};
        // With nothing configured the caller works with plain paths.
        if (root_.empty() && searchPaths_.empty()) return name;
        for (const std::string& folder : searchRoots()) {
            if (staysInside(asGiven, boundOf(folder))) return name;
        }
        return refuse("lies outside the content tree");
    }
    if (const char* fault = contentPathFault(name)) return refuse(fault);
    const fs::path normal = asGiven.lexically_normal();
    const std::vector<std::string> roots = searchRoots();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const std::string& folder = roots[i];
        fs::path candidate = storedFile(fs::path(folder) / normal);
        if (candidate.empty()) candidate = listedOriginal(i, normal.string());
        if (!candidate.empty()) candidate = storedFile(candidate);
        if (candidate.empty()) continue;
        if (!staysInside(candidate, boundOf(folder))) return refuse("is a link that leads out of the content tree");
        return root_.empty() && folder == "." ? candidate.lexically_normal().string() : candidate.string();
    }
    return {};
}

std::filesystem::path FileUtils::listedOriginal(std::size_t searchRootIndex, const std::string& name) const {
    // Only the root's own sets list copies; a search folder given as an absolute path has none.
    if (root_.empty()) return {};
    std::string underRoot = name;
    if (searchRootIndex > 0) {
        const std::string& searchPath = searchPaths_[searchRootIndex - 1];
        if (fs::path(searchPath).is_absolute()) return {};
        underRoot = (fs::path(searchPath) / name).lexically_normal().string();
    }
    const PictureAliases& listed = aliases();
    const auto entry = listed.find(underRoot);
    return entry == listed.end() ? fs::path() : fs::path(root_) / entry->second;
}

const PictureAliases& FileUtils::aliases() const {
    if (aliases_) return *aliases_;
    aliases_.emplace();
    for (int scale = 1; scale <= kMaxPictureScale; ++scale) {
        const std::string set = setPrefix(scale);
        const fs::path list = fs::path(root_) / (set + kPictureAliasesFile);
        // A set without copies ships no list; a list that is a link out of the tree is not read.
        if (!isRegularFile(list) || !staysInside(list, root_)) continue;
        std::vector<std::string> faults;
        for (const auto& [name, original] : parsePictureAliases(readWholeFile(list).value_or(""), &faults)) {
            aliases_->emplace(set + name, set + original);
        }
        for (const std::string& fault : faults) logWarning("picture list " + list.string() + ": " + fault);
    }
    return *aliases_;
}

void FileUtils::setPictureScale(int scale) {
    const int bounded = std::clamp(scale, 1, kMaxPictureScale);
    if (bounded == pictureScale_) return;
    pictureScale_ = bounded;
    found_.clear();
    foundPictures_.clear();
}

PictureFile FileUtils::resolvePicture(const std::string& name) {
    if (const auto hit = foundPictures_.find(name); hit != foundPictures_.end()) return hit->second;
    PictureFile file = lookupPicture(name);
    if (!file.path.empty()) foundPictures_.emplace(name, file);
    return file;
}

void FileUtils::setPictureVariant(const std::string& variant) {
    if (variant == pictureVariant_) return;
    if (const char* fault = variant.empty() ? nullptr : contentPathFault(variant)) {
        logWarning("picture variant \"" + variant + "\" refused: it " + fault);
        return;
    }
    pictureVariant_ = variant;
    foundPictures_.clear();
}

std::optional<PictureFile> FileUtils::lookupDenser(const std::string& name, const std::string& prefix) {
    for (int scale = pictureScale_; scale > 1; --scale) {
        const std::string set = setPrefix(scale) + prefix;
        std::vector<std::string> names{set + name};
        for (const std::string& searchPath : searchPaths_) {
            if (!fs::path(searchPath).is_absolute()) names.push_back(set + searchPath + "/" + name);
        }
        for (const std::string& denser : names) {
            if (std::string path = find(denser); !path.empty()) return PictureFile{path, scale};
        }
    }
    return std::nullopt;
}

PictureFile FileUtils::lookupPicture(const std::string& name) {
    // Only relative names have a place in a denser set or a variant; the 1x tree answers the rest.
    if (root_.empty() || name.empty() || fs::path(name).is_absolute() || contentPathFault(name)) {
        return {resolve(name), 1};
    }
    // The variant's picture at any scale comes before the plain one at a denser scale: a picture in the
    // wrong language is worse than a softer one.
    if (!pictureVariant_.empty()) {
        const std::string prefix = pictureVariant_ + "/";
        if (auto denser = lookupDenser(name, prefix)) return *denser;
        if (std::string path = find(prefix + name); !path.empty()) return {path, 1};
        for (const std::string& searchPath : searchPaths_) {
            if (fs::path(searchPath).is_absolute()) continue;
            if (std::string path = find(prefix + searchPath + "/" + name); !path.empty()) return {path, 1};
        }
    }
    if (auto denser = lookupDenser(name, "")) return *denser;
    return {resolve(name), 1};
}

std::string FileUtils::find(const std::string& name) const {
    if (const auto hit = found_.find(name); hit != found_.end()) return hit->second;
    std::string path = lookup(name, nullptr);
    if (!path.empty()) found_.emplace(name, path);
    return path;
}

std::string FileUtils::resolve(const std::string& name) {
    if (const auto hit = found_.find(name); hit != found_.end()) return hit->second;
    std::string refusal;
    std::string path = lookup(name, &refusal);
    if (!path.empty()) found_.emplace(name, path);
    if (!refusal.empty()) {
        if (loggedMisses_.insert(name).second) logWarning("refused file \"" + name + "\": it " + refusal);
    } else if (path.empty()) {
        logMissing(name);
    }
    return path;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff length = in.is_open() ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string content(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length < 0 || !in.seekg(0).read(content.data(), length)) return std::nullopt;
    return content;
}

std::optional<std::string> FileUtils::readText(const std::string& name) {
    const std::string path = resolve(name);
    if (path.empty()) return std::nullopt;
    std::optional<std::string> content = readWholeFile(path);
    if (!content) logWarning("cannot read file " + path);
    return content;
}

void FileUtils::logMissing(const std::string& name) {
    if (!loggedMisses_.insert(name).second) return;
    std::string paths = "root \"" + root_ + "\"";
    for (const std::string& searchPath : searchPaths_) paths += ", \"" + searchPath + "\"";
    logWarning("missing file \"" + name + "\" (searched " + paths + ")");
}

}  // namespace tolvane
