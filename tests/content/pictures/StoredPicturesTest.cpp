// How the built tree stores its pictures, against the same pictures drawn again and stored as PNG
// (assetgen --lossless): a lossy file is a soft effect's and keeps at least kMinLossyPsnrDb over the pixels
// it shows; every other file decodes to exactly the pixels drawn.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "AnimationCatalogue.h"
#include "PictureCatalogue.h"
#include "PictureFiles.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace picture_test;
using tolvane::testing::TempDir;

// The look of every catalogued picture, by its path below a set's root as the generator writes it.
std::map<std::string, PictureLook> cataloguedLooks() {
    std::map<std::string, PictureLook> looks;
    for (const PictureSpec& p : pictureCatalogue()) {
        const std::string name(p.name);
        looks[(name.find('/') != std::string::npos ? "animation/" : "res/") + name] = p.look;
    }
    for (const AnimationSpec& spec : animationCatalogue()) {
        for (int n = spec.firstFrame; n <= spec.lastFrame; ++n)
            looks["animation/" + animationFrameFile(spec, n)] = spec.look;
    }
    return looks;
}

TEST(StoredPictures, OnlySoftEffectsAreLossyEachAboveTheFloorAndEveryOtherFileKeepsEveryPixel) {
    const TempDir reference("lossless");
    const std::string command = std::string(ASSETGEN_PATH) + " --lossless --jobs 4 --out " + reference.path() +
                                " --ui-pictures " + TOLVANE_UI_PICTURES + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    const auto looks = cataloguedLooks();
    int lossy = 0, lossless = 0;
    double lowestPsnr = 1000;
    std::string lowestName;
    for (int scale : kPictureSetScales) {
        const std::string folder = tolvane::pictureSetFolder(scale);
        const fs::path referenceRoot =
            folder.empty() ? fs::path(reference.path()) : fs::path(reference.path()) / folder;
        for (const auto& entry : fs::recursive_directory_iterator(referenceRoot)) {
            if (!entry.is_regular_file() || entry.path().extension() != tolvane::kPictureName) continue;
            const fs::path name = fs::relative(entry.path(), referenceRoot);
            if (scale == 1 && name.begin()->string().front() == '@') continue;  // a denser set's picture
            // A copy ships as its original's name only (DistinctFiles checks the lists).
            const fs::path built = tolvane::storedFile(setRoot(scale) / name);
            if (built.empty()) continue;
            const std::string bytes = readFile(built);
            const auto shown = assetgen::decodePicture(bytes);
            const auto drawn = assetgen::decodePicture(readFile(entry.path()));
            ASSERT_TRUE(shown && drawn) << built;
            if (!assetgen::isLossyWebp(bytes)) {
                ++lossless;
                EXPECT_TRUE(shown->argb == drawn->argb) << built << " is stored losslessly but shows other pixels";
                continue;
            }
            ++lossy;
            const auto look = looks.find(name.string());
            EXPECT_TRUE(look != looks.end() && look->second == PictureLook::SoftEffect)
                << built << " is lossy but not a soft effect";
            const double psnr = assetgen::visiblePsnrDb(*drawn, *shown);
            EXPECT_GE(psnr, kMinLossyPsnrDb) << built;
            if (psnr < lowestPsnr) lowestPsnr = psnr, lowestName = built.string();
        }
    }
    EXPECT_GT(lossless, 500);
    EXPECT_GT(lossy, 100) << "the soft effects are stored lossy where that keeps them";
    std::cout << lossy << " lossy files, the lowest at " << lowestPsnr << " dB (" << lowestName << "); " << lossless
              << " lossless files the same pixel for pixel\n";
}

}  // namespace
