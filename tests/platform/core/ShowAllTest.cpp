/*
 * Checks the arithmetic that fits the game's design area into a window, and the choice of picture
 * set that follows from it. The window size gives a design resolution, computeShowAll() turns both
 * into a scale and a centred viewport, and windowToDesign() maps pixels back through that
 * viewport. The resulting scale then selects a picture set, at once or after a settling time.
 */
#include <gtest/gtest.h>

#include "app/ShowAll.h"
#include "resources/FileUtils.h"
#include "resources/PictureSetChoice.h"

namespace tolvane {
namespace {

struct DesignCase {
    double frameW, frameH;
    float designW, designH;
};

TEST(DesignResolution, IsSixHundredFortyHighAbove177ToOneAnd1138WideOtherwise) {
    // Above 1.77 the width follows from the height: 1920x1080 gives 640 * 1920 / 1080 = 1137.7778.
    // Otherwise the height follows from the width: 1024x768 gives 1138 * 768 / 1024 = 853.5.
    const DesignCase cases[] = {
        {1920, 1080, 1137.7778f, 640}, {1280, 720, 1137.7778f, 640},  {2160, 1080, 1280, 640},
        {1024, 768, 1138, 853.5f},     {1770, 1000, 1138, 642.9378f},  // exactly 1.77 takes the fixed-width branch
        {1138, 640, 1138, 640},  // 1.778 > 1.77: fixed height, and the height is already 640
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameW << "x" << c.frameH);
        const Size design = designResolutionFor(c.frameW, c.frameH);
        EXPECT_NEAR(design.width, c.designW, 1e-3);
        EXPECT_NEAR(design.height, c.designH, 1e-3);
    }
}

TEST(ShowAll, FitsTheWholeDesignAreaAndLetterBoxesTheRest) {
    struct Case {
        Size frame, design;
        float scale;
        Rect viewport;
    };
    // The smaller of the two axis ratios is the scale. For 2000x1000 they are 1.757 and 1.5625, so
    // the picture is 1138 * 1.5625 = 1778.125 wide and each side bar is (2000 - 1778.125) / 2 =
    // 110.9375.
    const Case cases[] = {
        {{1920, 1080}, {1920.0f * 640 / 1080, 640}, 1.6875f, {0, 0, 1920, 1080}},
        {{2000, 1000}, {1138, 640}, 1.5625f, {110.9375f, 0, 1778.125f, 1000}},
        {{1138, 1000}, {1138, 640}, 1, {0, 180, 1138, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
        const ShowAllViewport view = computeShowAll(c.frame, c.design);
        EXPECT_FLOAT_EQ(view.scale, c.scale);
        EXPECT_NEAR(view.viewport.x, c.viewport.x, 1e-3);
        EXPECT_NEAR(view.viewport.y, c.viewport.y, 1e-3);
        EXPECT_NEAR(view.viewport.width, c.viewport.width, 1e-3);
        EXPECT_NEAR(view.viewport.height, c.viewport.height, 1e-3);
        EXPECT_EQ(view.visibleSize, c.design);
        EXPECT_EQ(view.visibleOrigin, (Vec2{0, 0}));
    }
}

TEST(ShowAll, MapsWindowPixelsTopDownToDesignUnitsBottomUp) {
    const Size frame{2000, 1000};
    const ShowAllViewport view = computeShowAll(frame, {1138, 640});
    const Vec2 topLeftOfPicture = windowToDesign(view, frame, {110.9375f, 0});
    EXPECT_NEAR(topLeftOfPicture.x, 0, 1e-3);
    EXPECT_NEAR(topLeftOfPicture.y, 640, 1e-3);
    // x is (1000 - 110.9375) / 1.5625 = 569, and y is flipped: 640 - 500 / 1.5625 = 320.
    const Vec2 centre = windowToDesign(view, frame, {1000, 500});
    EXPECT_NEAR(centre.x, 569, 1e-3);
    EXPECT_NEAR(centre.y, 320, 1e-3);
}

TEST(ShowAll, DegenerateSizesGiveTheDesignAreaUnscaled) {
    // One zero side is enough to fall back to scale 1, where the ratio itself would give 0.
    const ShowAllViewport view = computeShowAll({0, 600}, {1138, 640});
    EXPECT_EQ(view.scale, 1);
    EXPECT_EQ(view.viewport, (Rect{0, 0, 1138, 640}));
    EXPECT_EQ(designResolutionFor(0, 0), (Size{1138, 640}));
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// Because the design follows the window's shape, this is h / 640 for windows wider than 1.77 and w
// / 1138 for the others.
float pixelsPerDesignUnit(float w, float h) {
    const Size design = designResolutionFor(w, h);
    return computeShowAll(Size{w, h}, design).scale;
}

TEST(PictureSets, AWindowDrawsTheSmallestSetAtLeastItsPixelsPerDesignUnitUpToThree) {
    // The scale is rounded up to a whole set and capped at 3: 1280x720 gives 1.125 and set 2,
    // 2276x1280 gives exactly 2 and stays at 2, 7680x4320 gives 6.75 and set 3.
    const struct {
        float w, h;
        int set;
    } cases[] = {
        {1138, 640, 1},  {800, 450, 1},   {1280, 720, 2},  {1920, 1080, 2}, {2276, 1280, 2},
        {2560, 1440, 3}, {3840, 2160, 3}, {7680, 4320, 3}, {1440, 2560, 2}, {2400, 1350, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureScaleFor(pixelsPerDesignUnit(c.w, c.h)), c.set) << c.w << " x " << c.h;
    }
}

TEST(PictureSets, AChangeOfSetWhilePlayingWaitsUntilTheSizeHasBeenStableForThreeTenths) {
    // One object takes all the steps, so each row depends on those before it and the times must
    // rise. The wait begun at 2.0 for set 1 restarts at 2.2 for set 2, so 2.45 is too early and
    // 2.55 is late enough.
    PictureSetChoice choice;
    const struct {
        double atSec;
        float w, h;
        int set;
        const char* what;
    } steps[] = {
        {0.0, 1920, 1080, 2, "at launch the fitting set at once"},
        {1.0, 3840, 2160, 2, "a larger window keeps the old set at first"},
        {1.2, 2560, 1440, 2, "still the old one while the size moves within the new set"},
        {1.31, 2560, 1440, 3, "0.3 s after the size first asked for it, the new set"},
        {2.0, 1138, 640, 3, "smaller again: the old set still"},
        {2.2, 1920, 1080, 3, "the size moved to another set: the wait starts again"},
        {2.45, 1920, 1080, 3, "not yet 0.3 s since"},
        {2.55, 1920, 1080, 2, "settled"},
        {3.0, 3840, 2160, 2, "a quick trip across the boundary"},
        {3.1, 1920, 1080, 2, "and back before it settled changes nothing"},
        {3.5, 1920, 1080, 2, "even later"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(choice.update(pixelsPerDesignUnit(step.w, step.h), step.atSec), step.set) << step.what;
    }
}

}  // namespace
}  // namespace tolvane
