// The SDL render device on its offscreen frame: letter-boxing, transforms,
// blending, batching, the text cache and the failure paths; on a window's
// software renderer, quads that meet between pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "DeviceFrame.h"
#include "FrameReader.h"
#include "LogCapture.h"
#include "Pictures.h"
#include "SolidQuad.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/SdlTexture.h"
#include "widgets/NineSliceSprite.h"

namespace tolvane {
namespace {

using testing::solidQuad;

using testing::Frame;
using testing::LogCapture;
using testing::Rgba;

// The text tests need this font installed. renderText answers null for a font file that is
// missing, so without it they stop at the ASSERT_NE on their first text.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The same name gives the same path, so a later save overwrites an earlier one. The loops below
// reuse one name for every case and look at each frame before they save the next.
std::string scratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tolvane-backends-" + name)).string();
}

// Saves the device's last frame and reads it back.
std::unique_ptr<Frame> frameOf(SdlRenderDevice& device, const std::string& name) {
    const std::string path = scratchPath(name + ".png");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so only
    // compile in functions returning void.
    EXPECT_TRUE(device.saveScreenshot(path));
    return std::make_unique<Frame>(path);
}

// Every case must give all four probes: the loop below checks the whole array, and a probe left
// out would be zeroed and still be checked, at pixel (0, 0).
struct LetterBoxCase {
    const char* behaviour;
    int frameW, frameH;
    struct PixelProbe {
        int x, y;  // frame pixels, top-left origin
        Rgba expected;
        const char* where;
    } probes[4];
};

// The picture takes the smaller of the two ratios and is centred. For the 400 x 400 frame that is
// min(400/200, 400/100) = 2, so the design area fills rows 100 to 299 with a bar of 100 rows on
// either side. For 600 x 200 it is min(3, 2) = 2, so columns 100 to 499 are filled.
TEST(SdlRenderDevice, LetterBoxesTheDesignAreaAndClipsQuadsToIt) {
    const Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // A 200 x 100 design area, cleared blue, with a red quad hanging out of its
    // bottom-left corner into the bars.
    const LetterBoxCase cases[] = {
        {"a taller frame gets bars above and below",
         400,
         400,
         {{200, 50, black, "upper bar"},
          {1, 301, black, "lower bar under the quad"},
          {1, 298, red, "the quad inside"},
          {390, 110, blue, "the clear colour inside"}}},
        {"a wider frame gets bars left and right",
         600,
         200,
         {{50, 100, black, "left bar"},
          {98, 198, black, "left bar beside the quad"},
          {101, 198, red, "the quad inside"},
          {550, 100, black, "right bar"}}},
    };
    for (const LetterBoxCase& c : cases) {
        auto device = SdlRenderDevice::offscreen(c.frameW, c.frameH, 200, 100);
        ASSERT_NE(device, nullptr);
        device->beginFrame({0, 0, 255, 255});
        // The quad spans design -50 to 50 both ways, with y pointing up. At 2 pixels a unit its
        // visible part in the tall frame is columns 0 to 99 and rows 200 to 299. The rest would
        // reach down to row 399 if it were not clipped, which is why the probes sit just on either
        // side of row 300.
        device->draw(solidQuad(-50, -50, 100, 100, {255, 0, 0, 255}));
        device->endFrame();
        const auto frame = frameOf(*device, "letterbox");
        // A frame that can't be read has no pixels to probe, so the test stops here instead of
        // reporting four colours that mean nothing.
        ASSERT_FALSE(frame->empty());
        for (const auto& probe : c.probes)
            EXPECT_EQ(frame->at(probe.x, probe.y), probe.expected) << c.behaviour << ": " << probe.where;
    }
}

// The colour is a key into the test's colour table and is turned into a std::string there, so it
// must name an entry and can't be null. As all four probes of a case are read, each case has to
// give four.
struct Probe {
    float x, y;  // design units
    const char* colour;
};

// A source rectangle of zero size stands for the whole picture. Otherwise it is in texels counted
// from the picture's top-left corner, so 8, 0, 8, 8 is the green quarter of the 16 x 16 picture.
struct TransformCase {
    const char* behaviour;
    AffineTransform toWorld;
    bool flipX, flipY;
    float srcX, srcY, srcW, srcH;
    Probe probes[4];
};

// A local point (x, y) lands at (a x + c y + tx, b x + d y + ty), with the transform written as a,
// b, c, d, tx, ty. For the quarter turn {0, -1, 1, 0, 30, 70} the middle of the red corner, local
// (10, 30), goes to (30 + 30, 70 - 10) = (60, 60), where the probe expects red. The non-uniform
// scale takes the same point to (2 * 10 + 10, 0.5 * 30 + 40) = (30, 55).
TEST(SdlRenderDevice, DrawsQuadsThroughTheirFullAffineTransform) {
    // The picture: red top-left, green top-right, blue bottom-left, white bottom-right.
    const TransformCase cases[] = {
        {"upright",
         {1, 0, 0, 1, 30, 30},
         false,
         false,
         0,
         0,
         0,
         0,
         {{40, 60, "red"}, {60, 60, "green"}, {40, 40, "blue"}, {60, 40, "white"}}},
        {"a horizontal flip mirrors left and right",
         {1, 0, 0, 1, 30, 30},
         true,
         false,
         0,
         0,
         0,
         0,
         {{40, 60, "green"}, {60, 60, "red"}, {40, 40, "white"}, {60, 40, "blue"}}},
        {"a vertical flip mirrors top and bottom",
         {1, 0, 0, 1, 30, 30},
         false,
         true,
         0,
         0,
         0,
         0,
         {{40, 60, "blue"}, {60, 60, "white"}, {40, 40, "red"}, {60, 40, "green"}}},
        {"a quarter turn clockwise",
         {0, -1, 1, 0, 30, 70},
         false,
         false,
         0,
         0,
         0,
         0,
         {{40, 60, "blue"}, {60, 60, "red"}, {40, 40, "white"}, {60, 40, "green"}}},
        {"a non-uniform scale stretches each axis on its own",
         {2, 0, 0, 0.5f, 10, 40},
         false,
         false,
         0,
         0,
         0,
         0,
         {{30, 55, "red"}, {70, 55, "green"}, {30, 45, "blue"}, {70, 45, "white"}}},
        {"a source rectangle shows only that region",
         {1, 0, 0, 1, 30, 30},
         false,
         false,
         8,
         0,
         8,
         8,
         {{40, 60, "green"}, {60, 60, "green"}, {40, 40, "green"}, {60, 40, "green"}}},
    };
    const std::map<std::string, Rgba> colours = {{"red", {255, 0, 0, 255}},
                                                 {"green", {0, 255, 0, 255}},
                                                 {"blue", {0, 0, 255, 255}},
                                                 {"white", {255, 255, 255, 255}}};
    // One pixel per design unit and no bars, so a probe's design position turns into a pixel by
    // flipping y alone.
    auto device = SdlRenderDevice::offscreen(100, 100, 100, 100);
    ASSERT_NE(device, nullptr);
    const auto picture = testing::quadrantPicture(*device, 16, 16, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                                  {255, 255, 255, 255});
    ASSERT_NE(picture, nullptr);
    for (const TransformCase& c : cases) {
        QuadDraw quad;
        quad.texture = picture.get();
        // Each quarter of the picture covers 20 x 20 units of the quad. The probes lie at the
        // middle of a quarter, well away from the edges where neighbouring colours could mix.
        quad.width = quad.height = 40;
        quad.toWorld = c.toWorld;
        quad.flipX = c.flipX;
        quad.flipY = c.flipY;
        quad.srcX = c.srcX, quad.srcY = c.srcY, quad.srcW = c.srcW, quad.srcH = c.srcH;
        device->beginFrame({0, 0, 0, 255});
        device->draw(quad);
        device->endFrame();
        const auto frame = frameOf(*device, "transform");
        for (const Probe& probe : c.probes) {
            // Design y points up and frame rows count down from the top, so a probe at y 60 is
            // read from row 40.
            const Rgba seen = frame->at(static_cast<int>(probe.x), static_cast<int>(100 - probe.y));
            EXPECT_EQ(seen, colours.at(probe.colour)) << c.behaviour << " at (" << probe.x << ", " << probe.y << ")";
        }
    }
}

// A pixel is sampled at its centre. Pixel 50 lies at 50.5, which is (50.5 - 25) / 50 = 0.51 of the
// way up the ramp and gives 0.51 * 255 = 130. Pixel 62 gives 0.75 * 255 = 191. With nearest
// sampling 49.5 still falls in the black texel and 50.5 in the white one.
TEST(SdlRenderDevice, OffscreenFramesSampleMagnifiedPicturesLinearlyUnlessTheTextureIsSetNearest) {
    // Two texels, black then white, stretched over a 100-pixel row: a smooth ramp between the texel
    // centres (pixels 25 and 75) and flat beyond them; a nearest texture jumps at the middle.
    struct Case {
        const char* behaviour;
        SDL_ScaleMode mode;
        int probes[5][2];  // pixel x, grey expected
    };
    const Case cases[] = {
        {"linear", SDL_ScaleModeLinear, {{10, 0}, {24, 0}, {50, 130}, {62, 191}, {90, 255}}},
        {"nearest", SDL_ScaleModeNearest, {{10, 0}, {24, 0}, {49, 0}, {50, 255}, {90, 255}}},
    };
    auto device = SdlRenderDevice::offscreen(100, 10, 100, 10);
    ASSERT_NE(device, nullptr);
    for (const Case& c : cases) {
        // A new picture for each case, so the scale mode set on one can't carry over to the next.
        // Both rows of texels are alike, so the height at which the frame is probed doesn't
        // matter.
        const auto picture = testing::quadrantPicture(*device, 2, 2, {0, 0, 0, 255}, {255, 255, 255, 255},
                                                      {0, 0, 0, 255}, {255, 255, 255, 255});
        ASSERT_NE(picture, nullptr);
        // The scale mode belongs to the SDL texture and has to be set before the draw. The cast is
        // needed because handle() is reached through SdlTexture, while the picture comes as a
        // plain Texture.
        SDL_SetTextureScaleMode(std::dynamic_pointer_cast<SdlTexture>(picture)->handle(), c.mode);
        QuadDraw quad;
        quad.texture = picture.get();
        quad.width = 100;
        quad.height = 10;
        // Cleared to blue so that an undrawn pixel can't pass for a black one: both have red 0,
        // but the clear colour has blue 255, and the red and blue channels are compared below.
        device->beginFrame({0, 0, 255, 255});
        device->draw(quad);
        device->endFrame();
        const auto frame = frameOf(*device, "sampling");
        for (const auto& [x, grey] : c.probes) {
            const Rgba seen = frame->at(x, 5);
            // One step of tolerance allows for rounding in the blend between the two texels.
            EXPECT_NEAR(seen.r, grey, 1) << c.behaviour << " at x " << x;
            EXPECT_EQ(seen.r, seen.b) << c.behaviour << " at x " << x << ": grey, nothing of the clear colour";
        }
    }
}

TEST(SdlRenderDevice, ASoftwareWindowSmoothsTurnedPicturesAndKeepsTheNearestTexelForUprightOnes) {
    // Two texels, black then white, stretched over 100 pixels: upright the row jumps at its middle, as
    // SDL's own path draws; turned a quarter the same picture ramps smoothly down the column.
    testing::DeviceFrame frame(true, 100, 100, 100, 100);
    SdlRenderDevice* device = frame.device();
    ASSERT_NE(device, nullptr) << "a hidden window of the dummy driver";
    // The sampling checked here is that of the software path. On another renderer the probes would
    // say nothing about it, so the test stops.
    ASSERT_TRUE(device->isSoftware());
    const auto picture = testing::quadrantPicture(*device, 2, 2, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255},
                                                  {255, 255, 255, 255});
    ASSERT_NE(picture, nullptr);
    QuadDraw upright;
    upright.texture = picture.get();
    upright.width = 100;
    upright.height = 10;
    // Design 80 to 90 is rows 10 to 19 of the frame, and the probes for this quad read row 15.
    upright.toWorld.ty = 80;
    QuadDraw turned = upright;
    // A quarter turn clockwise about the quad's origin, placed so it spans the frame's left column strip.
    turned.toWorld = {0, -1, 1, 0, 0, 100};
    device->beginFrame({0, 0, 255, 255});
    device->draw(upright);
    device->draw(turned);
    device->endFrame();
    const auto shot = frameOf(*device, "window-sampling");
    ASSERT_NE(shot, nullptr);
    const struct {
        const char* what;
        int x, y, grey;
    } probes[] = {
        {"upright, left of the middle", 49, 15, 0}, {"upright, right of the middle", 50, 15, 255},
        {"upright, far right", 90, 15, 255},        {"turned, a quarter down", 5, 24, 0},
        {"turned, half-way down", 5, 50, 130},      {"turned, five eighths down", 5, 62, 191},
        {"turned, near the bottom", 5, 90, 255},
    };
    for (const auto& p : probes) {
        const Rgba seen = shot->at(p.x, p.y);
        EXPECT_NEAR(seen.r, p.grey, 1) << p.what;
        EXPECT_EQ(seen.r, seen.b) << p.what << ": grey, nothing of the clear colour";
    }
}

// Mixing weighs the top colour by its alpha and the lower one by the remainder: with alpha 128,
// red is 255 * 128 / 255 = 128 and blue is 255 * 127 / 255 = 127. Adding keeps the blue below at
// full strength, so red over blue gives magenta.
TEST(SdlRenderDevice, BlendsByAlphaOrAddsWhenAdditive) {
    struct Case {
        const char* behaviour;
        QuadDraw top;
        Rgba expected;          // over a blue quad
        bool textured = false;  // drawn with a white picture instead of solid
    };
    const Case cases[] = {
        {"an opaque quad covers", solidQuad(0, 0, 10, 10, {255, 0, 0, 255}), {255, 0, 0, 255}},
        {"a half-transparent quad mixes", solidQuad(0, 0, 10, 10, {255, 0, 0, 128}), {128, 0, 127, 255}},
        {"an additive quad adds", solidQuad(0, 0, 10, 10, {255, 0, 0, 255}, true), {255, 0, 255, 255}},
        {"an additive picture adds", solidQuad(0, 0, 10, 10, {255, 0, 0, 255}, true), {255, 0, 255, 255}, true},
        {"a tinted half-transparent picture mixes",
         solidQuad(0, 0, 10, 10, {255, 0, 0, 128}),
         {128, 0, 127, 255},
         true},
        {"a transparent quad leaves the colour below", solidQuad(0, 0, 10, 10, {255, 0, 0, 0}), {0, 0, 255, 255}},
    };
    auto device = SdlRenderDevice::offscreen(10, 10, 10, 10);
    ASSERT_NE(device, nullptr);
    // A white texel multiplied by the tint is the tint itself, so a textured case must give the
    // same colour as the solid quad with the same settings.
    const auto white = testing::plainPicture(*device, 16, 16, {255, 255, 255, 255});
    for (const Case& c : cases) {
        device->beginFrame({0, 0, 0, 255});
        device->draw(solidQuad(0, 0, 10, 10, {0, 0, 255, 255}));
        // A copy, because the cases are const and are built before the device exists, so the
        // picture can only be attached here.
        QuadDraw top = c.top;
        if (c.textured) top.texture = white.get();
        device->draw(top);
        device->endFrame();
        const Rgba seen = frameOf(*device, "blend")->at(5, 5);
        // Only the three colour channels are compared, each within one step for the rounding of
        // the blend. The alpha in the expected colours is not checked.
        EXPECT_NEAR(seen.r, c.expected.r, 1) << c.behaviour;
        EXPECT_NEAR(seen.g, c.expected.g, 1) << c.behaviour;
        EXPECT_NEAR(seen.b, c.expected.b, 1) << c.behaviour;
    }
}

// A run ends whenever the texture or the blend differs from the previous quad's, even if the same
// texture comes back later: pictures 0, 0, 1, 1, 0 make the runs 00, 11 and 0, so 3 calls. Merging
// the last quad into the first run would change what covers what where quads overlap.
TEST(SdlRenderDevice, BatchesConsecutiveDrawsOfOneTextureAndBlendIntoOneCall) {
    struct Draw {
        int picture;  // index into the pictures, -1 for a solid quad
        bool additive;
    };
    struct Case {
        const char* behaviour;
        std::vector<Draw> draws;
        int geometryCalls;
    };
    const Case cases[] = {
        {"an empty frame makes no call", {}, 0},
        {"one texture in a row is one call", {{0, false}, {0, false}, {0, false}, {0, false}}, 1},
        {"each change of texture starts a run", {{0, false}, {0, false}, {1, false}, {1, false}, {0, false}}, 3},
        {"solid quads batch together", {{-1, false}, {-1, false}, {-1, false}}, 1},
        {"a change of blend splits a run", {{0, false}, {0, true}, {0, false}}, 3},
        {"a solid quad between pictures splits them", {{0, false}, {-1, false}, {0, false}}, 3},
    };
    auto device = SdlRenderDevice::offscreen(64, 64, 64, 64);
    ASSERT_NE(device, nullptr);
    // Two textures of the same size, so what splits a run is the identity of the texture and not
    // its dimensions.
    const std::shared_ptr<Texture> pictures[] = {testing::plainPicture(*device, 4, 4, {255, 0, 0, 255}),
                                                 testing::plainPicture(*device, 4, 4, {0, 255, 0, 255})};
    for (const Case& c : cases) {
        device->beginFrame({0, 0, 0, 255});
        for (const Draw& d : c.draws) {
            QuadDraw quad = solidQuad(1, 1, 8, 8, {255, 255, 255, 255}, d.additive);
            // A null texture is what makes a quad solid, and solid quads form runs of their own.
            quad.texture = d.picture >= 0 ? pictures[d.picture].get() : nullptr;
            device->draw(quad);
        }
        device->endFrame();
        EXPECT_EQ(device->lastFrameStats().geometryCalls, c.geometryCalls) << c.behaviour;
        // The quads are counted one by one however they are batched, so a quad lost while runs are
        // merged would show here.
        EXPECT_EQ(device->lastFrameStats().quads, static_cast<int>(c.draws.size())) << c.behaviour;
    }
}

// The cache key takes in the style as well as the text. The first request renders and the
// identical second one is a hit, which leaves one of each. The four variants that follow each
// differ in one respect from the first and bring the renders to 5.
TEST(SdlRenderDevice, RendersEachDistinctTextOnceAndAnswersRepeatsFromTheCache) {
    auto device = SdlRenderDevice::offscreen(64, 64, 64, 64);
    ASSERT_NE(device, nullptr);
    TextStyle style;
    style.fontFile = kFont;
    style.size = 16;
    const auto first = device->renderText(style, "Tolvane");
    ASSERT_NE(first, nullptr);
    // Comparing pointers is enough to tell a hit: first stays held throughout the test, so no
    // other texture can take its address.
    EXPECT_EQ(device->renderText(style, "Tolvane"), first) << "the same look is the same texture";
    EXPECT_EQ(device->textStats().renders, 1);
    EXPECT_EQ(device->textStats().hits, 1);

    TextStyle red = style;
    red.color = {255, 0, 0, 255};
    TextStyle larger = style;
    larger.size = 24;
    TextStyle centred = style;
    centred.align = TextAlign::Center;
    // A width narrower than the word at this size, so the text has to break into more lines. The
    // height check below relies on that.
    centred.maxWidth = 40;
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // braced entries after it are converted to that type.
    for (const auto& [look, text] :
         {std::pair{red, "Tolvane"}, {larger, "Tolvane"}, {style, "Other"}, {centred, "Tolvane"}}) {
        EXPECT_NE(device->renderText(look, text), first);
    }
    EXPECT_EQ(device->textStats().renders, 5) << "each change of colour, size, text or wrapping renders anew";
    EXPECT_GT(device->renderText(larger, "Tolvane")->height(), first->height());
    EXPECT_GT(device->renderText(centred, "Tolvane")->height(), first->height()) << "a narrow maximum width wraps";
    // Null is the regular answer for empty text, so a caller must be ready for it and not treat it
    // as a failed font.
    EXPECT_EQ(device->renderText(style, ""), nullptr) << "empty text has no texture";
}

// Asks for the text and draws it, so its pixels are in wherever the device draws text only once shown.
std::shared_ptr<Texture> renderAndShow(SdlRenderDevice& device, const TextStyle& style, const std::string& text) {
    auto texture = device.renderText(style, text);
    // Null comes back for text that could not be rendered, and then no frame is drawn.
    if (texture == nullptr) return nullptr;
    QuadDraw quad;
    // The quad carries a bare pointer, so the shared pointer in this function has to stay alive
    // until endFrame, when the draws are finished. A caller that ignores the result gives up its
    // hold on the text.
    quad.texture = texture.get();
    quad.width = static_cast<float>(texture->width());
    quad.height = static_cast<float>(texture->height());
    device.beginFrame({0, 0, 0, 255});
    device.draw(quad);
    device.endFrame();
    return texture;
}

// The cache may drop a text only when nobody outside holds it. One text is kept in a variable
// while 100 others are shown and let go, and the render count then tells which of them survived.
TEST(SdlRenderDevice, ShownTextNoLabelHoldsIsDroppedOnceTheCacheOutgrowsItsBytesAndHeldTextStays) {
    // A long session shows a new balance every round; the cache must not keep them all. On a window (here
    // of the dummy video driver) text is rasterised when asked for; offscreen it is measured, and its pixels
    // are made when it is first drawn.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("text cache", 0, 0, 64, 64, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    for (const bool onWindow : {true, false}) {
        SCOPED_TRACE(onWindow ? "window" : "offscreen");
        // The device is local to the loop, so the one drawing on the window is gone before the
        // window is destroyed at the end.
        auto device =
            onWindow ? SdlRenderDevice::forWindow(window, 64, 64) : SdlRenderDevice::offscreen(64, 64, 64, 64);
        ASSERT_NE(device, nullptr);
        TextStyle style;
        style.fontFile = kFont;
        // A large size makes each texture take many bytes, so that a hundred of them outgrow the
        // cache.
        style.size = 96;
        const auto held = renderAndShow(*device, style, "held");
        ASSERT_NE(held, nullptr);
        const long firstRenders = device->textStats().renders;
        // The numbers 100000000 to 100000099 are all different texts, so each costs one render.
        // The returned pointers are dropped at once, which leaves every one of these texts unheld.
        for (int coins = 0; coins < 100; ++coins) renderAndShow(*device, style, std::to_string(100000000 + coins));
        EXPECT_EQ(device->renderText(style, "held"), held) << "a text a label holds is never dropped";
        // Read after the held text was asked for again. Had that been a new render, the count
        // would be 101 above firstRenders instead of the 100 checked below.
        const long before = device->textStats().renders;
        // The text shown first after the held one, and so the oldest that may be dropped. If it
        // were still cached the count would stay as it was.
        device->renderText(style, "100000000");
        EXPECT_EQ(device->textStats().renders, before + 1) << "the oldest unheld text was dropped and renders anew";
        EXPECT_EQ(before, firstRenders + 100);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The bytes of a frame showing only texture at its size.
std::string frameBytesOf(SdlRenderDevice& device, const Texture& texture, const std::string& name) {
    QuadDraw quad;
    quad.texture = &texture;
    quad.width = static_cast<float>(texture.width());
    quad.height = static_cast<float>(texture.height());
    device.beginFrame({0, 0, 0, 255});
    device.draw(quad);
    device.endFrame();
    const std::string path = scratchPath(name + ".png");
    EXPECT_TRUE(device.saveScreenshot(path));
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// The text is compared with two versions whose break is written out by hand. It must look exactly
// like the one that breaks before the fourth character and differ from the one that puts the comma
// at the start of a line.
TEST(SdlRenderDevice, WrapsTextByTheLineBreakingRulesInTheSameLinesAtEveryPixelScale) {
    TextStyle style;
    style.fontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    style.size = 20;
    for (const float frameScale : {1.0f, 2.0f}) {
        SCOPED_TRACE("frame at " + std::to_string(frameScale) + "x");
        const int w = static_cast<int>(200 * frameScale), h = static_cast<int>(100 * frameScale);
        auto device = SdlRenderDevice::offscreen(w, h, 200, 100);
        ASSERT_NE(device, nullptr);
        const auto fourCharacters = device->renderText(style, "一二三四");
        ASSERT_NE(fourCharacters, nullptr);
        TextStyle wrapped = style;
        // Measured on the same device as the text it is to wrap, because the width of the glyphs
        // may vary a little with the pixel scale.
        wrapped.maxWidth = static_cast<float>(fourCharacters->width());
        // Four characters fill the line, but the comma may not start the next one: the fourth goes down.
        const auto text = device->renderText(wrapped, "一二三四，五六");
        // The second line holds four full-width characters again, so it fits the same width and
        // needs no further break.
        const auto byTheRules = device->renderText(wrapped, "一二三\n四，五六");
        const auto anywhere = device->renderText(wrapped, "一二三四\n，五六");
        ASSERT_TRUE(text && byTheRules && anywhere);
        const std::string shown = frameBytesOf(*device, *text, "wrapped");
        EXPECT_EQ(shown, frameBytesOf(*device, *byTheRules, "by-the-rules"));
        EXPECT_NE(shown, frameBytesOf(*device, *anywhere, "anywhere"));
    }
}

TEST(SdlRenderDevice, WrappedTextIsNeverWiderThanItsMaximumWidthAtAnyPixelScale) {
    // Broken into lines at the design size; at 1.6875 pixels a unit (a 1920 x 1080 window onto 1138 x 640)
    // the glyphs' advances round up, and the longest line came out 3 units wider than its width.
    TextStyle style;
    style.fontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    style.size = 21;
    style.maxWidth = 856;
    const std::string text =
        "随机一位玩家先叫，然后轮流叫分：不叫、1分、2分或3分。叫的分要比之前的最高分高，否则"
        "就算不叫。有人叫3分，或者两位玩家不叫时，叫分结束：叫分最高的玩家当地主，叫的分就是底分。";
    // One pixel per unit, so its height gives the number of lines the other scales have to
    // reproduce.
    auto designSized = SdlRenderDevice::offscreen(1138, 640, 1138, 640);
    const auto reference = designSized->renderText(style, text);
    ASSERT_NE(reference, nullptr);
    // The widths give about 1.69, 2 and 3 pixels per unit: one uneven scale and two whole ones.
    for (const int frameWidth : {1920, 2276, 3414}) {
        SCOPED_TRACE(std::to_string(frameWidth) + " pixels wide");
        // The height keeps the design area's proportions in whole numbers: 1920 * 640 / 1138 is
        // cut down to 1079, and 2276 gives exactly 1280.
        auto device = SdlRenderDevice::offscreen(frameWidth, frameWidth * 640 / 1138, 1138, 640);
        const auto wrapped = device->renderText(style, text);
        ASSERT_NE(wrapped, nullptr);
        EXPECT_LE(wrapped->width(), 856);
        // Heights are in design units, so they can be compared across scales. One line more or
        // less would change the height by about the font size of 21, far beyond the tolerance of
        // 2.
        EXPECT_NEAR(wrapped->height(), reference->height(), 2) << "the same lines";
    }
}

// The three frames show one design area at 1, 2 and 0.5 pixels per unit. Text is rasterised at the
// frame's scale when that is above 1 and at scale 1 when it is below, while width() and height()
// stay in design units.
TEST(SdlRenderDevice, DrawsTextForALargerFrameAtItsPixelsButKeepsItsDesignSize) {
    TextStyle style;
    style.fontFile = kFont;
    style.size = 16;
    auto designSized = SdlRenderDevice::offscreen(114, 64, 114, 64);
    auto twiceAsLarge = SdlRenderDevice::offscreen(228, 128, 114, 64);
    auto smaller = SdlRenderDevice::offscreen(57, 32, 114, 64);
    const auto reference = designSized->renderText(style, "Tolvane");
    ASSERT_NE(reference, nullptr);
    // The cast gives access to pixelScale(), which the test reads from SdlTexture. It also gives
    // null if the text itself is null, so the assertions below cover both.
    const auto sharp = std::dynamic_pointer_cast<SdlTexture>(twiceAsLarge->renderText(style, "Tolvane"));
    const auto plain = std::dynamic_pointer_cast<SdlTexture>(smaller->renderText(style, "Tolvane"));
    ASSERT_NE(sharp, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(sharp->pixelScale(), 2);
    EXPECT_NEAR(sharp->width(), reference->width(), 2) << "the label's content size barely changes";
    EXPECT_NEAR(sharp->height(), reference->height(), 2);
    EXPECT_FLOAT_EQ(plain->pixelScale(), 1) << "a smaller frame draws the design size and scales it down";
    // Exactly equal, since both are drawn at scale 1 with the same style. The sharper text is only
    // near, because its glyph sizes are rounded at twice the resolution.
    EXPECT_EQ(plain->width(), reference->width());
}

TEST(SdlRenderDevice, ReportsMissingFilesOnceAndCarriesOn) {
    // Made before the device does anything, so that every message of the test is counted.
    LogCapture log;
    auto device = SdlRenderDevice::offscreen(16, 16, 16, 16);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->loadTexture("/nonexistent/card.png"), nullptr);
    EXPECT_EQ(log.count("/nonexistent/card.png"), 1);

    TextStyle style;
    style.fontFile = "/nonexistent/font.ttf";
    EXPECT_EQ(device->renderText(style, "a"), nullptr);
    // A different text from the one before, so the second null can't come from a remembered answer
    // for the same label.
    EXPECT_EQ(device->renderText(style, "b"), nullptr);
    EXPECT_EQ(log.count("/nonexistent/font.ttf"), 1) << "a missing font is named once, not per label";

    // This has to come before the first frame of the device; after one endFrame there is a picture
    // to save.
    EXPECT_FALSE(device->saveScreenshot(scratchPath("too-early.png"))) << "no frame finished yet";
    device->beginFrame({0, 0, 0, 255});
    // A frame without quads is enough for a screenshot, so the failure that follows is due to the
    // directory alone.
    device->endFrame();
    EXPECT_FALSE(device->saveScreenshot("/nonexistent/dir/shot.png"));
    EXPECT_EQ(log.count("/nonexistent/dir/shot.png"), 1);
}

TEST(SdlRenderDevice, LoadsPicturesWithTheirSize) {
    // Width and height differ so that swapping them would show. The pixels are never looked at,
    // only the size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    const std::string path = scratchPath("seven-by-three.png");
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    auto device = SdlRenderDevice::offscreen(16, 16, 16, 16);
    const auto texture = device->loadTexture(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 7);
    EXPECT_EQ(texture->height(), 3);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// A frame is drawn whole, then with a marker over the panel, then without it, so the third frame
// redraws the marker's place. Any pixel inside the panel that is not the panel's red after the
// first or third frame was left out at a seam.
TEST(SdlRenderDevice, OnAWindowsSoftwareRendererQuadsThatMeetBetweenPixelsLeaveNoPixelUndrawn) {
    // A stretched picture at 0.9 pixels per design unit (a 1024 x 768 window showing 1138 x 853.5): its nine
    // parts meet between pixels, and so do the edges of the rectangles a partial redraw clips to. The window
    // is the dummy driver's, drawn by the software renderer as under Xvfb or without a GPU driver.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("seams", 0, 0, 1024, 768, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto device = SdlRenderDevice::forWindow(window, 1138, 853.5f);
        ASSERT_NE(device, nullptr);
        // The seams are a matter of the software renderer, so a window drawn by another one would
        // prove nothing here.
        ASSERT_TRUE(device->isSoftware());
        // Set before the first frame, so that frameOf has a finished picture to save from the
        // window.
        device->setKeepFrames(true);
        const SDL_Color red{200, 30, 30, 255};
        // One flat colour, so stretching the parts can't change it and every pixel inside the
        // panel has a single right value.
        auto picture = testing::plainPicture(*device, 200, 200, red);
        auto panel = NineSliceSprite::createWithFrame(SpriteFrame{picture, {0, 0, 200, 200}}, {40, 40, 40, 48});
        panel->setContentSize({560, 516});
        AffineTransform at;
        at.tx = 289.3f;
        at.ty = 169.6f;
        const auto drawFrame = [&](bool withMarker) {
            device->beginFrame({0, 0, 0, 255});
            panel->draw(*device, at, {255, 255, 255, 255});
            // The marker lies wholly inside the panel, and its fractional position puts its edges
            // between pixels: the left one is at 400.3 * 0.9 = 360.2.
            if (withMarker) device->draw(solidQuad(400.3f, 300.7f, 30.3f, 20.6f, {30, 30, 200, 255}));
            device->endFrame();
        };
        const char* frames[] = {"drawn whole", "a marker drawn over it", "the marker gone: its rectangle redrawn"};
        for (int i = 0; i < 3; ++i) {
            drawFrame(i == 1);
            // The marker's own pixels are not red, so this frame is not counted. It still has to
            // be drawn, or the third frame would have nothing to redraw.
            if (i == 1) continue;
            const auto frame = frameOf(*device, "seams" + std::to_string(i));
            // The panel's pixels: design 289.3 .. 849.3 across, 169.6 .. 685.6 up, inside by a pixel.
            int undrawn = 0;
            // The panel reaches from about 260.3 to 764.2 across and, counted from the top, from
            // about 151.1 to 615.4 down. The loops stay inside that, since a pixel the outer edge
            // only partly covers may rightly be either colour.
            for (int y = 154; y < 615; ++y)
                for (int x = 262; x < 763; ++x) undrawn += frame->at(x, y).r != red.r;
            EXPECT_EQ(undrawn, 0) << frames[i];
        }
    }
    // The block above has ended by now, so the device, picture and panel are gone before the
    // window they were drawn on.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL frees a renderer's textures together with the renderer, so the kept object outlives the SDL
// texture behind it. The second device has to notice this, count the quad as skipped and make no
// geometry call.
TEST(SdlRenderDevice, SkipsATextureThatOutlivedItsRenderer) {
    auto first = SdlRenderDevice::offscreen(16, 16, 16, 16);
    std::shared_ptr<Texture> kept = testing::plainPicture(*first, 16, 16, {255, 0, 0, 255});
    first.reset();  // a cache may still hold the picture
    auto second = SdlRenderDevice::offscreen(16, 16, 16, 16);
    QuadDraw quad = solidQuad(0, 0, 16, 16, {255, 255, 255, 255});
    // The quad would be drawn as a solid one without a texture; with the outlived one it must not
    // fall back to that, which the zero geometry calls confirm.
    quad.texture = kept.get();
    second->beginFrame({0, 0, 0, 255});
    second->draw(quad);
    second->endFrame();
    EXPECT_EQ(second->lastFrameStats().skipped, 1);
    EXPECT_EQ(second->lastFrameStats().geometryCalls, 0);
    kept.reset();  // must not free what SDL already freed with its renderer
}

}  // namespace
}  // namespace tolvane
