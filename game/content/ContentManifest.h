#pragma once
// Every file name the game can ask the content tree for, gathered from the
// catalogues (layouts, sounds, pictures, animation frames) plus the fonts, the
// string table and every deck's card atlas. The content tests check that each one is
// found through the search folders, so a name added to a catalogue without
// its file (or a generator that stops making one) fails the build's tests.
//
// Pictures that only layouts name are not listed here: they are read from the
// layout files themselves (and assets/ui-pictures.txt), not from code.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Language.h"

namespace tolvane::game {

// Search folders below the content root, in the order the game adds them.
inline constexpr std::array<std::string_view, 4> kContentSearchFolders = {"res", "ui", "Own", "animation"};

// The UI string tables, one per language with the same names, and the names the game looks up in them.
inline constexpr std::string_view kStringTableFile = "strings.xml";
inline constexpr std::string_view kEnglishStringTableFile = "strings-en.xml";
// The string table of language.
constexpr std::string_view stringTableFile(Language language) {
    return language == Language::English ? kEnglishStringTableFile : kStringTableFile;
}
inline constexpr std::array<std::string_view, 11> kStringTableNames = {
    "main_multiple", "main_score", "no_name", "name_1", "name_2", "name_3",
    "name_4",        "name_5",     "name_6",  "name_7", "name_8"};

// The folder, in every picture set, of the English pictures that carry text (en/ui/btn_start.png,
// @2x/en/ui/btn_start.png): the lookup takes them before the shared pictures while the game speaks English.
inline constexpr std::string_view kEnglishPictureFolder = "en";

// The font files the content ships, one copy each: the ones the platform
// maps system names to ("MarkerFelt" opens DejaVuSans-Bold).
inline constexpr std::array<std::string_view, 3> kFontFiles = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf",
                                                               "fonts/wqy-microhei.ttc"};

// Font file names the code and the layouts use for a face shipped under
// another name; the game registers them with the platform's font lookup at
// launch instead of shipping copies.
struct FontAlias {
    std::string_view alias;
    std::string_view file;  // one of kFontFiles
};
inline constexpr std::array<FontAlias, 2> kFontAliases = {{
    {"fonts/DFPYuanW9-GB.TTF", "fonts/wqy-microhei.ttc"},
    {"fonts/MarkerFelt.ttf", "fonts/DejaVuSans-Bold.ttf"},
}};

enum class ContentKind { Layout, Sound, Picture, AnimationFrame, CardAtlas, Particles, Font, Strings };

struct ContentEntry {
    std::string name;  // relative to one of the search folders
    ContentKind kind = ContentKind::Picture;
};

// All names, each once, grouped by kind in the order of the enum.
const std::vector<ContentEntry>& contentManifest();

// A short word for `kind` ("layout", "sound", ...), for messages.
std::string_view contentKindName(ContentKind kind);

}  // namespace tolvane::game
