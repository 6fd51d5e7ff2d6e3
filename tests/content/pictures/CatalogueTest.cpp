// The animation catalogue's file naming: fixed-width frame numbers across the
// switch between two patterns, first frames, loops and registration order.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AnimationCatalogue.h"
#include "PictureCatalogue.h"

using namespace tolvane::game;

namespace {

// Checks the animation and picture tables through their own lookups, opening no image file. Each
// FrameName row pairs an animation and a frame number with the exact path animationFrameFile must
// build for it, and the first test samples such rows. The next two walk the whole animation
// catalogue from firstFrame to lastFrame, for name width and for uniqueness. The picture tests do
// the same kind of check on names and minimum sizes.
struct FrameName {
    const char* animation;
    int frame;
    const char* file;
};

TEST(AnimationCatalogue, FrameFilesFollowTheNamedPatterns) {
    const FrameName cases[] = {
        {"nvchupai", 1, "woman/CP1.png"},    {"nanfapai", 10, "man/FP10.png"},      {"nan1dizhu", 6, "youth/DZ6.png"},
        {"HJbo", 26, "huojian/bo-26.png"},   {"HJoo", 1, "huojian/oo0001.png"},     {"HJoo", 9, "huojian/oo0009.png"},
        {"HJoo", 10, "huojian/oo0010.png"},  {"HJoo", 40, "huojian/oo0040.png"},    {"ZDbao", 25, "zhadan/bao0025.png"},
        {"HEhua", 10, "he/8980010.png"},     {"HEdui", 20, "he/3e0020.png"},        {"dzdh", 2, "kaishi/i0002.png"},
        {"dzdh", 14, "kaishi/i0014.png"},    {"dzdh1", 2, "yanhua/10002.png"},      {"dzdh1", 12, "yanhua/10012.png"},
        {"yingdian", 10, "win/1d0010.png"},  {"dzlg", 1, "Saishi/ss_f_01.png"},     {"dzlg", 11, "Saishi/ss_f_11.png"},
        {"shulei1", 9, "lose/vvvx0009.png"}, {"yingcai", 7, "win/caihong0007.png"},
    };
    for (const FrameName& c : cases) {
        const AnimationSpec* spec = findAnimation(c.animation);
        ASSERT_NE(spec, nullptr) << c.animation;
        EXPECT_EQ(animationFrameFile(*spec, c.frame), c.file) << c.animation << " frame " << c.frame;
    }
}

TEST(AnimationCatalogue, TwoPatternRowsKeepOneNumberWidth) {
    for (const AnimationSpec& spec : animationCatalogue()) {
        // Rows with no wide pattern are skipped, so nothing here holds their names to one length.
        if (spec.widePattern.empty()) continue;
        // The length of the whole path stands in for the number's width, since only the number
        // should vary within a row. "huojian/oo0009.png" and "huojian/oo0010.png" both have 18
        // characters; one zero too many from frame 10 on would give 19.
        const std::size_t width = animationFrameFile(spec, spec.firstFrame).size();
        for (int n = spec.firstFrame; n <= spec.lastFrame; ++n) {
            EXPECT_EQ(animationFrameFile(spec, n).size(), width) << spec.name << " frame " << n;
        }
    }
}

TEST(AnimationCatalogue, RowsAreUniqueAndOnlyTheFuseLoops) {
    // Both sets span the whole catalogue, so a file drawn by two different animations fails just
    // like one repeated within a row.
    std::set<std::string> names, files;
    for (const AnimationSpec& spec : animationCatalogue()) {
        EXPECT_TRUE(names.insert(std::string(spec.name)).second) << spec.name;
        // A row whose last frame came before its first would slip through the frame loop below
        // without a single check.
        EXPECT_GT(frameCount(spec), 0) << spec.name;
        EXPECT_EQ(spec.loops, spec.name == "ZDhuo" ? -1 : 1) << spec.name;
        if (spec.art == AnimationArt::Gesture) {
            EXPECT_FLOAT_EQ(spec.delaySec, 0.17f) << spec.name;
        }
        for (int n = spec.firstFrame; n <= spec.lastFrame; ++n) {
            EXPECT_TRUE(files.insert(animationFrameFile(spec, n)).second) << animationFrameFile(spec, n);
        }
    }
    // These pin positions, not just presence: two rows follow "dzlg" and the last is "fanchun", so
    // appending a row means updating them.
    EXPECT_EQ(animationCatalogue().front().name, "nvchupai");
    // The game's own spring announcements follow the original rows.
    EXPECT_EQ(animationCatalogue()[kAnimationCount - 3].name, "dzlg");
    EXPECT_EQ(animationCatalogue().back().name, "fanchun");
    EXPECT_EQ(findAnimation("nosuch"), nullptr);
}

TEST(PictureCatalogue, NamesAreUniqueAndCardFramesAreNumbered) {
    std::set<std::string> names;
    for (const PictureSpec& p : pictureCatalogue()) {
        EXPECT_TRUE(names.insert(std::string(p.name)).second) << p.name;
        EXPECT_GT(p.width, 0) << p.name;
        EXPECT_GT(p.height, 0) << p.name;
    }
    EXPECT_EQ(cardFrameName(0), "poke0.png");
    EXPECT_EQ(cardFrameName(53), "poke53.png");
    const PictureSpec* blank = findPicture("touming.png");
    ASSERT_NE(blank, nullptr);
    EXPECT_GE(blank->width, 349);
    EXPECT_GE(blank->height, 458);
}

TEST(PictureCatalogue, FullScreenBackgroundsCoverEveryDesignArea) {
    // Both are shown at scale 1.1 about the window centre; desktop windows run
    // from 4:3 to 32:9, so the design area is at most 640 x 32 / 9 = 2275.6
    // wide and 1138 x 3 / 4 = 853.5 high.
    for (const char* name : {"beijing.png", "background.png"}) {
        const PictureSpec* picture = findPicture(name);
        ASSERT_NE(picture, nullptr) << name;
        // At scale 1.1 the smallest whole sizes that pass are 2069 wide (2275.9) and 776 high
        // (853.6).
        EXPECT_GE(picture->width * 1.1, 640.0 * 32 / 9) << name;
        EXPECT_GE(picture->height * 1.1, 853.5) << name;
    }
}

}  // namespace
