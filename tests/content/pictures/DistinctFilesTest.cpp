// The built content tree ships each file once: no two of the files the install
// takes are byte for byte the same, and each set's list of pictures shipped
// once names pictures the set does not hold and originals it does.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PictureFiles.h"
#include "resources/FileUtils.h"
#include "resources/PictureAliases.h"

namespace {

namespace fs = std::filesystem;
using namespace picture_test;

// Every file the install takes: the search folders, the denser sets and the 1x set's list at the root.
std::vector<fs::path> installedFiles() {
    std::vector<fs::path> files{fs::path(kAssets) / tolvane::kPictureAliasesFile};
    std::vector<std::string> folders(kContentSearchFolders.begin(), kContentSearchFolders.end());
    for (int scale : kPictureSetScales) {
        if (scale > 1) folders.push_back(tolvane::pictureSetFolder(scale));
    }
    for (const std::string& folder : folders) {
        const fs::path root = fs::path(kAssets) / folder;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    return files;
}

TEST(DistinctFiles, NoTwoFilesOfTheContentTreeAreTheSame) {
    const std::vector<fs::path> files = installedFiles();
    ASSERT_GT(files.size(), 1000u);
    std::map<std::pair<std::size_t, std::size_t>, std::vector<fs::path>> seen;  // by size and hash
    std::string copies;
    for (const fs::path& file : files) {
        const std::string bytes = readFile(file);
        std::vector<fs::path>& sameKey = seen[{bytes.size(), std::hash<std::string>{}(bytes)}];
        for (const fs::path& earlier : sameKey) {
            if (readFile(earlier) == bytes) copies += "\n  " + file.string() + " = " + earlier.string();
        }
        sameKey.push_back(file);
    }
    EXPECT_TRUE(copies.empty()) << "files shipped twice:" << copies;
}

// The texture cache keys textures by the file it opened, so a name and its original share one texture, which moves
// to the next set by one of the two names: the sets must agree on which names are copies.
TEST(DistinctFiles, EachSetListsCopiesItDoesNotHoldOfOriginalsItDoesAndAllSetsListTheSame) {
    std::map<int, tolvane::PictureAliases> lists;
    for (int scale : kPictureSetScales) {
        const fs::path list = setRoot(scale) / tolvane::kPictureAliasesFile;
        std::vector<std::string> faults;
        lists[scale] = tolvane::parsePictureAliases(readFile(list), &faults);
        EXPECT_TRUE(faults.empty()) << list << ": " << (faults.empty() ? "" : faults.front());
        for (const auto& [name, original] : lists[scale]) {
            EXPECT_TRUE(tolvane::storedFile(setRoot(scale) / name).empty())
                << name << " is listed in " << list << " but shipped";
            EXPECT_FALSE(tolvane::storedFile(setRoot(scale) / original).empty())
                << list << ": " << original << " is missing";
        }
        EXPECT_EQ(lists[scale], lists[1]) << list << " lists other copies than the 1x set";
    }
    EXPECT_FALSE(lists[1].empty());
}

}  // namespace
