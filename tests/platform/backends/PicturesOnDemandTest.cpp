// Pictures when they are needed: sizes from file headers, pixels decoded on
// the first draw or prepare, released when unused and decoded again unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "FrameReader.h"
#include "LogCapture.h"
#include "Pictures.h"
#include "TempDir.h"
#include "actions/Animate.h"
#include "resources/FileUtils.h"
#include "resources/PictureHeader.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scene/Node.h"
#include "sdl/PictureStore.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/SdlTexture.h"

namespace tolvane {
namespace {

using testing::Frame;
using testing::LogCapture;
using testing::TempDir;

// Checks the life of a picture from header to pixels and back, using small files written for the
// purpose and an offscreen SDL device. A loaded texture knows its size at once; its pixels come in
// by a draw, or by prepare() followed by decoding from the PictureStore's queue. Most streaming
// tests run without a worker and call decodeQueued() themselves, so they decide exactly when a
// decode happens; time is likewise moved by hand through setClockSec(). The later fixtures add
// animations that load ahead and content trees with a denser set of pictures. The tests that use
// the shared caches and FileUtils clear them before their device goes.
const SDL_Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Reads in binary mode, so the bytes arrive unchanged and two files can be compared as strings. A
// file that cannot be opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ostringstream read;
    read << std::ifstream(path, std::ios::binary).rdbuf();
    return read.str();
}

// The bytes of a PNG signature and header chunk declaring w x h, and nothing a decoder could use.
std::string headerOnly(uint32_t w, uint32_t h) {
    // The length 5 is given because the bytes include zeros, at which a plain literal would end.
    // They declare 8 bits per channel, colour type RGBA and the standard methods.
    std::string body = "IHDR" + testing::bigEndian(w) + testing::bigEndian(h) + std::string("\x08\x06\x00\x00\x00", 5);
    // The chunk length 13 counts the two sides and the five bytes, 4 + 4 + 5, but not the type
    // name. The checksum is left at zero, so the cases accepted below rely on the header being
    // read without checking it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + testing::bigEndian(13) + body + testing::bigEndian(0) +
           std::string(32, '\0');
}

TEST(PictureHeader, ReadsTheSizeAndDeclaredDensityAndRefusesWhatNoPictureOfOursIs) {
    TempDir dir("header");
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "plain.png", 6, 4, kRed, kGreen, kBlue, kWhite));
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "dense.png", 6, 4, kRed, kGreen, kBlue, kWhite, "2"));
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "odd.png", 6, 4, kRed, kGreen, kBlue, kWhite, "two"));
    // A transparent quadrant gives the WebP files real alpha, which matters most for the lossy
    // case, where alpha is stored apart from the colours.
    const SDL_Color clear{0, 0, 0, 0};
    ASSERT_TRUE(testing::writeQuadrantWebp(dir / "lossless.webp", 6, 4, kRed, kGreen, kBlue, clear));
    ASSERT_TRUE(testing::writeQuadrantWebp(dir / "dense.webp", 6, 4, kRed, kGreen, kBlue, clear, "1.5"));
    ASSERT_TRUE(testing::writeQuadrantWebp(dir / "lossy.webp", 6, 4, kRed, kGreen, kBlue, kWhite, "", true));
    ASSERT_TRUE(testing::writeQuadrantWebp(dir / "lossy-alpha.webp", 6, 4, kRed, kGreen, kBlue, clear, "2", true));
    // A simple lossless file's size is in its image chunk; that chunk's bytes 21 to 24 from the start.
    std::string wide = fileBytes(dir / "lossless.webp");
    // Width and height are stored less one in 14 bits each. These three bytes set all the width
    // bits and the low eight of the height, which declares 16384 x 256. That is about 4.2 million
    // pixels, well under the 32 million accepted below, so the refusal is due to the side alone.
    wide[21] = '\xff';
    wide[22] = '\xff';
    wide[23] = '\x3f';
    struct Case {
        const char* what;
        std::string bytes;
        int width, height;
        // Zero stands for a file that declares no density. The values used, 0, 1.5 and 2, are
        // exact in binary, so they can be compared with plain equality.
        double density;  // -1: refused
    } const cases[] = {
        {"a plain PNG gives its size and no density", fileBytes(dir / "plain.png"), 6, 4, 0},
        {"the generator's text chunk gives the density", fileBytes(dir / "dense.png"), 6, 4, 2},
        {"a density that is no number is ignored", fileBytes(dir / "odd.png"), 6, 4, 0},
        {"a side of exactly 8192 is accepted", headerOnly(8192, 16), 8192, 16, 0},
        {"a side over 8192 is refused", headerOnly(30000, 30000), 0, 0, -1},
        {"the most pixels allowed are accepted", headerOnly(8000, 4000), 8000, 4000, 0},
        {"more pixels than that are refused, each side within bounds", headerOnly(8000, 8000), 0, 0, -1},
        {"an empty picture is refused", headerOnly(0, 5), 0, 0, -1},
        {"a file that is no PNG is refused", "GIF89a not a png at all, but long enough to read", 0, 0, -1},
        {"a file cut short is refused", fileBytes(dir / "plain.png").substr(0, 20), 0, 0, -1},
        {"a lossless WebP gives its size and no density", fileBytes(dir / "lossless.webp"), 6, 4, 0},
        {"a WebP's density chunk gives the density", fileBytes(dir / "dense.webp"), 6, 4, 1.5},
        {"an opaque lossy WebP gives its size", fileBytes(dir / "lossy.webp"), 6, 4, 0},
        {"a lossy WebP with alpha and a density", fileBytes(dir / "lossy-alpha.webp"), 6, 4, 2},
        {"a WebP declaring a side over 8192 is refused", wide, 0, 0, -1},
        {"a WebP cut inside its first chunk is refused", fileBytes(dir / "dense.webp").substr(0, 24), 0, 0, -1},
        {"a RIFF file that is no WebP is refused", "RIFF\x10\0\0\0WAVEfmt \x04\0\0\0abcd", 0, 0, -1},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto header = parsePictureHeader(c.bytes, &error);
        // A refusal needs both an empty result and a reason; the continue keeps the checks below
        // from reading a header that is not there.
        if (c.density < 0) {
            EXPECT_FALSE(header.has_value()) << c.what;
            EXPECT_FALSE(error.empty()) << c.what;
            continue;
        }
        ASSERT_TRUE(header.has_value()) << c.what << ": " << error;
        EXPECT_EQ(header->width, c.width) << c.what;
        EXPECT_EQ(header->height, c.height) << c.what;
        EXPECT_EQ(header->density, c.density) << c.what;
    }
}

// Sets no source rectangle, which leaves the whole texture to be drawn; leftColourOf narrows it
// afterwards. The quad merely points at the texture, so the texture has to live until the draw.
QuadDraw wholePicture(const Texture& texture, float w, float h) {
    QuadDraw quad;
    quad.texture = &texture;
    quad.width = w;
    quad.height = h;
    return quad;
}

// Returns the saved file's bytes, so two frames can be compared whole without decoding them. The
// quad is always 40 x 20, whatever the picture's own size; pictures of different density thus fill
// the same area.
std::string drawAndSave(SdlRenderDevice& device, const Texture& texture, const std::string& path) {
    device.beginFrame({0, 0, 0, 255});
    device.draw(wholePicture(texture, 40, 20));
    device.endFrame();
    EXPECT_TRUE(device.saveScreenshot(path));
    return fileBytes(path);
}

TEST(PicturesOnDemand, AFilePictureHasItsSizeFromTheHeaderAndItsPixelsOnlyOnceDrawnAndComesBackUnchanged) {
    TempDir dir("on-demand");
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "quads.png", 8, 4, kRed, kGreen, kBlue, kWhite));
    auto device = SdlRenderDevice::offscreen(40, 20, 40, 20);
    ASSERT_NE(device, nullptr);
    // The cast is needed because residency, release and the path are asked of SdlTexture.
    const auto texture = std::dynamic_pointer_cast<SdlTexture>(device->loadTexture(dir / "quads.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_FALSE(texture->isResident()) << "loading reads the header only";
    EXPECT_TRUE(texture->isReady()) << "offscreen, a draw decodes it, so it counts as ready";

    const std::string first = drawAndSave(*device, *texture, dir / "first.png");
    EXPECT_TRUE(texture->isResident());
    Frame frame(dir / "first.png");
    // The 8 x 4 picture fills 40 x 20, so a quadrant covers 20 x 10 pixels and (5, 5) lies well
    // inside the first one, away from any blended edge.
    EXPECT_EQ(frame.at(5, 5), (testing::Rgba{255, 0, 0, 255})) << "the top-left quadrant is drawn top-left";
    // Drops the pixels by hand. The texture object stays valid, and the next draw has to fetch
    // them from the file again.
    texture->release();
    EXPECT_FALSE(texture->isResident());
    EXPECT_EQ(drawAndSave(*device, *texture, dir / "again.png"), first) << "decoded again, pixel for pixel the same";

    ASSERT_TRUE(testing::writeQuadrantWebp(dir / "quads.webp", 8, 4, kRed, kGreen, kBlue, kWhite));
    const auto webp = device->loadTexture(dir / "quads.webp");
    ASSERT_NE(webp, nullptr);
    EXPECT_EQ(webp->width(), 8);
    EXPECT_EQ(drawAndSave(*device, *webp, dir / "webp.png"), first) << "a lossless WebP draws as its PNG does";
    // The file still has 8 x 4 texels, and only the declared density halves its design size. Drawn
    // into the same 40 x 20 quad, it must therefore give the same frame as the PNG.
    ASSERT_TRUE(testing::writeQuadrantWebp(dir / "dense.webp", 8, 4, kRed, kGreen, kBlue, kWhite, "2"));
    const auto dense = device->loadTexture(dir / "dense.webp");
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->width(), 4) << "eight texels at two per design unit";
    EXPECT_EQ(drawAndSave(*device, *dense, dir / "dense.png"), first) << "the decoder steps over the density chunk";
}

TEST(PicturesOnDemand, OffscreenTextIsMeasuredAndRasterisedOnlyWhenDrawnAtThatSize) {
    auto device = SdlRenderDevice::offscreen(228, 128, 114, 64);  // twice the design size: text at 2x
    ASSERT_NE(device, nullptr);
    // Chosen for what makes measuring hard: spaces at the start, in a row and at the end, letters
    // reaching above and below the line, a single letter, and accents.
    const std::string strings[] = {"Tolvane",  "  spaced  out ", "x",
                                   "Wy,gj|[]", "1 234 567",      "\u00e9t\u00e9 \u00e0 l'ombre"};
    // One line is measured by the font's metrics; wrapped text (in a width that wraps the longer strings)
    // is drawn once for its size and keeps none of those pixels.
    for (const float maxWidth : {0.0f, 40.0f}) {
        for (const float size : {12.0f, 20.0f, 33.0f}) {
            for (const std::string& text : strings) {
                TextStyle style;
                // Read from the system's fonts, so the machine running the test needs DejaVu Sans
                // at this path.
                style.fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
                style.size = size;
                style.maxWidth = maxWidth;
                const std::string what = text + " at " + std::to_string(size) + " in " + std::to_string(maxWidth);
                const auto texture = std::dynamic_pointer_cast<SdlTexture>(device->renderText(style, text));
                ASSERT_NE(texture, nullptr) << what;
                EXPECT_FALSE(texture->isResident()) << what << ": measured, not kept rasterised";
                LogCapture log;
                device->beginFrame({0, 0, 0, 255});
                // Drawn at the measured size, unlike the file pictures, since the test is about
                // whether that size is right.
                device->draw(wholePicture(*texture, static_cast<float>(texture->width()),
                                          static_cast<float>(texture->height())));
                device->endFrame();
                // Drawing checks the rasterised surface against the measured size and refuses a mismatch.
                EXPECT_TRUE(texture->isResident()) << what << "\n" << log.text();
            }
        }
    }
}

TEST(PicturesOnDemand, APreparedPictureIsDecodedAheadAndReleasedOnceUnusedForTheReleaseTime) {
    TempDir dir("store");
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "a.png", 4, 4, kRed, kRed, kRed, kRed));
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "b.png", 4, 4, kBlue, kBlue, kBlue, kBlue));
    auto device = SdlRenderDevice::offscreen(4, 4, 4, 4);
    ASSERT_NE(device, nullptr);
    // Streaming without a worker: a prepared picture waits in the queue until the test calls
    // decodeQueued(), so the states in between can be checked without racing a thread.
    device->setStreaming(true, false);
    PictureStore& store = *device->pictures();
    const auto a = std::dynamic_pointer_cast<SdlTexture>(device->loadTexture(dir / "a.png"));
    const auto b = std::dynamic_pointer_cast<SdlTexture>(device->loadTexture(dir / "b.png"));
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->isReady()) << "streaming, a picture is ready only once its pixels are in";

    device->setClockSec(10);
    a->prepare();
    b->prepare();
    b->prepare();
    EXPECT_EQ(store.pending(), 2u) << "a picture asked for twice is decoded once";
    // Takes one picture from the queue, which leaves b waiting and shows that the order of asking
    // is kept.
    store.decodeQueued(1);
    EXPECT_TRUE(a->isReady());
    EXPECT_FALSE(b->isReady()) << "decoded in the order they were asked for";
    store.decodeQueued(1);
    // Two pictures of 4 x 4 pixels at 4 bytes each, 128 bytes in all.
    EXPECT_EQ(store.residentBytes(), 2u * 4 * 4 * 4);

    device->setClockSec(10 + kReleaseAfterSec - 0.5);
    device->beginFrame({0, 0, 0, 255});
    // Half a second before the release time is up for both. Drawing b starts its wait anew, while
    // a has not been used since the clock stood at 10.
    device->draw(wholePicture(*b, 4, 4));  // b stays in use
    device->endFrame();
    // Moving the clock is what releases pictures; no frame is drawn after it. By now a has been
    // idle for the release time plus 0.5 s and b for just 1 s.
    device->setClockSec(10 + kReleaseAfterSec + 0.5);
    EXPECT_FALSE(a->isResident()) << "unused for the release time";
    EXPECT_TRUE(b->isResident()) << "drawn within the release time";
    a->prepare();
    store.decodeQueued(1);
    EXPECT_TRUE(a->isReady()) << "a released picture is prepared again like a new one";
}

TEST(PicturesOnDemand, APictureOnScreenStaysInThroughFramesThatRepaintNothingAndThroughAPause) {
    // Frames that change nothing repaint nothing; the cards they still show must not be decoded again
    // (at the densest set the atlas takes a quarter of a second on the main thread).
    TempDir dir("shown");
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "a.png", 4, 4, kRed, kRed, kRed, kRed));
    auto device = SdlRenderDevice::offscreen(4, 4, 4, 4);
    ASSERT_NE(device, nullptr);
    device->setStreaming(true, false);
    const auto a = std::dynamic_pointer_cast<SdlTexture>(device->loadTexture(dir / "a.png"));
    ASSERT_TRUE(a);
    // Plays a frame that looks the same each time, with only the clock moving on, so the device
    // has no reason to repaint after the first.
    const auto frameAt = [&](double sec) {
        device->setClockSec(sec);
        device->beginFrame({0, 0, 0, 255});
        device->draw(wholePicture(*a, 4, 4));
        device->endFrame();
    };
    // Ten frames a second until 2 s past the release time. The loop includes both ends, so it
    // plays one frame more than the count expected below, and that one is the first, which has to
    // be painted.
    for (int tenth = 0; tenth <= 10 * (kReleaseAfterSec + 2); ++tenth) frameAt(tenth / 10.0);
    EXPECT_EQ(device->framesUnchanged(), static_cast<uint64_t>(10 * (kReleaseAfterSec + 2)))
        << "only the first frame repaints";
    EXPECT_TRUE(a->isResident()) << "shown in every frame";
    // Jumps far past the release time without a frame in between. Going by the last use alone
    // would release the picture, yet it is still what the screen shows.
    device->setClockSec(60);  // the first frame after a minute without frames
    EXPECT_TRUE(a->isResident()) << "still on screen from the last frame";
}

TEST(PicturesOnDemand, AWindowsWorkerDeliversPreparedPicturesAtTheStartOfAFrame) {
    TempDir dir("worker");
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "a.png", 16, 16, kRed, kGreen, kBlue, kWhite));
    auto device = SdlRenderDevice::offscreen(4, 4, 4, 4);
    ASSERT_NE(device, nullptr);
    device->setStreaming(true, true);
    const auto a = device->loadTexture(dir / "a.png");
    ASSERT_NE(a, nullptr);
    a->prepare();
    // The worker runs in real time, so this polls for up to 500 times 2 ms, about a second, and
    // stops as soon as the picture is ready instead of sleeping for a fixed time.
    for (int attempt = 0; attempt < 500 && !a->isReady(); ++attempt) {
        SDL_Delay(2);
        // Gives the device the chance to take in what the worker has finished. The clock stays
        // below 1 s, so nothing comes near being released.
        device->setClockSec(attempt * 0.002);
    }
    EXPECT_TRUE(a->isReady());
}

// A node that shows an animation's frames as a sprite would, remembering their indices.
class FrameShower final : public Node, public FrameDisplay {
public:
    // Keeps a copy of the frame, and with it a hold on its texture, for the test to draw. The list
    // grows by one per change, so it also shows a frame being set twice.
    void setSpriteFrame(const SpriteFrame& frame) override {
        current = frame;
        shown.push_back(static_cast<int>(frame.rect.x));
    }
    SpriteFrame spriteFrame() const override { return current; }
    SpriteFrame current;
    std::vector<int> shown;
};

// An animation of count 8 x 8 file frames on a streaming device without a worker, whose frame k is all
// red when k is even and all blue when odd; frame k's rectangle x is k, so a FrameShower names it.
class StreamedAnimationTest : public ::testing::Test {
protected:
    // Runs before each test. An ASSERT that fails here skips the test body, so the tests can rely
    // on the device and on all 24 frames being there.
    void SetUp() override {
        device = SdlRenderDevice::offscreen(8, 8, 8, 8);
        ASSERT_NE(device, nullptr);
        device->setStreaming(true, false);
        for (int k = 0; k < kCount; ++k) {
            const SDL_Color c = k % 2 == 0 ? kRed : kBlue;
            const std::string path = dir / ("f" + std::to_string(k) + ".png");
            ASSERT_TRUE(testing::writeQuadrantPng(path, 8, 8, c, c, c, c));
            auto texture = std::dynamic_pointer_cast<SdlTexture>(device->loadTexture(path));
            ASSERT_NE(texture, nullptr);
            // Kept a second time beside the animation, as SdlTexture, so a test can ask which
            // frames are in while the animation plays.
            frames.push_back(texture);
            // The rectangle starts at x 0 here. The test that reads a FrameShower's list sets x to
            // the frame's index itself; the other one draws the frames and leaves it.
            animation->frames.push_back({texture, {0, 0, 8, 8}});
        }
        animation->delayPerFrameSec = kDelaySec;
    }
    // One frame of the window: the clock moves, the actions step, the frame shown is drawn.
    void frame(Animate& animate, FrameShower& node) {
        // The clock goes first, so that pictures released or taken in at the new time are settled
        // before the animation chooses a frame and the draw uses it.
        nowSec += kFrameSec;
        device->setClockSec(nowSec);
        animate.step(kFrameSec);
        device->beginFrame({0, 0, 0, 255});
        // Before the animation has set a frame there is no texture to point at.
        if (node.current.texture) device->draw(wholePicture(*node.current.texture, 8, 8));
        device->endFrame();
    }
    std::size_t framesIn() const {
        return static_cast<std::size_t>(
            std::count_if(frames.begin(), frames.end(), [](const auto& f) { return f->isResident(); }));
    }

    static constexpr int kCount = 24;
    // A frame of the animation lasts 0.05 s, which is two window frames of 0.025 s; all 24 take
    // 1.2 s.
    static constexpr double kDelaySec = 0.05, kFrameSec = 0.025;
    static constexpr std::size_t kFrameBytes = 8 * 8 * 4;
    // Members are destroyed in reverse order, so the animation and the textures go before the
    // device they were loaded from, and the files go last.
    TempDir dir{"streamed"};
    std::unique_ptr<SdlRenderDevice> device;
    std::vector<std::shared_ptr<SdlTexture>> frames;
    std::shared_ptr<Animation> animation = std::make_shared<Animation>();
    double nowSec = 10;
};

TEST_F(StreamedAnimationTest, AnAnimationStartedWhileItsFramesLoadPlaysFromItsFirstFrameAndAsksOnlyAFewAhead) {
    for (int k = 0; k < kCount; ++k) animation->frames[k].rect.x = static_cast<float>(k);
    FrameShower node;
    const auto animate = Animate::create(animation);
    animate->startWithTarget(&node);
    // Frame 0 and the two after it. Asking for all 24 at the start would put the late frames in
    // memory long before they are needed.
    EXPECT_EQ(device->pictures()->pending(), 3u) << "the first frames are asked for, not all of them";
    frame(*animate, node);
    EXPECT_EQ(node.shown, (std::vector<int>{0})) << "nothing in yet: the first frame, waiting for no decode";
    // Together with the first one this makes five steps, 0.125 s, and 0.125 / 0.05 falls in frame
    // 2.
    for (int step = 0; step < 4; ++step) frame(*animate, node);  // frame 2 is due
    // Brings in one picture, the first asked for, which is frame 0. Frame 2 is due but has no
    // pixels yet, so the animation has to stay where it is.
    device->pictures()->decodeQueued(1);
    frame(*animate, node);
    EXPECT_EQ(node.shown, (std::vector<int>{0})) << "only frame 0 is in: it is shown until a later one is";
    device->pictures()->decodeQueued(100);
    // The seventh step, at 0.175 s, falls in frame 3. The animation goes straight there, without
    // showing the frames it missed while loading.
    frame(*animate, node);
    EXPECT_EQ(node.shown.back(), 3) << "the frame due once it is in";
    EXPECT_LE(framesIn(), 6u) << "never more than the window and the frames the budget keeps";
}

TEST_F(StreamedAnimationTest, ALongAnimationHoldsItsBudgetKeepsPicturesNeverPreparedAndGetsReleasedFramesBack) {
    // Room for two frames of 8 x 8 x 4 = 256 bytes each, so 512 bytes for an animation of 24
    // frames.
    device->pictures()->setStreamedBudget(2 * kFrameBytes);
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "felt.png", 8, 8, kGreen, kGreen, kGreen, kGreen));
    const auto felt = std::dynamic_pointer_cast<SdlTexture>(device->loadTexture(dir / "felt.png"));
    ASSERT_NE(felt, nullptr);
    // Drawn before the animation starts, to have a picture of frame 0 to compare with once it has
    // been released and decoded again.
    const std::string first = drawAndSave(*device, *frames[0], dir / "first.png");
    device->setClockSec(nowSec);
    felt->drawHandle();  // a table picture, in, never prepared, and not drawn for the 1.2 s of the animation

    FrameShower node;
    const auto animate = Animate::create(animation);
    animate->startWithTarget(&node);
    std::size_t most = 0;
    while (!animate->isDone()) {
        frame(*animate, node);
        device->pictures()->decodeQueued(100);  // the worker keeps up
        most = std::max(most, framesIn());
    }
    // Used by the frame drawn: the frame shown, the one due and the two after (3 when they are the same).
    EXPECT_LE(most, 4u) << "a long animation holds its window, not the frames it has passed";
    EXPECT_EQ(node.current.texture, frames[kCount - 1]) << "it played to its last frame";
    EXPECT_TRUE(felt->isResident()) << "a picture never prepared is not the budget's to release";

    // An ASSERT, because the check of the second decode would mean nothing if the pixels had never
    // left.
    ASSERT_FALSE(frames[0]->isResident()) << "the first frame went with the budget";
    frames[0]->prepare();
    device->pictures()->decodeQueued(1);
    EXPECT_EQ(drawAndSave(*device, *frames[0], dir / "again.png"), first) << "and comes back pixel for pixel";
}

TEST(PicturesOnDemand, APictureWhoseHeaderDeclaresAHugeSideIsRefusedBeforeDecodingWhereverItIsNamed) {
    TempDir content("huge");
    const std::string huge = content.write("ui/huge.png", headerOnly(30000, 30000));
    // An atlas of one frame, "a", that names the huge picture as its texture, so the refusal is
    // also reached by way of the atlas.
    content.write("ui/cards.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>a</key><dict>"
                  "<key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>width</key><integer>1"
                  "</integer><key>height</key><integer>1</integer></dict></dict><key>metadata</key><dict>"
                  "<key>texture</key><string>huge.png</string></dict></dict></plist>");
    auto device = SdlRenderDevice::offscreen(4, 4, 4, 4);
    ASSERT_NE(device, nullptr);
    FileUtils::shared().reset();
    FileUtils::shared().setRoot(content.path());
    FileUtils::shared().addSearchPath("ui");
    TextureCache::shared().setDevice(device.get());
    // Three ways by which a game names a picture. They go through the same cache, and each has to
    // come back empty and not with a frame that points at nothing.
    const std::pair<const char*, std::function<bool()>> uses[] = {
        {"a picture", [] { return TextureCache::shared().load("huge.png") != nullptr; }},
        {"an atlas texture", [] { return SpriteFrameCache::shared().find("a").value_or(SpriteFrame{}).isValid(); }},
        {"a particle texture", [] { return TextureCache::shared().wholeFrame("huge.png").isValid(); }},
    };
    LogCapture log;
    SpriteFrameCache::shared().addFramesFromFile("cards.plist");
    for (const auto& [what, isShown] : uses) EXPECT_FALSE(isShown()) << what;
    // Exactly one line, although the file is named by the atlas and by the three uses: a refusal
    // is remembered and not reported again.
    EXPECT_EQ(log.count("refused picture \"" + huge + "\": it declares a side over 8192 pixels"), 1) << log.text();
    // The device is local to this test while the caches are shared, so they let go of it and of
    // their textures before it is destroyed.
    TextureCache::shared().setDevice(nullptr);
    TextureCache::shared().clear();
    SpriteFrameCache::shared().clear();
    FileUtils::shared().reset();
}

TEST(PicturesOnDemand, AWebPDecodesToTheWindowsPixelFormatAndOneWhoseBodyIsCutGivesOneClearLineAndNoPixels) {
    TempDir dir("webp-decode");
    const SDL_Color clear{0, 0, 0, 0};
    ASSERT_TRUE(testing::writeQuadrantWebp(dir / "whole.webp", 6, 4, kRed, kGreen, kBlue, clear));
    ASSERT_TRUE(testing::writeQuadrantPng(dir / "whole.png", 6, 4, kRed, kGreen, kBlue, clear));
    // The surfaces belong to the caller, which frees them below.
    SDL_Surface* webp = decodePictureFile(dir / "whole.webp");
    SDL_Surface* png = decodePictureFile(dir / "whole.png");
    ASSERT_NE(webp, nullptr);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(webp->format->format, SDL_PIXELFORMAT_ARGB8888) << "no conversion left for the texture to do";
    for (int y = 0; y < 4; ++y) {
        // Rows are found through each surface's own pitch, as a row may be padded beyond its 6
        // pixels and the two need not be padded alike.
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(webp->pixels) + y * webp->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(png->pixels) + y * png->pitch);
        // Compares whole 32-bit words, alpha included, so the transparent quadrant is checked as
        // strictly as the others.
        for (int x = 0; x < 6; ++x) EXPECT_EQ(a[x], b[x]) << "pixel " << x << ", " << y << " as the PNG's";
    }
    SDL_FreeSurface(webp);
    SDL_FreeSurface(png);

    // The header is whole (its size is read and accepted); the picture's data is not.
    const std::string bytes = fileBytes(dir / "whole.webp");
    const std::string cut = dir / "cut.webp";
    // Drops the last 8 bytes. The size stands near the start of the file and stays readable; what
    // is missing is the end of the image data.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() - 8);
    ASSERT_TRUE(readPictureHeader(cut, nullptr).has_value()) << "the case is a body cut short, not a bad header";
    LogCapture log;
    EXPECT_EQ(decodePictureFile(cut), nullptr);
    EXPECT_EQ(log.count("cannot load picture \"" + cut + "\": it cannot be decoded as WebP"), 1) << log.text();
}

// A content tree with a 1x and a 2x set (and no 3x), the caches on an offscreen device, and the set restored after.
class PictureSetsTest : public ::testing::Test {
protected:
    // Lays out three pictures in both sets: card agrees in size, dense declares its own density,
    // and wrong has a 2x file that does not match its 1x one.
    void SetUp() override {
        std::filesystem::create_directories(content / "ui");
        ASSERT_TRUE(testing::writeQuadrantPng(content / "ui/card.png", 8, 4, kRed, kGreen, kBlue, kWhite));
        std::filesystem::create_directories(content / "@2x/ui");
        // The 2x picture's quadrants are swapped left for right, so a draw shows which set it came from.
        ASSERT_TRUE(testing::writeQuadrantPng(content / "@2x/ui/card.png", 16, 8, kGreen, kRed, kWhite, kBlue));
        ASSERT_TRUE(testing::writeQuadrantPng(content / "ui/dense.png", 8, 4, kRed, kRed, kRed, kRed));
        // At the set's scale 24 texels would be 12 units wide; at the declared 3 they are 8, like
        // the 1x file. This shows which of the two is used.
        ASSERT_TRUE(testing::writeQuadrantPng(content / "@2x/ui/dense.png", 24, 12, kBlue, kBlue, kBlue, kBlue, "3"));
        ASSERT_TRUE(testing::writeQuadrantPng(content / "ui/wrong.png", 8, 4, kRed, kRed, kRed, kRed));
        // At 2x this is 10 / 2 = 5 units wide and 2 high, against 8 x 4 for the 1x file.
        ASSERT_TRUE(testing::writeQuadrantPng(content / "@2x/ui/wrong.png", 10, 4, kBlue, kBlue, kBlue, kBlue));
        device = SdlRenderDevice::offscreen(8, 4, 8, 4);
        ASSERT_NE(device, nullptr);
        FileUtils::shared().reset();
        FileUtils::shared().setRoot(content.path());
        FileUtils::shared().addSearchPath("ui");
        TextureCache::shared().setDevice(device.get());
    }
    // The caches let go of the device first, while the fixture still owns it, and FileUtils
    // forgets the temporary tree before its files go.
    void TearDown() override {
        TextureCache::shared().setDevice(nullptr);
        TextureCache::shared().clear();
        SpriteFrameCache::shared().clear();
        FileUtils::shared().reset();
    }
    // The colour at the middle of the left half of the 8 x 4 frame after drawing frame over all of it.
    testing::Rgba leftColourOf(const SpriteFrame& frame) {
        QuadDraw quad = wholePicture(*frame.texture, 8, 4);
        // The rectangle is passed on in design units as the frame has it. Scaling it to the texels
        // of the set in use is left to the device, and that is part of what is tested.
        quad.srcX = frame.rect.x;
        quad.srcY = frame.rect.y;
        quad.srcW = frame.rect.width;
        quad.srcH = frame.rect.height;
        device->beginFrame({0, 0, 0, 255});
        device->draw(quad);
        device->endFrame();
        EXPECT_TRUE(device->saveScreenshot(content / "frame.png"));
        // Drawn over 8 x 4 pixels, the left half is 4 wide, so (1, 1) lies in the top-left
        // quadrant of whatever the rectangle picks.
        return Frame(content / "frame.png").at(1, 1);
    }

    TempDir content{"sets"};
    std::unique_ptr<SdlRenderDevice> device;
};

const testing::Rgba kRedPixel{255, 0, 0, 255}, kGreenPixel{0, 255, 0, 255}, kBluePixel{0, 0, 255, 255};

TEST_F(PictureSetsTest, PicturesOfADenserSetKeepTheirDesignSizeAndAtlasRectanglesPickTheSameRegion) {
    TextureCache::shared().usePictureScale(3);  // no 3x set: the 2x one answers
    const auto card = TextureCache::shared().load("card.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), 8);
    EXPECT_EQ(card->height(), 4);
    EXPECT_EQ(std::dynamic_pointer_cast<SdlTexture>(card)->path(), content / "@2x/ui/card.png");
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kGreenPixel) << "the 2x pixels are drawn";
    // In the 16 x 8 file this is the region from (8, 0), 8 x 4 texels, which is the top-right
    // quadrant: red in the 2x picture, where the 1x one has green.
    EXPECT_EQ(leftColourOf({card, {4, 0, 4, 2}}), kRedPixel) << "a rectangle in design units, scaled to texels";
    const auto dense = TextureCache::shared().load("dense.png");
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->width(), 8) << "24 texels at the density its file declares, 3";
    const auto wrong = TextureCache::shared().load("wrong.png");
    ASSERT_NE(wrong, nullptr);
    // Nothing was loaded from the 1x set before, so there is no earlier size to keep. The next
    // test loads it at 1x first and gets the other outcome.
    EXPECT_EQ(wrong->width(), 5) << "a file is taken as its set's scale says, even when it disagrees with 1x";
}

TEST_F(PictureSetsTest, AChangeOfSetSwapsThePixelsOfTheTexturesSpritesHoldInPlace) {
    const auto card = TextureCache::shared().load("card.png");
    const auto wrong = TextureCache::shared().load("wrong.png");
    ASSERT_TRUE(card && wrong);
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kRedPixel) << "1x first";
    LogCapture log;
    TextureCache::shared().usePictureScale(2);
    // Compares the pointers: sprites hold this very object, so it has to change in place for them
    // to follow the set.
    EXPECT_EQ(TextureCache::shared().load("card.png"), card) << "the same texture, now of the 2x set";
    EXPECT_EQ(card->width(), 8);
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kGreenPixel);
    // Sprites were laid out for a width of 8; taking the 2x file would shrink it to 5 under them.
    // So the swap is refused for this picture alone, with one line in the log, while card moves
    // on.
    EXPECT_EQ(wrong->width(), 8) << "a picture whose 2x file would change its design size keeps its 1x file";
    EXPECT_EQ(log.count("wrong.png"), 1) << log.text();
    TextureCache::shared().usePictureScale(1);
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kRedPixel) << "and back";
}

TEST_F(PictureSetsTest, AnAtlasTextureComesFromTheSetInUseAndMovesWithIt) {
    content.write("ui/cards.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>right</key>"
                  "<dict><key>x</key><integer>4</integer><key>y</key><integer>0</integer><key>width</key><integer>4"
                  "</integer><key>height</key><integer>2</integer></dict></dict><key>metadata</key><dict>"
                  "<key>texture</key><string>card.png</string></dict></dict></plist>");
    TextureCache::shared().usePictureScale(2);
    ASSERT_TRUE(SpriteFrameCache::shared().addFramesFromFile("cards.plist"));
    const SpriteFrame right = SpriteFrameCache::shared().find("right").value_or(SpriteFrame{});
    ASSERT_TRUE(right.isValid());
    // A plain pointer to look through; the frame in right keeps the texture alive.
    const auto* texture = dynamic_cast<const SdlTexture*>(right.texture.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->path(), content / "@2x/ui/card.png") << "loaded while the 2x set is in use";
    // The rectangle (4, 0, 4, 2) is the right half of the top in design units. It stays the same
    // in both sets, and only the colour found there tells them apart.
    EXPECT_EQ(leftColourOf(right), kRedPixel) << "the 2x texture's top-right quadrant";
    TextureCache::shared().usePictureScale(1);
    EXPECT_EQ(texture->path(), content / "ui/card.png") << "and moved with the set";
    EXPECT_EQ(leftColourOf(right), kGreenPixel);
}

TEST_F(PictureSetsTest, OnAWindowTheOldPixelsAreDrawnUntilTheNewSetsAreIn) {
    device->setStreaming(true, false);
    const auto card = std::dynamic_pointer_cast<SdlTexture>(TextureCache::shared().load("card.png"));
    ASSERT_NE(card, nullptr);
    // This draw also brings the 1x pixels in, which the swap below needs in order to have
    // something to show meanwhile.
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kRedPixel);
    TextureCache::shared().usePictureScale(2);
    EXPECT_TRUE(card->isSwapping());
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kRedPixel) << "no black frame: the 1x pixels meanwhile";
    // The new file was queued by the change of set, without a prepare() from the test. Once it is
    // decoded, the pixels are exchanged and the swap is over.
    device->pictures()->decodeQueued(1);
    EXPECT_FALSE(card->isSwapping());
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kGreenPixel);
}

// An animation's frame asked for just before the window changes set: the file decoded is the old set's,
// but the texture has moved to the new one meanwhile. Those pixels would not fit (a 3x frame went
// undrawn at fullscreen, logged as 100 x 100 texels instead of 300 x 300); they are dropped, and the
// frame asked for again decodes the new set's file.
TEST_F(PictureSetsTest, APictureMovedToAnotherSetWhileItsOldFileDecodesTakesTheNewSetsPixels) {
    device->setStreaming(true, false);
    const auto card = std::dynamic_pointer_cast<SdlTexture>(TextureCache::shared().load("card.png"));
    ASSERT_NE(card, nullptr);
    // Queues the 1x file and draws nothing, so unlike in the test before there are no old pixels
    // to keep showing when the set changes.
    card->prepare();
    TextureCache::shared().usePictureScale(2);
    EXPECT_EQ(card->path(), content / "@2x/ui/card.png") << "no pixels in yet: it moves at once";
    LogCapture log;
    // Decodes the job queued before the move, the 8 x 4 file, while the texture now expects the 16
    // x 8 one.
    device->pictures()->decodeQueued(1);
    EXPECT_FALSE(card->isResident()) << "the 1x pixels are not taken for the 2x file";
    EXPECT_EQ(log.count("not drawn"), 0) << log.text();
    // Has to be accepted as a new request: the dropped decode must not leave the texture marked as
    // already asked for, or it would never get its pixels.
    card->prepare();
    device->pictures()->decodeQueued(1);
    EXPECT_TRUE(card->isResident());
    EXPECT_EQ(leftColourOf({card, {0, 0, 8, 4}}), kGreenPixel);
}

}  // namespace
}  // namespace tolvane
