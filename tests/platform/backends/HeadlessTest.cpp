// The headless runner: virtual time, injected touches through the show-all
// mapping, recorded audio on the virtual clock, and frames saved on demand,
// checked against a stored reference frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "FixtureScene.h"
#include "FrameReader.h"
#include "LogCapture.h"
#include "Pictures.h"
#include "actions/Actions.h"
#include "app/Application.h"
#include "headless/HeadlessRunner.h"
#include "scene/Director.h"
#include "sdl/PictureStore.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/SdlTexture.h"
#include "widgets/Button.h"
#include "widgets/Sprite.h"

#ifndef TOLVANE_GOLDEN_DIR
#error "TOLVANE_GOLDEN_DIR must name the folder of the reference frames"
#endif

namespace tolvane {
namespace {

using testing::Frame;
using testing::LogCapture;
using testing::Rgba;

// The name is fixed per caller, so a later call with the same name points at the same file and a
// new screenshot replaces the old one. Tests that need two frames at once must use two names.
std::string scratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tolvane-headless-" + name)).string();
}

// Starts each test on a known window model; the runner restores the director when it goes.
class HeadlessTest : public ::testing::Test {
protected:
    // The director is shared by the whole process, so both values are set again before each test.
    // The 1138 x 640 area and the 60 frames a second are what the pixel and frame counts below are
    // worked out from, unless a test sets its own design area.
    void SetUp() override {
        Director::shared().setDesignResolution({1138, 640});
        Director::shared().setAnimationInterval(1.0 / 60.0);
    }
};

// One runner serves the whole test, so frame counts and tick counts are running totals; a new
// check in the middle shifts the numbers after it.
TEST_F(HeadlessTest, VirtualTimeMovesOnlyWhenTheRunnerSteps) {
    HeadlessDef def;
    def.startSeconds = 1'700'000'000;
    HeadlessRunner runner(def);
    ASSERT_TRUE(runner.isReady());
    EXPECT_EQ(clock::nowSeconds(), 1'700'000'000) << "the clock seam reads the virtual start";

    auto scene = Scene::create();
    int ticks = 0;
    scene->schedule(
        "tick", [&](float) { ++ticks; }, 0.5f);
    Director::shared().runWithScene(scene);

    struct Case {
        const char* behaviour;
        double seconds;
        uint64_t frames;  // frames after this call, in total
    };
    // At 60 frames a second, 0.26 s is 15.6 frames, which rounds to 16 and brings the total from
    // 60 to 76. The refused values leave that total alone. NaN needs its own row because it fails
    // ordered comparisons, so a plain test for negative time would let it through; 1e300 s would
    // be more frames than a uint64_t can hold.
    const Case cases[] = {
        {"no time runs no frame", 0, 0},
        {"one second is sixty frames", 1.0, 60},
        {"a part of a second rounds to whole frames", 0.26, 76},
        {"a refused advance runs nothing", -1, 76},
        {"NaN is refused too", std::nan(""), 76},
        {"so is a time too long to be meant", 1e300, 76},
    };
    LogCapture log;
    for (const Case& c : cases) {
        runner.advance(c.seconds);
        EXPECT_EQ(runner.frames(), c.frames) << c.behaviour;
    }
    // One report each for -1, NaN and 1e300; the zero advance is accepted without one.
    EXPECT_EQ(log.count("refused"), 3);
    // This is frame 77, so the elapsed time is 77 / 60 = 1.2833 s and the millisecond clock reads
    // 1283 past the start after rounding.
    runner.step();
    EXPECT_NEAR(runner.elapsedSec(), 77.0 / 60.0, 1e-9);
    EXPECT_EQ(clock::nowMilliseconds(), 1'700'000'000'000 + std::llround(77000.0 / 60.0));
    EXPECT_EQ(ticks, 2) << "a half-second callback ran at 0.5 s and 1.0 s of 1.28 s";

    // 86'400 s is one day, added to the wall clock alone. The 1283 ms already run stay in the sum,
    // and the frame count must not change.
    runner.jumpClock(86'400);
    EXPECT_EQ(clock::nowMilliseconds(), 1'700'086'400'000 + std::llround(77000.0 / 60.0)) << "a day later";
    EXPECT_EQ(runner.frames(), 77u) << "without a frame";
    runner.jumpClock(-1);
    EXPECT_EQ(log.count("only moves on"), 1);
    // Thirty more frames bring the frame time from 1.28 s to 1.78 s, which passes the 1.5 s tick
    // but not the one at 2.0 s. Had the scheduler seen the jump, the day would have counted as
    // well.
    runner.advance(0.5);
    EXPECT_EQ(ticks, 3) << "callbacks count frames, not the jump";
}

// Uses a zero width to make the runner unusable, then calls it anyway: advancing must run no
// frame, a tap must be harmless and a screenshot must return false. The height is left at its
// default, which is the 640 in the expected message.
TEST_F(HeadlessTest, AnUnusableFrameSizeIsReportedOnceAndEveryCallStaysSafe) {
    LogCapture log;
    HeadlessDef def;
    def.frameWidth = 0;
    HeadlessRunner runner(def);
    EXPECT_FALSE(runner.isReady());
    EXPECT_EQ(log.count("0 x 640"), 1);
    runner.advance(1.0);
    runner.tap(10, 10);
    EXPECT_FALSE(runner.screenshot(scratchPath("never.png")));
    EXPECT_EQ(runner.frames(), 0u);
}

// The recorded time is the virtual start plus the time advanced, 1000 + 2 = 1002 s, so it does not
// depend on how long the test really takes.
TEST_F(HeadlessTest, RecordsAudioCallsAtTheirVirtualTime) {
    HeadlessDef def;
    def.startSeconds = 1000;
    HeadlessRunner runner(def);
    runner.advance(2.0);
    runner.audio().playEffect("Sound/btMusic.mp3");
    ASSERT_EQ(runner.audio().calls().size(), 1u);
    EXPECT_NEAR(runner.audio().calls()[0].timeSec, 1002.0, 1e-6);
}

TEST_F(HeadlessTest, TouchesReachTheNodeUnderThemThroughTheLetterBox) {
    // A 1138 x 640 design area in a 1138 x 1000 frame: bars of 180 pixels above and below.
    HeadlessDef def;
    // The width fits at scale 1 and the height has 1000 - 640 = 360 pixels to spare, which gives
    // the two bars of 180.
    def.frameWidth = 1138;
    def.frameHeight = 1000;
    HeadlessRunner runner(def);
    auto scene = Scene::create();
    auto target = Node::create();
    target->setContentSize({50, 50});
    target->setPosition(100, 100);
    scene->addChild(target);
    // Holds the last location the listener was given, even for a touch it turns down. The
    // lower-bar check relies on that.
    Vec2 seen{-1, -1};
    int began = 0, ended = 0;
    TouchListener listener;
    // The return value tells the dispatcher whether the listener claims the touch. One that misses
    // the target returns false and must bring no onEnded, which is why ended is 2 after three
    // touches.
    listener.onBegan = [&](const Touch& touch) {
        seen = touch.location;
        const bool onTarget = target->hitTest(touch.location);
        began += onTarget ? 1 : 0;
        return onTarget;
    };
    listener.onEnded = [&](const Touch&) { ++ended; };
    Director::shared().eventDispatcher().addTouchListener(listener, *target);
    Director::shared().runWithScene(scene);
    runner.step();

    // Design (125, 125) is frame pixel (125, 1000 - 180 - 125).
    runner.touchDownAtPixel(125, 695);
    runner.touchUpAtPixel(125, 695);
    EXPECT_NEAR(seen.x, 125, 0.01);
    EXPECT_NEAR(seen.y, 125, 0.01);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);

    // Pixel row 875 lies in the lower bar; a mapping that forgot the bar would put it on the node (y 125).
    runner.touchDownAtPixel(125, 875);
    runner.touchUpAtPixel(125, 875);
    EXPECT_EQ(began, 1) << "a touch in the lower bar is below the design area";
    // Row 875 maps to design y 1000 - 180 - 875 = -55. The first touch left seen.y at 125, so a
    // negative value proves that this touch reached the listener with the bar taken into account.
    EXPECT_LT(seen.y, 0);

    // The target covers 100 to 150 on both axes, so (110, 140) is a hit without any conversion
    // from frame pixels.
    runner.tap(110, 140);
    EXPECT_EQ(began, 2) << "design coordinates are taken as they are";
    EXPECT_EQ(ended, 2);
}

// Sets its own design resolution when launched, as the game does.
class SmallDesignApp final : public Application {
public:
    // Replaces the design area chosen in SetUp. The opaque red panel fills the new one, so a pixel
    // inside it is red unless something lies on top, and black marks the bars.
    bool launchFinished() override {
        Director::shared().setDesignResolution({200, 100});
        auto scene = Scene::create();
        PanelDef def;
        def.size = {200, 100};
        def.backgroundColor = {255, 0, 0};
        def.backgroundOpacity = 255;
        scene->addChild(Panel::create(def));
        Director::shared().runWithScene(scene);
        return true;
    }
    void enteredBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
};

// A 200 x 100 area in a 400 x 400 frame is drawn at scale 2 and fills rows 100 to 299. The 10 x 10
// square becomes 20 x 20 pixels on rows 280 to 299, so row 295 hits it, row 250 shows the red
// panel above it and row 50 lies in the upper bar.
TEST_F(HeadlessTest, ScreenshotsShowTheStateAtTheirVirtualTimeInTheLaunchedDesignArea) {
    HeadlessDef def;
    def.frameWidth = 400;
    def.frameHeight = 400;
    HeadlessRunner runner(def);
    SmallDesignApp app;
    ASSERT_TRUE(runner.launch(app));
    // Must come after launch, because the app creates the running scene there.
    auto mover = Panel::create(PanelDef{{10, 10}, {0, 0, 255}, 255, false});
    Director::shared().runningScene()->addChild(mover, 1);
    mover->runAction(MoveTo::create(1.0, {190, 0}));

    struct Case {
        const char* behaviour;
        double advanceSec;
        int blueColumn;  // frame pixel x where the blue square shows, on the design area's bottom row
    };
    // The advances add up to 0, 0.5 and 1.5 s. The square's left edge is then at design x 0, 95
    // and 190, so at scale 2 its middle is at columns 10, 200 and 390. The last case runs past the
    // one-second move to show that the square stays put.
    const Case cases[] = {
        {"before any time the square is at its start", 0, 10},
        {"half-way through the move it is half-way", 0.5, 200},
        {"after the move it rests at the target", 1.0, 390},
    };
    for (const Case& c : cases) {
        runner.advance(c.advanceSec);
        const std::string path = scratchPath("moving.png");
        ASSERT_TRUE(runner.screenshot(path)) << c.behaviour;
        const Frame frame(path);
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(frame.at(200, 50), (Rgba{0, 0, 0, 255})) << "the 200 x 100 design area is letter-boxed";
        EXPECT_EQ(frame.at(c.blueColumn, 295), (Rgba{0, 0, 255, 255})) << c.behaviour;
        EXPECT_EQ(frame.at(c.blueColumn, 250), (Rgba{255, 0, 0, 255})) << c.behaviour << ": the panel above it";
    }
    runner.sendToBackground();
    runner.bringToForeground();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

// The first runner sits in its own block so that it is gone, and has restored the director, before
// the second one is made.
TEST_F(HeadlessTest, AFrameOnAWindowIsResizedAsAWindowIsAndAnOffscreenFrameRefuses) {
    {
        LogCapture log;
        HeadlessRunner offscreen;
        EXPECT_FALSE(offscreen.resizeFrame(300, 200));
        EXPECT_EQ(log.count("only a frame on a window can be resized"), 1);
    }
    HeadlessDef def;
    def.frameWidth = 400;
    def.frameHeight = 400;
    def.frameOnWindow = true;
    HeadlessRunner runner(def);
    ASSERT_TRUE(runner.isReady()) << "a hidden window of the dummy driver";
    SmallDesignApp app;
    ASSERT_TRUE(runner.launch(app));
    Director::shared().runningScene()->addChild(Panel::create(PanelDef{{10, 10}, {0, 0, 255}, 255, false}), 1);
    // At side 400 the scale is 2, as in the screenshot test. At side 800 it is 4: the area fills
    // rows 200 to 599 and the square covers columns 0 to 39 and rows 560 to 599, so (20, 590) is
    // blue and (20, 500) is red.
    const struct {
        int width, blueX, blueY, redY;  // a square frame's side; where the square and the panel above it show
    } sizes[] = {{400, 10, 295, 250}, {800, 20, 590, 500}};
    for (const auto& size : sizes) {
        // The first size is the one the window was created with, so that pass checks the frame
        // before any resize.
        if (size.width != def.frameWidth) {
            ASSERT_TRUE(runner.resizeFrame(size.width, size.width));
        }
        // Draws a frame at the current size before the picture is taken.
        runner.step();
        const std::string path = scratchPath("window-frame.png");
        ASSERT_TRUE(runner.screenshot(path));
        const Frame frame(path);
        ASSERT_EQ(frame.width(), size.width);
        EXPECT_EQ(frame.at(size.blueX, size.blueY), (Rgba{0, 0, 255, 255})) << size.width;
        EXPECT_EQ(frame.at(size.blueX, size.redY), (Rgba{255, 0, 0, 255})) << size.width;
        // An eighth of the side is row 50 or 100, inside upper bars that are 100 and 200 pixels
        // high.
        EXPECT_EQ(frame.at(size.width / 2, size.width / 8), (Rgba{0, 0, 0, 255})) << size.width << ": the bar";
    }
}

// A dialog of the kinds of node a real one holds: a picture, wrapped text with
// a line break, and a titled button with pressed and disabled faces.
void addDialog(Scene& scene, int z) {
    // The dialog's lower-left corner is at design (369, 200). The 64 x 32 picture, scaled to 384 x
    // 224 and centred in it, covers x 377 to 761 and y 208 to 432; the pixel checks in the shade
    // test depend on these numbers.
    const std::string picture = testing::writeQuadrantPng("dialog-face.png", 64, 32);
    auto dialog = Node::create();
    dialog->setContentSize({400, 240});
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition({569, 320});
    auto background = Sprite::create(picture);
    background->setPosition(200, 120);
    background->setScale(6, 7);
    dialog->addChild(background);
    LabelDef text;
    text.text = "Not enough coins.\nVisit the shop.";
    text.maxWidth = 300;
    text.align = TextAlign::Center;
    auto message = Label::create(text);
    message->setPosition(200, 140);
    dialog->addChild(message);
    ButtonDef button;
    button.normal = button.pressed = button.disabled = picture;
    button.title = "Shop";
    button.zoomScale = 0;
    auto shop = Button::create(button);
    shop->setPosition(200, 50);
    dialog->addChild(shop);
    scene.addChild(dialog, z);
}

TEST_F(HeadlessTest, AShadeLargerThanTheWindowDimsAllOfIt) {
    struct Case {
        const char* behaviour;
        bool dialogAbove;  // added after the shade at the same z, as the screens do
    };
    // Each case builds its own runner inside the loop, so the second starts from a restored
    // director and a fresh scene.
    for (const Case& c : {Case{"alone", false}, Case{"under a dialog", true}}) {
        HeadlessDef def;
        def.frameWidth = 1138;
        def.frameHeight = 640;
        HeadlessRunner runner(def);
        SmallDesignApp app;
        ASSERT_TRUE(runner.launch(app));
        // The app has just set 200 x 100, so this must follow launch. With the design area equal
        // to the frame, design units and pixels match one to one.
        Director::shared().setDesignResolution({1138, 640});
        Scene* scene = Director::shared().runningScene();
        auto white = Panel::create(PanelDef{{1138, 640}, {255, 255, 255}, 255, false});
        scene->addChild(white, 1);
        // Centred on the window, the shade reaches from -631 to 1769 across and from -380 to 1020
        // up, past all four edges. Black at opacity 128 over white leaves 255 - 128 = 127.
        auto shade = Panel::create(PanelDef{{2400, 1400}, {0, 0, 0}, 128, true});
        shade->setAnchorPoint({0.5f, 0.5f});
        shade->setPosition({569, 320});
        scene->addChild(shade, 5);
        if (c.dialogAbove) addDialog(*scene, 5);
        runner.advance(0.1);
        const std::string path = scratchPath("shade.png");
        ASSERT_TRUE(runner.screenshot(path));
        const Frame frame(path);
        ASSERT_FALSE(frame.empty());
        // Two points near opposite corners and one at x 200, left of the dialog's picture, so the
        // same values hold with and without the dialog.
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{1135, 637}, std::pair{200, 320}})
            EXPECT_NEAR(frame.at(x, y).r, 127, 2) << c.behaviour << " at " << x << "," << y;
        // Both nodes have z 5, so this also checks that the one added later is drawn on top. The
        // window's middle is tested only without the dialog, which would cover it.
        if (c.dialogAbove) {
            // The picture's top-left quadrant, drawn over the shade, keeps its own colour.
            EXPECT_EQ(frame.at(420, 250), (Rgba{230, 40, 40, 255})) << c.behaviour;
        } else {
            EXPECT_NEAR(frame.at(569, 320).r, 127, 2) << c.behaviour;
        }
    }
}

// Compares a frame with the stored one. Text may be rasterised a little
// differently by another FreeType, so the label's pixels get a loose bound.
struct FrameDifference {
    int strictMisses = 0;  // pixels outside the label off by more than a rounding
    int labelMisses = 0;   // pixels inside the label off by more than a glyph's edge
    // The base for the share of label pixels that may differ.
    int labelPixels = 0;
};

// Walks the size of the expected frame, and Frame::at does no bounds check, so the caller must
// first make sure that both frames have the same size.
FrameDifference compareFrames(const Frame& expected, const Frame& actual, const FramePixelRect& labelArea) {
    FrameDifference d;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const Rgba e = expected.at(x, y), a = actual.at(x, y);
            // The worst of the three colour channels decides; alpha is not compared. Outside the
            // label, 200 against 203 still passes and 200 against 204 is a miss.
            const int diff = std::max({std::abs(e.r - a.r), std::abs(e.g - a.g), std::abs(e.b - a.b)});
            const bool inLabel =
                x >= labelArea.x && x < labelArea.x + labelArea.w && y >= labelArea.y && y < labelArea.y + labelArea.h;
            d.labelPixels += inLabel ? 1 : 0;
            if (inLabel) {
                d.labelMisses += diff > 96 ? 1 : 0;
            } else {
                d.strictMisses += diff > 3 ? 1 : 0;
            }
        }
    }
    return d;
}

// The 480 x 270 area fits the 400 x 250 frame at scale 400 / 480 = 0.833, which makes it 225
// pixels high and leaves 25 rows for the two bars.
TEST_F(HeadlessTest, TheFixtureSceneLooksLikeItsReferenceFrame) {
    Director::shared().setDesignResolution({480, 270});
    HeadlessDef def;
    def.frameWidth = 400;  // a smaller frame of another shape: scaled down and letter-boxed
    def.frameHeight = 250;
    HeadlessRunner runner(def);
    // fixture.label is a plain pointer into the scene, so the fixture has to stay alive until the
    // label's box has been read below.
    testing::FixtureScene fixture = testing::makeFixtureScene();
    Director::shared().setClearColor({20, 90, 50, 255});
    Director::shared().runWithScene(fixture.scene);
    runner.step();
    const std::string actualPath = scratchPath("fixture-scene.png");
    ASSERT_TRUE(runner.screenshot(actualPath));
    // The clear colour lives in the shared director, so black is put back once the picture is
    // saved; other tests here expect black bars.
    Director::shared().setClearColor({0, 0, 0, 255});

    const std::string goldenPath = std::string(TOLVANE_GOLDEN_DIR) + "/fixture-scene.png";
    // A value starting with 1 stores the new frame as the reference. The skip leaves the test at
    // once, so a frame is never compared with its own copy and reported as a pass.
    if (const char* update = std::getenv("TOLVANE_UPDATE_GOLDEN"); update != nullptr && update[0] == '1') {
        std::filesystem::copy_file(actualPath, goldenPath, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference frame written to " << goldenPath;
    }
    const Frame expected(goldenPath), actual(actualPath);
    // Has to come before the size checks, since width() and height() read through a null surface
    // when the file could not be loaded.
    ASSERT_FALSE(expected.empty()) << "no reference frame " << goldenPath
                                   << "; run with TOLVANE_UPDATE_GOLDEN=1 to make one";
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());

    // The label hangs directly on the scene, so its box is already in design coordinates, with y
    // pointing up.
    const Rect box = fixture.label->boundingBox();
    const FrameMapping& map = runner.device().mapping();
    // Frame rows count downwards, so the top row comes from the box's upper edge, y + height. The
    // area is widened by 2 pixels on each side, which absorbs the truncating casts and soft glyph
    // edges.
    const FramePixelRect labelArea{
        static_cast<int>(map.pixelX(box.x)) - 2, static_cast<int>(map.pixelY(box.y + box.height)) - 2,
        static_cast<int>(box.width * map.view().scale) + 4, static_cast<int>(box.height * map.view().scale) + 4};
    // A single strict miss fails the test, while up to a tenth of the label's pixels may differ,
    // rounded down: 57 of 576, for example.
    const FrameDifference d = compareFrames(expected, actual, labelArea);
    EXPECT_EQ(d.strictMisses, 0) << "pixels off outside the label; the frame is at " << actualPath;
    EXPECT_LE(d.labelMisses, d.labelPixels / 10) << "the label differs too much; the frame is at " << actualPath;
}

// The frame is about a tenth of the design area, so the 8 x 4 picture at scale 40 covers roughly
// 32 x 16 pixels, enough to compare.
TEST_F(HeadlessTest, StreamedPicturesAreReleasedByTheVirtualClockAndComeBackUnchanged) {
    HeadlessDef def;
    def.frameWidth = 114;
    def.frameHeight = 64;
    def.drawEveryFrame = true;
    def.streamPictures = true;
    HeadlessRunner runner(def);
    ASSERT_TRUE(runner.isReady());
    auto scene = Scene::create();
    auto picture = Sprite::create(testing::writeQuadrantPng("streamed.png", 8, 4));
    picture->setPosition(569, 320);
    picture->setScale(40);
    scene->addChild(picture);
    Director::shared().runWithScene(scene);
    // Holding the texture here lets the test ask about it while the sprite is hidden. The cast
    // gives null for another kind of texture, and the assertion then stops the test.
    const auto texture = std::dynamic_pointer_cast<SdlTexture>(picture->spriteFrame().texture);
    ASSERT_NE(texture, nullptr);

    runner.step();
    ASSERT_TRUE(texture->isResident()) << "drawn, so decoded";
    // Two names, because both files are read only at the end and the second screenshot must not
    // replace the first.
    const std::string first = scratchPath("streamed-first.png"), again = scratchPath("streamed-again.png");
    ASSERT_TRUE(runner.screenshot(first));
    picture->setVisible(false);
    // Goes one second past the release time while the sprite is hidden. This is virtual time, so
    // the test does not really wait.
    runner.advance(kReleaseAfterSec + 1);
    EXPECT_FALSE(texture->isResident()) << "undrawn for the release time of the frames' own clock";
    picture->setVisible(true);
    // Showing the sprite is followed by a frame, since it is drawing that brings the pixels back.
    runner.step();
    EXPECT_TRUE(texture->isResident()) << "decoded again when shown again";
    ASSERT_TRUE(runner.screenshot(again));
    const Frame before(first), after(again);
    ASSERT_FALSE(before.empty() || after.empty());
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            // Compares alpha as well as colour and allows no tolerance. The assertion ends the
            // test at the first difference instead of reporting thousands of pixels.
            ASSERT_EQ(after.at(x, y), before.at(x, y)) << "the same pixels after the release, at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace tolvane
