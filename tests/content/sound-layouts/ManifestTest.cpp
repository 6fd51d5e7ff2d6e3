/*
 * Checks the lists of content names compiled into the game against the built asset tree, and the
 * text list of UI pictures against the picture catalogue. Lookups go through the shared resolver
 * of contentFiles(), which sets itself up on first use, so the tests need no fixed order. Two of
 * the tests collect their failures as strings and assert once at the end, so one run reports them
 * all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentManifest.h"
#include "ContentTree.h"
#include "PictureCatalogue.h"

using namespace tolvane::game;

namespace {

// Joins names for a failure message, so the message says what is missing.
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += "\n  " + name;
    return text;
}

TEST(ContentManifest, EveryNameTheCodeAsksForIsInTheTree) {
    std::vector<std::string> missing;
    for (const ContentEntry& entry : contentManifest()) {
        if (contentFiles().find(entry.name).empty()) {
            missing.push_back(std::string(contentKindName(entry.kind)) + " " + entry.name);
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing from " << TOLVANE_ASSETS_DIR << ":" << listed(missing);
}

TEST(ContentManifest, EachFontShipsOnceAndItsAliasesOpenIt) {
    for (const FontAlias& font : kFontAliases) {
        const std::string alias(font.alias);
        // A hit here would mean a second copy of the font stored under its alias; the next check
        // goes through the aliases that contentFiles() registered.
        EXPECT_TRUE(contentFiles().find(alias).empty()) << alias << " is shipped as a copy";
        EXPECT_EQ(tolvane::resolveFontFile(contentFiles(), alias), contentFiles().find(std::string(font.file)))
            << alias;
    }
    EXPECT_TRUE(isShippedFont("MarkerFelt"));
}

TEST(ContentManifest, ListsEachNameOnce) {
    std::set<std::string> seen;
    for (const ContentEntry& entry : contentManifest()) {
        // The name alone is the key, so one name listed under two kinds fails too.
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
    }
}

// One line of assets/ui-pictures.txt.
struct UiPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::string kind;
};

// Appends a fault for each malformed line and returns only the others. A file that does not open
// gives an empty list and no fault, so the caller checks the size.
std::vector<UiPicture> readUiPictures(std::vector<std::string>& faults) {
    std::ifstream in(std::string(TOLVANE_ASSET_SOURCES_DIR) + "/ui-pictures.txt");
    std::vector<UiPicture> pictures;
    std::string line;
    // Blank and # lines are counted as well, so the number in a fault matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        UiPicture picture;
        // Reading stops at the first bad field: "ok 40 x tile" fails at the height, while "ok 40 0
        // tile" reads whole and is refused by the range check.
        if (!(fields >> picture.name >> picture.width >> picture.height >> picture.kind) || picture.width <= 0 ||
            picture.height <= 0) {
            faults.push_back("line " + std::to_string(number) + ": " + line);
            continue;
        }
        pictures.push_back(picture);
    }
    return pictures;
}

TEST(UiPictureList, EveryLineIsWellFormedWithAKnownKindAndAFreshName) {
    const std::set<std::string> kinds = {"button", "panel",    "tile",        "shade", "band",  "ring",   "background",
                                         "bar",    "bar-fill", "slider-ball", "icon",  "badge", "digits", "label"};
    std::vector<std::string> faults;
    std::set<std::string> names;
    const auto pictures = readUiPictures(faults);
    EXPECT_GT(pictures.size(), 0u);
    for (const UiPicture& picture : pictures) {
        if (!kinds.count(picture.kind)) faults.push_back(picture.name + ": unknown kind " + picture.kind);
        if (!names.insert(picture.name).second) faults.push_back(picture.name + ": listed twice");
        // A picture the code names is drawn from the picture catalogue; listing it
        // here as well would draw it twice, with two different looks.
        if (findPicture(picture.name)) faults.push_back(picture.name + ": already in PictureCatalogue");
    }
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

}  // namespace
