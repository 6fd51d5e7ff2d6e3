#include "SamePictures.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "Jobs.h"
#include "PictureSets.h"
#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/PictureAliases.h"

using namespace tolvane::game;

namespace assetgen {

namespace {
namespace fs = std::filesystem;

std::mutex writtenLock;
struct Written {
    std::string identity;
    bool hardEdged = false;
};
// By set scale: the files written below the set's root, with their pictures' identities.
std::map<int, std::map<std::string, Written>> writtenPictures;

// A file that cannot be read counts as empty, which suits a list that does not exist yet.
std::string readBytes(const fs::path& path) { return tolvane::readWholeFile(path.string()).value_or(""); }

// The name the game asks for a picture stored in file (relative to its set's root): its ".png" name.
std::string pictureName(const std::string& file) {
    return fs::path(file).replace_extension(tolvane::kPictureName).string();
}

// True when the set holds a file for the picture named name, in either form.
bool holdsPicture(const fs::path& setRoot, const std::string& name) {
    std::error_code error;
    return fs::is_regular_file(setRoot / name, error) ||
           fs::is_regular_file(setRoot / fs::path(name).replace_extension(tolvane::kWebpPicture), error);
}

// The pictures of `written` of the identity of one that sorts before them, each with that one; removes
// their files.
bool takeOutCopies(const fs::path& setRoot, const std::map<std::string, Written>& written,
                   tolvane::PictureAliases* aliases) {
    // The file kept for each identity: the first hard-edged one (never stored lossy), else the first. The
    // looks are the same in every set, and so are the lists.
    std::map<std::string, std::string> originals;
    for (const auto& [name, picture] : written) {
        const auto [kept, first] = originals.emplace(picture.identity, name);
        if (!first && !written.at(kept->second).hardEdged && picture.hardEdged) kept->second = name;
    }
    for (const auto& [name, picture] : written) {
        const std::string& original = originals.at(picture.identity);
        if (original == name) continue;
        std::error_code error;
        if (!fs::remove(setRoot / name, error)) {
            tolvane::log("assetgen: cannot remove " + (setRoot / name).string() + ": " + error.message());
            return false;
        }
        aliases->emplace(pictureName(name), pictureName(original));
    }
    return true;
}

// Entries of the set's earlier list that this run left alone (not drawn again, original still there).
void keepUntouchedEntries(const fs::path& setRoot, const std::map<std::string, Written>& written,
                          tolvane::PictureAliases* aliases) {
    std::set<std::string> writtenNames;
    for (const auto& [file, picture] : written) writtenNames.insert(pictureName(file));
    const std::string earlier = readBytes(setRoot / tolvane::kPictureAliasesFile);
    for (auto [name, original] : tolvane::parsePictureAliases(earlier, nullptr)) {
        if (writtenNames.count(name)) continue;
        if (const auto moved = aliases->find(original); moved != aliases->end()) original = moved->second;
        if (holdsPicture(setRoot, original) && !holdsPicture(setRoot, name)) aliases->emplace(name, original);
    }
}
}  // namespace

void noteWrittenPicture(const Output& out, const std::string& relativePath, const std::string& identity,
                        tolvane::game::PictureLook look) {
    const std::lock_guard<std::mutex> hold(writtenLock);
    writtenPictures[out.scale][relativePath] = Written{identity, look == tolvane::game::PictureLook::HardEdged};
}

bool shipEachPictureOnce(const std::string& root) {
    const std::lock_guard<std::mutex> hold(writtenLock);
    for (int scale : kPictureSetScales) {
        const fs::path setRoot = Output{root, scale}.setRoot();
        const std::map<std::string, Written>& written = writtenPictures[scale];
        tolvane::PictureAliases aliases;
        if (!takeOutCopies(setRoot, written, &aliases)) return false;
        keepUntouchedEntries(setRoot, written, &aliases);
        const fs::path list = setRoot / tolvane::kPictureAliasesFile;
        if (!writeTextFile(list.string(), tolvane::formatPictureAliases(aliases, scale))) return false;
    }
    return true;
}

}  // namespace assetgen
