#pragma once
// Resource lookup. A name such as "poker_card.plist" or "Sound/gameback.mp3"
// is looked for under the content root, then under each search path in the
// order they were appended ("res", "ui", "Own", "animation"); the first file
// that exists wins. A name that resolves nowhere is logged once, with the
// search paths, and answers an empty string, so content that is still being
// made degrades to a missing picture instead of a crash.
//
// Pictures are named as PNG files ("bao0001.png") and stored as PNG or WebP:
// a picture name ending in kPictureName that has no file of its own is found
// in its WebP twin beside it ("bao0001.webp"), so the code, the layouts and
// the lists keep one name whatever the generator chose to store.
//
// Containment: a file is only ever opened inside the root or a search folder.
// A relative name whose ".." segments climb above the folder it is looked up
// in is refused; an absolute name (a path resolved earlier, or a file a
// program wrote itself) is accepted only inside one of those folders, or
// anywhere when neither a root nor a search path is set (plain-path use by
// tests and tools). Links are followed before the check, so a link in the
// tree that points out of it is refused too, and a search folder under the
// root is checked against the root's real path, so a search folder that is
// itself a link out of the tree is refused like any other. A refusal is logged once per
// name, like a miss. Loaders of content files check their fields with
// contentPathFault first, so the log line names the file and the field.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "PictureAliases.h"

namespace tolvane {

// How a picture's name ends, and how its WebP twin's file name ends.
inline constexpr const char* kPictureName = ".png";
inline constexpr const char* kWebpPicture = ".webp";

// The file that holds what a path names: the file itself, or for a picture name its WebP twin; empty when
// there is neither.
std::filesystem::path storedFile(const std::filesystem::path& named);

// The densest picture set there is: pictures are drawn at scales 1, 2 and 3.
constexpr int kMaxPictureScale = 3;

// Folder of the picture set of scale below the content root: "" for 1x, "@2x", "@3x".
std::string pictureSetFolder(int scale);

// The picture set for a frame of pixelsPerDesignUnit: the smallest scale at least that, from 1 to kMaxPictureScale.
int pictureScaleFor(float pixelsPerDesignUnit);

// A picture file and the scale of the set it was found in.
struct PictureFile {
    std::string path;  // "" when there is none
    int setScale = 1;
};

// The whole file at path as it is (no lookup, no containment check), or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Why name cannot be a path inside content (absolute, or ".." climbing out of its folder), or null if it can.
const char* contentPathFault(const std::string& name);

class FileUtils {
public:
    // The process-wide instance the game and the caches use.
    static FileUtils& shared();

    // Sets the content root (made absolute); relative search paths are taken under it. Clears the logged misses.
    void setRoot(const std::string& directory);
    // The content root ("" means the working directory).
    const std::string& root() const { return root_; }
    // Appends a search path (relative to the root unless absolute); a repeated path is ignored.
    void addSearchPath(const std::string& path);
    // The search paths as given, in lookup order.
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // Forgets the root, the search paths and which misses were logged.
    void reset();

    // The path of the first existing file for name, or "" (logged once per name) when none or refused.
    // A name once found keeps its answer until the root or the search paths change.
    std::string resolve(const std::string& name);
    // Sets the picture set PNG files are looked for in first: ROOT/@<scale>x/<folder>/name, then each lower
    // set down to the 1x tree itself (a set or file missing from the tree falls back to the next lower).
    void setPictureScale(int scale);
    int pictureScale() const { return pictureScale_; }
    // Sets the folder of picture variants looked in first, in every set: ROOT/<set>/<variant>/<folder>/name
    // (a language's pictures that carry text, "en"); a picture the variant lacks is the plain one. "" for none.
    void setPictureVariant(const std::string& variant);
    const std::string& pictureVariant() const { return pictureVariant_; }
    // Like resolve, for a picture: the file in the chosen set or the next lower one that has it.
    PictureFile resolvePicture(const std::string& name);
    // Like resolve but never logs; for optional files.
    std::string find(const std::string& name) const;
    // The whole file named name, or nothing (the miss is logged once, an unreadable file every time).
    std::optional<std::string> readText(const std::string& name);

private:
    std::string directoryOf(const std::string& searchPath) const;
    // The folder a file found in folder must stay inside: the root for folders under it.
    std::string boundOf(const std::string& folder) const;
    // The root (the working directory when unset), then each search folder.
    std::vector<std::string> searchRoots() const;
    // The file for name, or "" with *refusal set when name may not be opened.
    std::string lookup(const std::string& name, std::string* refusal) const;
    // The original's file for name looked up in the search root of that index, or an empty path when not listed.
    std::filesystem::path listedOriginal(std::size_t searchRootIndex, const std::string& name) const;
    // Every set's list, keyed and valued by paths relative to the root; read on first use after setRoot.
    const PictureAliases& aliases() const;
    void logMissing(const std::string& name);
    PictureFile lookupPicture(const std::string& name);
    // The picture for name in the sets from pictureScale_ down to 2, each under prefix (a variant's folder
    // or ""), or nothing.
    std::optional<PictureFile> lookupDenser(const std::string& name, const std::string& prefix);

    std::string root_;
    std::vector<std::string> searchPaths_;
    int pictureScale_ = 1;
    std::string pictureVariant_;
    std::set<std::string> loggedMisses_;
    // Names found so far and their files: pictures are asked for by name again and again (every bar
    // of buttons, every card), and a lookup checks the file system and the tree's bounds each time.
    // A new root or search path forgets them.
    mutable std::unordered_map<std::string, std::string> found_;
    std::unordered_map<std::string, PictureFile> foundPictures_;  // the same for resolvePicture
    mutable std::optional<PictureAliases> aliases_;               // unset until first needed
};

}  // namespace tolvane
