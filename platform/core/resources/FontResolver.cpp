/*
 * Turns a font name into the path of a file to open. A name with a font suffix passes through the
 * alias table and then the search paths, with the Chinese font standing in on a miss. Other names
 * are matched against a fixed table, and an unknown one gets DejaVuSans. A shipped font is tried
 * in the content tree first and at its system path second.
 */
#include "FontResolver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "FileUtils.h"
#include "base/Log.h"

namespace tolvane {
namespace {

struct ShippedFont {
    const char* bundled;  // resolved through the search paths
    const char* system;   // the Debian package's copy
};

const ShippedFont kSans{"fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const ShippedFont kSansBold{"fonts/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Covers the Chinese texts, so it stands in for any missing file font.
const ShippedFont kChinese{"fonts/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

struct SystemName {
    const char* name;
    const ShippedFont* font;
};

// Matched by exact spelling, so "arial" is not found here and falls through to DejaVuSans with a
// warning.
const std::array<SystemName, 7> kSystemNames{{
    {"DejaVuSans", &kSans},
    {"Arial", &kSans},
    {"Helvetica", &kSans},
    {"MarkerFelt", &kSansBold},
    {"Marker Felt", &kSansBold},
    {"WenQuanYi", &kChinese},
    {"SimHei", &kChinese},
}};

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of non-ASCII names can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Asks with find, which does not log, because a missing bundled copy is no fault while the system
// copy can serve. The error argument makes a failed check count as "no file" instead of throwing.
std::string locate(const FileUtils& files, const ShippedFont& font) {
    std::string path = files.find(font.bundled);
    if (!path.empty()) return path;
    std::error_code error;
    return std::filesystem::is_regular_file(font.system, error) ? font.system : std::string();
}

// Main thread only, like every font lookup.
std::map<std::string, std::string>& aliases() {
    static std::map<std::string, std::string> table;
    return table;
}

void logOnce(const std::string& message) {
    static std::set<std::string> logged;
    if (logged.insert(message).second) logWarning(message);
}

}  // namespace

bool isFontFileName(const std::string& fontName) {
    const std::string lower = lowerCase(fontName);
    for (const char* suffix : {".ttf", ".ttc", ".otf"}) {
        if (lower.ends_with(suffix)) return true;
    }
    return false;
}

void setFontAlias(const std::string& alias, const std::string& file) {
    if (!isFontFileName(alias) || !isFontFileName(file) || alias == file) {
        log("setFontAlias: \"" + alias + "\" -> \"" + file + "\" must join two different font file names");
        return;
    }
    // Registering the same alias again replaces its file.
    aliases()[alias] = file;
}

void clearFontAliases() { aliases().clear(); }

std::string resolveFontFile(FileUtils& files, const std::string& fontName) {
    if (isFontFileName(fontName)) {
        // Aliases are followed for one step: with a.ttf -> b.ttf and b.ttf -> c.ttf, asking for
        // a.ttf looks up b.ttf, so a loop of aliases cannot hang the lookup.
        const auto alias = aliases().find(fontName);
        std::string path = files.resolve(alias == aliases().end() ? fontName : alias->second);
        return path.empty() ? locate(files, kChinese) : path;
    }
    for (const SystemName& entry : kSystemNames) {
        if (fontName == entry.name) return locate(files, *entry.font);
    }
    logOnce("unknown font name \"" + fontName + "\", using DejaVuSans");
    return locate(files, kSans);
}

}  // namespace tolvane
