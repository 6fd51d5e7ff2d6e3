// Drawing only what changed: which rectangles a frame damages, and that the
// device's partial redraws and skipped frames leave exactly the picture a
// whole redraw would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <vector>

#include "DeviceFrame.h"
#include "FrameReader.h"
#include "SolidQuad.h"
#include "sdl/FrameDamage.h"
#include "sdl/RedrawCheck.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/TexelRaster.h"

namespace tolvane {

// Tests damage tracking twice: first FrameDamage alone, with lists of small quads before and
// after, then a device with partial redraws, compared pixel by pixel with a fresh device that
// draws the same scene whole. A frame is recorded quad by quad, and finish then gives the
// rectangles that differ from the frame before. This printing operator stands in tolvane rather
// than in the unnamed namespace, so that the test library can find it when a check on rectangles
// fails.
std::ostream& operator<<(std::ostream& out, FramePixelRect r) {
    return out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
}

namespace {

using testing::solidQuad;

using testing::Frame;

constexpr FramePixelRect kArea{0, 0, 400, 200};

// One recorded quad; position and shade are the two things the cases vary.
struct Drawn {
    float x;  // a quad of 10 x 10 pixels at (x, 0), tinted by shade
    uint8_t shade = 255;
};

void record(FrameDamage& damage, const std::vector<Drawn>& frame) {
    for (const Drawn& d : frame) {
        // The key stands for what is drawn and the rectangle for where; x goes into both, the
        // shade into the key alone.
        QuadKey key;
        key.toWorld.tx = d.x;
        key.color.g = d.shade;
        damage.add(key, FramePixelRect{static_cast<int>(d.x), 0, 10, 10});
    }
}

TEST(FrameDamage, DamagesWhatChangedNowAndBeforeAndTheWholeAreaWhenThatIsCheaper) {
    // Quads are not compared by index alone: with 100 gone, 150 moves from index 3 to 2 and is
    // still not damaged. A move from 100 to 105 joins the spans 100 to 110 and 105 to 115 into one
    // of width 15. A quad at 395 would end at 405 and is cut at 400, leaving 5.
    struct Case {
        const char* behaviour;
        std::vector<Drawn> before, after;
        std::vector<FramePixelRect> damage;
    };
    const std::vector<Drawn> row = {{0}, {50}, {100}, {150}};
    const Case cases[] = {
        {"the same quads damage nothing", row, row, {}},
        {"a moved quad damages where it was and where it is", row, {{0}, {50}, {105}, {150}}, {{100, 0, 15, 10}}},
        {"a retinted quad damages its place", row, {{0}, {50, 7}, {100}, {150}}, {{50, 0, 10, 10}}},
        {"a quad gone from the middle damages its place", row, {{0}, {50}, {150}}, {{100, 0, 10, 10}}},
        {"a quad added at the end damages its place", row, {{0}, {50}, {100}, {150}, {300}}, {{300, 0, 10, 10}}},
        {"changes apart give a rectangle each",
         row,
         {{0, 1}, {50}, {100}, {150, 1}},
         {{0, 0, 10, 10}, {150, 0, 10, 10}}},
        {"damage outside the area is cut off", row, {{0}, {50}, {100}, {395}}, {{150, 0, 10, 10}, {395, 0, 5, 10}}},
        {"more rectangles than are worth clipping redraw everything",
         {{0}, {40}, {80}, {120}, {160}, {200}, {240}},
         {{0, 1}, {40, 1}, {80, 1}, {120, 1}, {160, 1}, {200, 1}, {240, 1}},
         {kArea}},
    };
    for (const Case& c : cases) {
        // A new FrameDamage has no frame to compare with, so before is finished once as the
        // baseline.
        FrameDamage damage;
        record(damage, c.before);
        EXPECT_EQ(damage.finish(kArea), std::vector<FramePixelRect>{kArea}) << "the first frame is drawn whole";
        record(damage, c.after);
        EXPECT_EQ(damage.finish(kArea), c.damage) << c.behaviour;
    }

    FrameDamage damage;
    record(damage, row);
    damage.finish(kArea);
    // The same row would damage nothing by itself, so the whole area below comes from invalidate.
    record(damage, row);
    damage.invalidate();
    EXPECT_EQ(damage.finish(kArea), std::vector<FramePixelRect>{kArea}) << "lost pixels are redrawn";
    EXPECT_TRUE(damage.wasWhole());
    record(damage, row);
    EXPECT_EQ(damage.finish(FramePixelRect{0, 0, 300, 200}),
              std::vector<FramePixelRect>{(FramePixelRect{0, 0, 300, 200})})
        << "a new area is drawn whole";
}

// A picture of random opaque and translucent texels: any texel sampled at another place shows.
std::shared_ptr<Texture> noisePicture(SdlRenderDevice& device, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t state = 12345;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int i = 0; i < w * h; ++i) {
        state = state * 1103515245u + 12345u;
        pixels[i] = ((state & 0x100000u) != 0 ? 0xff000000u : 0x90000000u) | (state >> 8 & 0xffffffu);
    }
    auto texture = device.textureFromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

// A quad of the whole picture at (x, y), scaled and turned clockwise by degrees.
QuadDraw pictureQuad(const Texture& picture, float x, float y, float scale, float degrees = 0) {
    QuadDraw quad;
    quad.texture = &picture;
    quad.width = static_cast<float>(picture.width());
    quad.height = static_cast<float>(picture.height());
    const float r = degrees * 3.14159265f / 180;
    quad.toWorld = {scale * std::cos(r), -scale * std::sin(r), scale * std::sin(r), scale * std::cos(r), x, y};
    return quad;
}

// Overlapping translucent and additive quads over scaled, turned and mirrored pictures, one of them
// reaching past the design area's left edge, so a wrong clip, a missing quad or a picture sampled
// elsewhere under another clip shows.
std::vector<QuadDraw> scene(const Texture& picture, float movingX, float turnDegrees) {
    QuadDraw mirrored = pictureQuad(picture, 130, 5, 1.37f);
    mirrored.flipX = true;
    std::vector<QuadDraw> quads = {solidQuad(0, 0, 200, 100, {40, 90, 40, 255}), pictureQuad(picture, -9.5f, 3, 1.37f),
                                   mirrored, solidQuad(20, 10, 80, 60, {200, 30, 30, 160}),
                                   solidQuad(movingX, 30, 40, 40, {30, 30, 220, 128})};
    QuadDraw turned = solidQuad(140, 50, 30, 20, {250, 250, 0, 200});
    const float r = turnDegrees * 3.14159265f / 180;
    turned.toWorld.a = std::cos(r);
    turned.toWorld.b = -std::sin(r);
    turned.toWorld.c = std::sin(r);
    turned.toWorld.d = std::cos(r);
    quads.push_back(turned);
    quads.push_back(pictureQuad(picture, 70 + movingX / 4, 40, 0.61f, 20 + turnDegrees));
    // Texel for pixel: every pixel centre samples a texel centre, where rounding tips one way or the other.
    quads.push_back(pictureQuad(picture, 110, 55, 0.5f));
    quads.push_back(solidQuad(60, 20, 50, 50, {90, 90, 90, 255}, true));
    quads.push_back(solidQuad(170, 80, 20, 10, {255, 255, 255, 255}));
    return quads;
}

void drawFrame(SdlRenderDevice& device, const std::vector<QuadDraw>& quads) {
    device.beginFrame(Color4B{10, 10, 30, 255});
    for (const QuadDraw& quad : quads) device.draw(quad);
    device.endFrame();
}

std::string savedFrame(SdlRenderDevice& device, const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / ("tolvane-damage-" + name + ".png")).string();
    EXPECT_TRUE(device.saveScreenshot(path));
    return path;
}

void expectSamePixels(const std::string& pathA, const std::string& pathB, const char* behaviour) {
    const Frame a(pathA), b(pathB);
    // b is read at a's coordinates, so both pictures must have the same size; the comparison is
    // exact, with no tolerance.
    ASSERT_FALSE(a.empty() || b.empty());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.at(x, y) == b.at(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0) << behaviour;
}

TEST(TexelRaster, APixelSamplesTheSameTexelsWhereverTheClipStarts) {
    // Noise texels; quads far from the frame's origin, as on a wide table. A texture coordinate stepped
    // along a row gathers the rounding of its step, so stepped from another first pixel it tips to the
    // neighbouring texel where the exact value lies on a texel (every third pixel of a picture magnified
    // three times).
    constexpr int kTexW = 64, kTexH = 16, kW = 1200, kH = 30;
    std::vector<Uint32> texels(kTexW * kTexH);
    uint32_t state = 99;
    for (Uint32& t : texels) t = 0xff000000u | ((state = state * 1103515245u + 12345u) >> 8);
    TexelView view;
    view.pixels = texels.data();
    view.pitchWords = kTexW;
    view.width = kTexW;
    view.height = kTexH;
    struct Quad {
        const char* what;
        float x, y, scale, turn;  // top-left corner, texels per pixel's inverse, slope of the top edge
    };
    const Quad quads[] = {
        {"texel for pixel", 1010, 5, 1, 0},
        {"magnified", 1003.3f, 2.1f, 1.37f, 0},
        {"magnified three times on whole pixels", 1000, 0, 3, 0},
        {"shrunk", 1007.7f, 4, 0.61f, 0},
        {"texel for pixel at a fraction", 1001.43f, 3.71f, 1, 0},
        {"turned", 1012, 3, 1, 0.12f},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    const auto* pixels = static_cast<const Uint32*>(target->pixels);
    for (const Quad& q : quads) {
        const auto corner = [](float x, float y, float u, float v) {
            return SDL_Vertex{{x, y}, {255, 255, 255, 255}, {u, v}};
        };
        const float w = kTexW * q.scale, h = kTexH * q.scale;
        const SDL_Vertex c0 = corner(q.x, q.y, 0, 0), c1 = corner(q.x + w, q.y + w * q.turn, 1, 0),
                         c3 = corner(q.x - h * q.turn, q.y + h, 0, 1);
        SDL_FillRect(target, nullptr, 0);
        rasterQuad(target, SDL_Rect{0, 0, kW, kH}, view, SDL_BLENDMODE_BLEND, c0, c1, c3);
        const std::vector<Uint32> whole(pixels, pixels + kW * kH);
        int differing = 0;
        for (int clipX = 995; clipX < 1100; ++clipX) {
            SDL_FillRect(target, nullptr, 0);
            rasterQuad(target, SDL_Rect{clipX, 0, kW - clipX, kH}, view, SDL_BLENDMODE_BLEND, c0, c1, c3);
            for (int y = 0; y < kH; ++y)
                for (int x = clipX; x < kW; ++x) differing += pixels[y * kW + x] == whole[y * kW + x] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << q.what;
    }
    SDL_FreeSurface(target);
}

class PartialRedraws : public ::testing::TestWithParam<bool> {};

TEST_P(PartialRedraws, RedrawOnlyTheDamageAndSkipUnchangedFramesLeavingTheWholeRedrawsPicture) {
    // A letter-boxed frame (2 pixels per design unit, bars left and right) so the mapping is not the identity.
    testing::DeviceFrame partialFrame(GetParam(), 460, 200, 200, 100);
    SdlRenderDevice* partial = partialFrame.device();
    ASSERT_NE(partial, nullptr);
    partial->setCheckingRedraws(true);
    const auto picture = noisePicture(*partial, 37, 29);
    ASSERT_NE(picture, nullptr);
    drawFrame(*partial, scene(*picture, 120, 0));
    EXPECT_EQ(partial->framesPresented(), 1u);

    drawFrame(*partial, scene(*picture, 120, 0));
    EXPECT_EQ(partial->framesPresented(), 1u) << "an unchanged frame is not presented";
    EXPECT_EQ(partial->framesUnchanged(), 1u);

    // Each step moves one quad over the pictures and turns others; each partial redraw must leave what a
    // whole redraw of the frame leaves (the check draws it on the same device) ...
    const struct { float x, degrees; } steps[] = {{124, 0}, {124, 7}, {60, 12}, {60, 12}, {10, 30}, {11.5f, 31}};
    for (const auto& s : steps) drawFrame(*partial, scene(*picture, s.x, s.degrees));
    const RedrawCheck& check = partial->redrawCheck();
    EXPECT_EQ(check.framesCompared, 7u) << "every partial redraw and unchanged frame is compared";
    EXPECT_EQ(check.framesDiffering, 0u) << check.describe();
    EXPECT_EQ(partial->framesUnchanged(), 2u);
    ASSERT_FALSE(partial->lastDamage().empty());
    EXPECT_LT(partial->lastDamage()[0].w, 200) << "a moved quad redraws less than the whole frame";

    // ... and what a fresh device draws.
    testing::DeviceFrame wholeFrame(GetParam(), 460, 200, 200, 100);
    SdlRenderDevice* whole = wholeFrame.device();
    ASSERT_NE(whole, nullptr);
    const auto wholePicture = noisePicture(*whole, 37, 29);
    drawFrame(*whole, scene(*wholePicture, 11.5f, 31));
    // The two rows run at once in separate processes: each saves its frames under names of its own.
    const std::string kind = GetParam() ? "window-" : "offscreen-";
    expectSamePixels(savedFrame(*partial, kind + "partial"), savedFrame(*whole, kind + "whole"),
                     "a partial redraw leaves what a whole one draws");

    // Frames not drawn leave the kept picture behind: the next drawn frame is whole.
    partial->setDrawing(false);
    drawFrame(*partial, scene(*picture, 90, 0));
    partial->setDrawing(true);
    drawFrame(*partial, scene(*picture, 90, 0));
    drawFrame(*whole, scene(*wholePicture, 90, 0));
    expectSamePixels(savedFrame(*partial, kind + "after-pause"), savedFrame(*whole, kind + "after-pause-whole"),
                     "after undrawn frames the picture is redrawn");
}

INSTANTIATE_TEST_SUITE_P(OffscreenAndOnASoftwareWindow, PartialRedraws, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return row.param ? std::string("OnAWindow") : std::string("Offscreen");
                         });

}  // namespace
}  // namespace tolvane
