// The pictures in the built content tree: each catalogued name resolves through
// the search folders at the size the catalogue gives, the card atlas cuts 54
// separate frames from its texture, and the pictures whose layout the table
// relies on (counter columns, the blank avatar) are drawn where it looks.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AnimationCatalogue.h"
#include "PictureCatalogue.h"
#include "PictureFiles.h"

namespace {

using namespace picture_test;

void expectPicture(const std::string& name, int width, int height) {
    const std::filesystem::path path = resolve(name);
    ASSERT_FALSE(path.empty()) << name << " is not in any search folder of " << kAssets;
    Surface s = loadPng(path);
    ASSERT_TRUE(s) << path << " is not a readable PNG";
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), width) << name;
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), height) << name;
}

TEST(BuiltPictures, EveryCataloguedPictureExistsAtItsSize) {
    for (const PictureSpec& p : pictureCatalogue()) expectPicture(std::string(p.name), p.width, p.height);
}

TEST(BuiltPictures, EveryAnimationFrameExistsAtItsSize) {
    for (const AnimationSpec& spec : animationCatalogue()) {
        for (int n = spec.firstFrame; n <= spec.lastFrame; ++n) {
            expectPicture(animationFrameFile(spec, n), spec.frameWidth, spec.frameHeight);
        }
    }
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
        expectPicture(name, width, height);
        ++count;
    }
    EXPECT_GT(count, 0);
}

struct Rect {
    int x, y, w, h;
};

TEST(BuiltPictures, CardAtlasHoldsFiftyFourSeparateFramesInsideItsTexture) {
    pugi::xml_document doc;
    const std::filesystem::path plist = resolve(std::string(kCardAtlasFile));
    ASSERT_TRUE(doc.load_file(plist.c_str())) << plist;
    const pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames, metadata;
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == "frames") frames = key.next_sibling("dict");
        if (std::string(key.text().get()) == "metadata") metadata = key.next_sibling("dict");
    }
    ASSERT_TRUE(frames && metadata);
    const std::string texture = metadata.child("string").text().get();
    EXPECT_EQ(texture, kCardAtlasTexture);
    Surface image = loadPng(plist.parent_path() / texture);
    ASSERT_TRUE(image);
    const int imageW = cairo_image_surface_get_width(image.get());
    const int imageH = cairo_image_surface_get_height(image.get());

    std::vector<std::pair<std::string, Rect>> rects;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node dict = key.next_sibling("dict");
        int v[4] = {-1, -1, -1, -1};
        const char* fields[4] = {"x", "y", "width", "height"};
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
            for (int i = 0; i < 4; ++i) {
                if (std::string(k.text().get()) == fields[i]) v[i] = k.next_sibling().text().as_int(-1);
            }
        }
        rects.push_back({key.text().get(), {v[0], v[1], v[2], v[3]}});
    }
    ASSERT_EQ(rects.size(), static_cast<std::size_t>(kCardCodeCount));
    for (int code = 0; code < kCardCodeCount; ++code) {
        const Rect& r = rects[static_cast<std::size_t>(code)].second;
        EXPECT_EQ(rects[static_cast<std::size_t>(code)].first, cardFrameName(code));
        EXPECT_EQ(r.w, kCardWidth);
        EXPECT_EQ(r.h, kCardHeight);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= imageW && r.y + r.h <= imageH)
            << cardFrameName(code) << " lies outside " << texture;
        // The card face is opaque in its centre.
        EXPECT_EQ(alphaAt(image.get(), r.x + r.w / 2, r.y + r.h / 2), 255) << cardFrameName(code);
        for (int other = 0; other < code; ++other) {
            const Rect& o = rects[static_cast<std::size_t>(other)].second;
            const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
            EXPECT_TRUE(apart) << cardFrameName(code) << " overlaps " << cardFrameName(other);
        }
    }
}

TEST(BuiltPictures, CounterStripHasLightCellsAtTheCountPositions) {
    Surface strip = loadPng(resolve("jipq2.png"));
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
    Surface blank = loadPng(resolve("touming.png"));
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
