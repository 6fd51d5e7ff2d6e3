// The pictures in the built content tree: each catalogued name resolves through
// the search folders and exists in every picture set at its design size times
// the density the catalogue gives (declared in the file when it is not the
// set's scale), so does every other picture the 1x tree holds, the sets hold
// nothing but those pictures, every deck's card atlas cuts its frames
// (all 54 for the classic deck) apart from each set's texture, and the pictures whose layout
// the table relies on (counter columns, the blank avatar) are drawn where it
// looks.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AnimationCatalogue.h"
#include "CardDecks.h"
#include "PictureCatalogue.h"
#include "PictureFiles.h"
#include "resources/PictureAliases.h"
#include "resources/PictureHeader.h"

using namespace tolvane::game;

namespace {

using namespace picture_test;

// Checks `name` in every set: what the game opens drawing with it (the set's own file, or one of a set below
// that draws it alike) has design size x density pixels (a whole number), and its density (declared, or its
// set's scale) is `densityAt(scale)`.
template <typename DensityAt>
void expectPictureInEverySet(const std::string& name, int width, int height, DensityAt densityAt) {
    ASSERT_FALSE(resolve(name).empty()) << name << " is not in any search folder of " << kAssets;
    for (int scale : kPictureSetScales) {
        const tolvane::PictureFile file = openedWith(name, scale);
        const auto header = readHeader(file.path);
        ASSERT_TRUE(header) << name << " at " << scale << "x: " << file.path << " is missing or no picture";
        const double expected = densityAt(scale);
        const double declared = densityOf(*header, file.setScale);
        EXPECT_DOUBLE_EQ(declared, expected) << file.path << " has the wrong density for the " << scale << "x set";
        const double w = width * declared, h = height * declared;
        EXPECT_TRUE(w == std::floor(w) && h == std::floor(h))
            << name << " at density " << declared << " is not a whole number of pixels";
        EXPECT_EQ(header->width, static_cast<int>(w)) << file.path;
        EXPECT_EQ(header->height, static_cast<int>(h)) << file.path;
    }
}

TEST(BuiltPictures, EveryCataloguedPictureIsInEverySetAtItsDensity) {
    for (const PictureSpec& p : pictureCatalogue()) {
        expectPictureInEverySet(std::string(p.name), p.width, p.height,
                                [&](int scale) { return pictureDensity(p, scale); });
    }
}

TEST(BuiltPictures, EveryAnimationFrameIsInEverySetAtItsDensity) {
    for (const AnimationSpec& spec : animationCatalogue()) {
        for (int n = spec.firstFrame; n <= spec.lastFrame; ++n) {
            expectPictureInEverySet(animationFrameFile(spec, n), spec.frameWidth, spec.frameHeight,
                                    [&](int scale) { return frameDensity(spec, scale); });
        }
    }
}

// The effects the game magnifies, as their rows state them: hard edges carry
// every pixel they cover, soft ones at most half of that.
TEST(BuiltPictures, MagnifiedEffectsCarryTheirDensity) {
    struct Case {
        const char* animation;
        double density[3];  // at 1x, 2x, 3x
    };
    const Case cases[] = {
        {"HJbo", {1, 1.5, 2}}, {"HJoo", {1, 1.5, 2}},   {"HJyan", {1, 1.5, 2}}, {"HJguang", {1, 1.5, 2}},
        {"dzdh1", {2, 4, 6}},  {"yingdian", {2, 4, 6}}, {"ZDbao", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const AnimationSpec* spec = findAnimation(c.animation);
        ASSERT_NE(spec, nullptr) << c.animation;
        for (std::size_t i = 0; i < kPictureSetScales.size(); ++i) {
            EXPECT_DOUBLE_EQ(frameDensity(*spec, kPictureSetScales[i]), c.density[i]) << c.animation;
            EXPECT_LE(frameDensity(*spec, kPictureSetScales[i]), spec->magnification * kPictureSetScales[i]);
        }
    }
    const PictureSpec* smoke = findPicture("feiji/yan.png");
    ASSERT_NE(smoke, nullptr);
    EXPECT_DOUBLE_EQ(pictureDensity(*smoke, 3), 2.5);
    // The full-screen backgrounds are smooth: the 3x set keeps their 2x pixels.
    for (const char* background : {"beijing.png", "background.png"}) {
        const PictureSpec* felt = findPicture(background);
        ASSERT_NE(felt, nullptr) << background;
        EXPECT_DOUBLE_EQ(pictureDensity(*felt, 2), 2) << background;
        EXPECT_DOUBLE_EQ(pictureDensity(*felt, 3), 2) << background;
    }
}

// The density each set draws a picture at: what its catalogue row says (magnified effects, smooth
// backgrounds), else the set's scale.
std::map<std::string, std::function<double(int)>> cataloguedDensities() {
    std::map<std::string, std::function<double(int)>> densities;
    for (const PictureSpec& p : pictureCatalogue()) {
        densities[std::string(p.name)] = [&p](int scale) { return pictureDensity(p, scale); };
    }
    for (const AnimationSpec& spec : animationCatalogue()) {
        for (int n = spec.firstFrame; n <= spec.lastFrame; ++n) {
            densities[animationFrameFile(spec, n)] = [&spec](int scale) { return frameDensity(spec, scale); };
        }
    }
    return densities;
}

// Every picture the 1x tree ships or lists as a copy, catalogued or not, by the name the game asks for.
std::vector<std::string> baseSetPictureNames() {
    std::set<std::string> names;
    for (std::string_view folder : kContentSearchFolders) {
        const std::filesystem::path root = std::filesystem::path(kAssets) / folder;
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && readHeader(entry.path())) {
                names.insert(
                    std::filesystem::relative(entry.path(), root).replace_extension(tolvane::kPictureName).string());
            }
        }
    }
    const std::string list = readFile(setRoot(1) / tolvane::kPictureAliasesFile);
    for (const auto& [name, original] : tolvane::parsePictureAliases(list, nullptr)) {
        const std::size_t slash = name.find('/');
        names.insert(slash == std::string::npos ? name : name.substr(slash + 1));
    }
    return {names.begin(), names.end()};
}

// Walks the tree rather than the catalogues, so a picture nothing catalogues, or a stale file the
// generator no longer draws, is held to its set's size too: at scale s a picture is its 1x design size
// times s texels, unless its row declares another density (then the file declares it as well).
TEST(BuiltPictures, EveryPictureOfTheBaseTreeIsInEachSetAtThatSetsSize) {
    const auto catalogued = cataloguedDensities();
    const std::vector<std::string> names = baseSetPictureNames();
    ASSERT_GT(names.size(), 500u);
    for (const std::string& name : names) {
        const auto row = catalogued.find(name);
        const auto densityAt = [&](int scale) { return row == catalogued.end() ? scale : row->second(scale); };
        const auto base = readHeader(openedWith(name, 1).path);
        ASSERT_TRUE(base) << name << " cannot be read in the 1x set";
        const double designW = base->width / densityOf(*base, 1), designH = base->height / densityOf(*base, 1);
        for (int scale : kPictureSetScales) {
            const tolvane::PictureFile file = openedWith(name, scale);
            const auto header = readHeader(file.path);
            ASSERT_TRUE(header) << name << " is missing from the " << scale << "x set and those below";
            EXPECT_DOUBLE_EQ(densityOf(*header, file.setScale), densityAt(scale))
                << file.path << " has the wrong density for the " << scale << "x set";
            EXPECT_EQ(header->width, std::lround(designW * densityAt(scale)))
                << file.path << " (1x: " << base->width << ")";
            EXPECT_EQ(header->height, std::lround(designH * densityAt(scale)))
                << file.path << " (1x: " << base->height << ")";
        }
    }
}

TEST(BuiltPictures, ScaledSetsHoldOnlyPicturesOfTheBaseSet) {
    int count = 0;
    for (int scale : kPictureSetScales) {
        if (scale == 1) continue;
        const std::filesystem::path root = setRoot(scale);
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            const std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
            if (relative == tolvane::kPictureAliasesFile) continue;  // the set's list of pictures shipped once
            EXPECT_TRUE(readHeader(entry.path())) << entry.path() << " is not a picture";
            EXPECT_FALSE(
                resolve(std::filesystem::path(relative).replace_extension(tolvane::kPictureName).string()).empty())
                << entry.path() << " has no 1x picture";
            ++count;
        }
    }
    EXPECT_GT(count, 1000);
}

// The decoder's pixel bound leaves room to grow but no more than that: it stays at least twice the
// largest picture of the 3x set, so a larger atlas raises the bound in the same change.
TEST(BuiltPictures, ThePixelBoundIsAtLeastTwiceTheLargestPictureOfTheDensestSet) {
    std::int64_t largest = 0;
    std::filesystem::path largestPath;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(setRoot(3))) {
        if (entry.path().filename() == tolvane::kPictureAliasesFile || entry.is_directory()) continue;
        const auto header = readHeader(entry.path());
        ASSERT_TRUE(header) << entry.path();
        if (std::int64_t{header->width} * header->height > largest) {
            largest = std::int64_t{header->width} * header->height;
            largestPath = entry.path();
        }
    }
    ASSERT_GT(largest, 0);
    EXPECT_GE(tolvane::kMaxPicturePixels, 2 * largest) << largestPath << " has " << largest << " pixels";
}

TEST(BuiltPictures, EveryLayoutPictureExistsAtItsListedSizeUnderItsOwnName) {
    std::ifstream list(TOLVANE_UI_PICTURES);
    ASSERT_TRUE(list) << TOLVANE_UI_PICTURES;
    int count = 0;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string name;
        int width = 0, height = 0;
        if (!(fields >> name) || name[0] == '#') continue;
        fields >> width >> height;
        // A catalogued picture of the same name in res/ would shadow the layout's.
        EXPECT_EQ(findPicture(name), nullptr) << name << " is also a catalogued picture";
        expectPictureInEverySet(name, width, height, [](int scale) { return double(scale); });
        ++count;
    }
    EXPECT_GT(count, 0);
}

struct Rect {
    int x, y, w, h;
};

// The frames of an atlas file, in file order, and the texture it names.
struct AtlasFile {
    std::vector<std::pair<std::string, Rect>> frames;
    std::string texture;
};

AtlasFile readAtlas(const std::string& name) {
    AtlasFile atlas;
    pugi::xml_document doc;
    const std::filesystem::path plist = resolve(name);
    if (!doc.load_file(plist.c_str())) {
        ADD_FAILURE() << plist << " cannot be read";
        return atlas;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames, metadata;
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == "frames") frames = key.next_sibling("dict");
        if (std::string(key.text().get()) == "metadata") metadata = key.next_sibling("dict");
    }
    if (!frames || !metadata) {
        ADD_FAILURE() << plist << " lacks its frames or metadata";
        return atlas;
    }
    atlas.texture = metadata.child("string").text().get();
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling("dict");
        int v[4] = {-1, -1, -1, -1};
        const char* fields[4] = {"x", "y", "width", "height"};
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            for (int i = 0; i < 4; ++i) {
                if (std::string(k.text().get()) == fields[i]) v[i] = k.next_sibling().text().as_int(-1);
            }
        }
        atlas.frames.push_back({key.text().get(), {v[0], v[1], v[2], v[3]}});
    }
    return atlas;
}

// Frame rectangles are design units; each set's texture is the 1x layout at the set's scale, so
// every rectangle times the scale cuts one whole card. The classic atlas holds all 54 frames, every
// other deck's the frames it draws otherwise (in code order), so with the classic ones beneath each
// deck shows every card at every scale.
TEST(BuiltPictures, EveryDecksAtlasHoldsItsOwnFramesApartInsideEachSetsTexture) {
    for (const CardDeckSpec& deck : cardDecks()) {
        SCOPED_TRACE(std::string(deck.atlasFile));
        const AtlasFile atlas = readAtlas(std::string(deck.atlasFile));
        EXPECT_EQ(atlas.texture, deck.atlasTexture);
        std::vector<std::string> expected;
        for (int code = 0; code < kCardCodeCount; ++code) {
            if (drawsOwnFrame(deck, code)) expected.push_back(cardFrameName(code));
        }
        std::vector<std::string> names;
        for (const auto& frame : atlas.frames) names.push_back(frame.first);
        EXPECT_EQ(names, expected);
        int baseW = 0, baseH = 0;
        for (int scale : kPictureSetScales) {
            const tolvane::PictureFile opened = openedWith(atlas.texture, scale);
            const std::filesystem::path file = opened.path;
            ASSERT_EQ(opened.setScale, scale) << "every set draws its own atlas";
            Surface image = loadPicture(file);
            ASSERT_TRUE(image) << file;
            EXPECT_EQ(readHeader(file)->density, 0) << file << " is at its set's scale";
            const int imageW = cairo_image_surface_get_width(image.get());
            const int imageH = cairo_image_surface_get_height(image.get());
            if (scale == 1) baseW = imageW, baseH = imageH;
            EXPECT_EQ(imageW, baseW * scale);
            EXPECT_EQ(imageH, baseH * scale);
            for (std::size_t i = 0; i < atlas.frames.size(); ++i) {
                const auto& [name, r] = atlas.frames[i];
                EXPECT_EQ(r.w, kCardWidth);
                EXPECT_EQ(r.h, kCardHeight);
                const Rect px{r.x * scale, r.y * scale, r.w * scale, r.h * scale};
                ASSERT_TRUE(px.x >= 0 && px.y >= 0 && px.x + px.w <= imageW && px.y + px.h <= imageH)
                    << name << " lies outside " << file;
                // The card face is opaque in its centre and its cell ends inside the frame.
                EXPECT_EQ(alphaAt(image.get(), px.x + px.w / 2, px.y + px.h / 2), 255) << name;
                if (px.x + px.w < imageW) {
                    EXPECT_EQ(alphaAt(image.get(), px.x + px.w, px.y + px.h / 2), 0) << name << " bleeds";
                }
                for (std::size_t other = 0; other < i && scale == 1; ++other) {
                    const Rect& o = atlas.frames[other].second;
                    const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                    EXPECT_TRUE(apart) << name << " overlaps " << atlas.frames[other].first;
                }
            }
        }
    }
}

TEST(BuiltPictures, CounterStripHasLightCellsAtTheCountPositions) {
    Surface strip = loadPicture(resolve("jipq2.png"));
    ASSERT_TRUE(strip);
    const int h = cairo_image_surface_get_height(strip.get());
    // Counts sit h/2 - 18 above the bottom edge; the picture's rows run downwards.
    const int countRow = h - (h / 2 - 18);
    for (int i = 0; i < 15; ++i) {
        const int x = i <= 12 ? 89 + 21 * i : (i == 13 ? 370 : 403);
        EXPECT_GT(brightnessAt(strip.get(), x, countRow), 200) << "column " << i;
    }
    for (int i = 0; i < 12; ++i) {
        const int between = 89 + 21 * i + 10;  // the dark gap between two rank cells
        EXPECT_LT(brightnessAt(strip.get(), between, countRow), 120) << "gap after column " << i;
    }
}

TEST(BuiltPictures, BlankAvatarIsFullyTransparent) {
    Surface blank = loadPicture(resolve("touming.png"));
    ASSERT_TRUE(blank);
    for (int y = 0; y < 458; y += 7) {
        for (int x = 0; x < 349; x += 7) ASSERT_EQ(alphaAt(blank.get(), x, y), 0) << x << "," << y;
    }
}

TEST(BuiltPictures, ParticleFilesNameTexturesThatExist) {
    for (std::string_view name : {kAirplaneSmokeParticles, kLoseRainParticles}) {
        pugi::xml_document doc;
        const std::filesystem::path path = resolve(std::string(name));
        ASSERT_TRUE(doc.load_file(path.c_str())) << name;
        const pugi::xml_node dict = doc.child("plist").child("dict");
        std::string texture;
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            if (std::string(key.text().get()) == "texture") texture = key.next_sibling().text().get();
        }
        ASSERT_FALSE(texture.empty()) << name;
        EXPECT_FALSE(resolve(texture).empty()) << name << " names a missing texture " << texture;
    }
}

}  // namespace
