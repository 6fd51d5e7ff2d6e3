/*
 * Collects the names of written pictures per set scale, then replaces duplicate files by alias
 * entries. For each set, the pass first deletes copies and records their originals, then merges
 * what still holds from the earlier list, and last overwrites that list. The merge needs the fresh
 * aliases to redirect old entries, and it must read the old list before the new one replaces it.
 * One mutex guards the names during both recording and the final pass.
 */
#include "SamePictures.h"

#include <algorithm>
#include <filesystem>
#include <functional>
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
// A sorted set makes the first path the one that stays, and holds a picture noted twice only once;
// a repeated name would match itself and lose its file.
std::map<int, std::set<std::string>> writtenPictures;  // by set scale, paths below the set's root

// A file that cannot be read counts as empty, which suits a list that does not exist yet.
std::string readBytes(const fs::path& path) { return tolvane::readWholeFile(path.string()).value_or(""); }

// The pictures of `written` equal to one that sorts before them, each with that one; removes their files.
bool takeOutCopies(const fs::path& setRoot, const std::set<std::string>& written, tolvane::PictureAliases* aliases) {
    // Pictures seen so far by size and hash; equal keys are compared byte for byte.
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::string>> originals;
    for (const std::string& name : written) {
        // Read directly, not through readBytes, so that a failed read stops the pass instead of
        // passing for an empty picture.
        const std::optional<std::string> read = tolvane::readWholeFile((setRoot / name).string());
        if (!read) {
            tolvane::log("assetgen: cannot read back " + (setRoot / name).string());
            return false;
        }
        const std::string& bytes = *read;
        std::vector<std::string>& sameKey = originals[{bytes.size(), std::hash<std::string>{}(bytes)}];
        // Only names are kept in memory, so candidates are read again from disk. They are still
        // there, because a name enters sameKey only when its file stays.
        const auto twin = std::find_if(sameKey.begin(), sameKey.end(), [&](const std::string& earlier) {
            return readBytes(setRoot / earlier) == bytes;
        });
        if (twin == sameKey.end()) {
            sameKey.push_back(name);
            continue;
        }
        std::error_code error;
        // remove also gives false when the file is already gone, so that counts as a failure too.
        if (!fs::remove(setRoot / name, error)) {
            tolvane::log("assetgen: cannot remove " + (setRoot / name).string() + ": " + error.message());
            return false;
        }
        aliases->emplace(name, *twin);
    }
    return true;
}

// Entries of the set's earlier list that this run left alone (not drawn again, original still there).
void keepUntouchedEntries(const fs::path& setRoot, const std::set<std::string>& written,
                          tolvane::PictureAliases* aliases) {
    const std::string earlier = readBytes(setRoot / tolvane::kPictureAliasesFile);
    for (auto [name, original] : tolvane::parsePictureAliases(earlier, nullptr)) {
        // A picture drawn again was already judged by takeOutCopies, so its old entry no longer
        // counts.
        if (written.count(name)) continue;
        // If the old list maps x to m, and m was now removed as a copy of a, x must point to a.
        // One lookup is enough, since takeOutCopies only names originals that stay.
        if (const auto moved = aliases->find(original); moved != aliases->end()) original = moved->second;
        std::error_code error;
        // A file standing under the name again is a picture of its own and needs no alias.
        if (fs::is_regular_file(setRoot / original, error) && !fs::exists(setRoot / name, error)) {
            aliases->emplace(name, original);
        }
    }
}
}  // namespace

void noteWrittenPicture(const Output& out, const std::string& relativePath) {
    const std::lock_guard<std::mutex> hold(writtenLock);
    writtenPictures[out.scale].insert(relativePath);
}

bool shipEachPictureOnce(const std::string& root) {
    const std::lock_guard<std::mutex> hold(writtenLock);
    for (int scale : kPictureSetScales) {
        const fs::path setRoot = Output{root, scale}.setRoot();
        // A scale without pictures in this run gets an empty set here, and its list is still
        // rewritten from the entries kept.
        const std::set<std::string>& written = writtenPictures[scale];
        tolvane::PictureAliases aliases;
        if (!takeOutCopies(setRoot, written, &aliases)) return false;
        keepUntouchedEntries(setRoot, written, &aliases);
        const fs::path list = setRoot / tolvane::kPictureAliasesFile;
        if (!writeTextFile(list.string(), tolvane::formatPictureAliases(aliases, scale))) return false;
    }
    return true;
}

}  // namespace assetgen
