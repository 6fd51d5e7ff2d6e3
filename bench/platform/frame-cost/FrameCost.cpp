// frame-cost: CPU time per frame of a scene of 100 and of 1 000 sprites
// (runs of four textures, spinning, fading) drawn through our node tree,
// against a plain SDL2 loop that makes the same SDL_RenderGeometry calls in
// the same order on the same renderer. Rounds of the two alternate and the
// medians are compared, so a busy machine slows both alike.
//
// The software renderer (offscreen, no display) is always measured. A window
// is measured too when there is a display, or under xvfb-run when that is
// installed (the program runs itself again there with --window).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "PlainScene.h"
#include "actions/Actions.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/SdlTexture.h"
#include "support/Display.h"
#include "widgets/Sprite.h"

namespace tolvane::bench {
namespace {

// Odd on purpose for the median below: five values sorted leave index 2 as the true middle.
constexpr int kRounds = 5;
constexpr int kFramesPerRound = 20;
// The plain scene is handed this step on each frame, so its spin and fade advance by a sixtieth of
// a second however long the frame took to draw.
constexpr double kFrameSec = 1.0 / 60.0;

// Makes one texture per colour, in the order of the table, so SpriteSetup::texture can index the
// result directly.
std::vector<std::shared_ptr<Texture>> makeTextures(SdlRenderDevice& device) {
    const SDL_Color colours[kTextureCount] = {
        {230, 70, 60, 255}, {60, 170, 230, 255}, {240, 210, 70, 255}, {150, 90, 220, 255}};
    std::vector<std::shared_ptr<Texture>> textures;
    for (const SDL_Color& c : colours) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPictureSize, kPictureSize, 32, SDL_PIXELFORMAT_ARGB8888);
        // SDL_FillRect overwrites pixels and does not blend, so the order matters: the translucent
        // white covers all 48 x 48 pixels, then the opaque colour replaces the inner 40 x 40 and
        // leaves a 4 pixel border.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 200));
        const SDL_Rect inside{4, 4, kPictureSize - 8, kPictureSize - 8};
        SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        textures.push_back(device.textureFromSurface(s));
        SDL_FreeSurface(s);
    }
    return textures;
}

// Adds the sprites in the order of setups, which keeps those sharing a texture next to each other:
// 100 sprites make 10 runs of 10.
std::shared_ptr<Scene> makeNodeScene(const std::vector<SpriteSetup>& setups,
                                     const std::vector<std::shared_ptr<Texture>>& textures) {
    auto scene = Scene::create();
    for (const SpriteSetup& s : setups) {
        const SpriteFrame frame{textures[static_cast<std::size_t>(s.texture)], Rect{0, 0, kPictureSize, kPictureSize}};
        auto sprite = Sprite::createWithFrame(frame);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(s.x, s.y);
        sprite->setScale(s.scale);
        // The turn lasts one second, so its angle equals the speed in degrees per second: 45, 90
        // or 135.
        sprite->runAction(RepeatForever::create(RotateBy::create(1.0, s.spinDegPerSec)));
        // Has to follow the same curve as opacityAt, or the two sides would draw different
        // pictures: 255 down to 60 in one second and back up in the next, passing about 158 at
        // half a second.
        sprite->runAction(RepeatForever::create(Sequence::create(
            FadeTo::create(kFadeHalfSec, static_cast<uint8_t>(kFadeLow)), FadeTo::create(kFadeHalfSec, 255))));
        scene->addChild(sprite);
    }
    return scene;
}

// std::clock counts the processor time of the whole process, so time spent asleep or waiting does
// not count. 40 ms used over the 20 frames gives 2 ms per frame.
double cpuMsPerFrame(const std::function<void()>& frame) {
    const std::clock_t start = std::clock();
    for (int i = 0; i < kFramesPerRound; ++i) frame();
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / kFramesPerRound;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty, and an even count
// would give the upper of the two middle values.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void measure(SdlRenderDevice& device, const char* where) {
    const auto textures = makeTextures(device);
    std::vector<SDL_Texture*> handles;
    // These are borrowed pointers: textures owns what they point to and has to outlive each
    // PlainScene built below. Sharing them means both sides draw from the same textures.
    for (const auto& t : textures) handles.push_back(static_cast<const SdlTexture&>(*t).handle());
    Director& director = Director::shared();
    director.setDesignResolution({kDesignW, kDesignH});
    director.setClearColor({20, 80, 50, 255});
    director.setRenderDevice(&device);
    device.setDesignSize(kDesignW, kDesignH);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device.renderer(), &w, &h);
    director.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    SDL_RendererInfo info;
    SDL_GetRendererInfo(device.renderer(), &info);
    std::printf("frame-cost on %s (renderer \"%s\", %d x %d), median of %d rounds of %d frames, CPU time\n", where,
                info.name, w, h, kRounds, kFramesPerRound);
    std::printf("  sprites   ours ms/frame   plain ms/frame   ratio   tree+actions only ms/frame   draw calls\n");
    for (int count : {100, 1000}) {
        const auto setups = makeSetups(count);
        director.runWithScene(makeNodeScene(setups, textures));
        PlainScene plain(device.renderer(), handles, setups);
        const auto ours = [&] { director.stepFrame(); };
        const auto baseline = [&] { plain.frame(kFrameSec); };
        // The results are dropped; each side just runs 20 frames before the first timed round.
        cpuMsPerFrame(ours), cpuMsPerFrame(baseline);  // warm caches and the renderer's buffers
        std::vector<double> oursMs, plainMs, treeMs;
        for (int round = 0; round < kRounds; ++round) {
            oursMs.push_back(cpuMsPerFrame(ours));
            plainMs.push_back(cpuMsPerFrame(baseline));
            // The same frames again with the device's drawing off, which leaves the cost of the
            // tree and its actions. Drawing must be back on before the next round, or the figure
            // for ours would lack it too.
            device.setDrawing(false);
            treeMs.push_back(cpuMsPerFrame(ours));
            device.setDrawing(true);
        }
        // The last frames stepped through the device had drawing off, so one more drawn frame is
        // needed before its geometry calls are read for the table.
        director.stepFrame();
        const double o = median(oursMs), p = median(plainMs);
        std::printf("  %7d   %13.3f   %14.3f   %5.3f   %26.3f   %10d\n", count, o, p, o / p, median(treeMs),
                    device.lastFrameStats().geometryCalls);
        director.reset();
    }
    // The director is shared and outlives this call, while the caller destroys the device soon
    // after, so the pointer must not stay behind.
    director.setRenderDevice(nullptr);
}

int measureWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frame-cost: no video: %s\n", SDL_GetError());
        return 1;
    }
    // The display's refresh must not pace the loop being measured.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Window* window = SDL_CreateWindow("frame-cost", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          static_cast<int>(kDesignW), static_cast<int>(kDesignH), 0);
    auto device = SdlRenderDevice::forWindow(window, kDesignW, kDesignH);
    if (!device) return 1;
    const char* display = std::getenv("DISPLAY");
    const std::string where = std::string("a window on display ") + (display != nullptr ? display : "?");
    measure(*device, where.c_str());
    // The renderer belongs to the window, so the device goes first, then the window, and SDL is
    // shut down last.
    device.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace
}  // namespace tolvane::bench

int main(int argc, char** argv) {
    using namespace tolvane::bench;
    // This is how the program is started again under xvfb-run; returning here keeps the offscreen
    // figures from being measured and printed a second time.
    if (argc == 2 && std::strcmp(argv[1], "--window") == 0) return measureWindow();
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s [--window]\n", argv[0]);
        return 2;
    }
    {
        // The block ends the offscreen device's life before measureWindow starts video and makes a
        // device of its own.
        auto device = tolvane::SdlRenderDevice::offscreen(static_cast<int>(kDesignW), static_cast<int>(kDesignH),
                                                          kDesignW, kDesignH);
        if (!device) return 1;
        measure(*device, "the software renderer, offscreen");
    }
    std::fflush(stdout);  // the window's figures come from another process
    // A display already there is preferred to starting a virtual one. With neither, the run still
    // counts as a success, since the offscreen figures are already out.
    if (hasDisplay()) return measureWindow();
    if (hasXvfbRun()) return runUnderXvfb(argv[0], "--window");
    std::printf("no display and no xvfb-run: the window was not measured\n");
    return 0;
}
