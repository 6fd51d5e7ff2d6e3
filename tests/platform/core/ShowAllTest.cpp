#include <gtest/gtest.h>

#include "app/ShowAll.h"

namespace tolvane {
namespace {

struct DesignCase {
    double frameW, frameH;
    float designW, designH;
};

TEST(DesignResolution, IsSixHundredFortyHighAbove177ToOneAnd1138WideOtherwise) {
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
    const Vec2 centre = windowToDesign(view, frame, {1000, 500});
    EXPECT_NEAR(centre.x, 569, 1e-3);
    EXPECT_NEAR(centre.y, 320, 1e-3);
}

TEST(ShowAll, DegenerateSizesGiveTheDesignAreaUnscaled) {
    const ShowAllViewport view = computeShowAll({0, 600}, {1138, 640});
    EXPECT_EQ(view.scale, 1);
    EXPECT_EQ(view.viewport, (Rect{0, 0, 1138, 640}));
    EXPECT_EQ(designResolutionFor(0, 0), (Size{1138, 640}));
}

}  // namespace
}  // namespace tolvane
