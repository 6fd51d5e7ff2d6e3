// idle-skip: whole rounds of a table-like scene (SyntheticTable) per second
// of wall time on the headless runner, stepping every frame against skipping
// idle frames, with the share of frames skipped and whether the two runs'
// signatures (every callback's frame and clock reading) are the same.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "SyntheticTable.h"
#include "headless/HeadlessRunner.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sdl/SdlRenderDevice.h"

namespace tolvane::bench {
namespace {

constexpr int64_t kStartSeconds = 1'700'000'000;

struct RunFigures {
    double roundsPerSec = 0;
    double virtualSecPerRound = 0;
    double skippedShare = 0;
    uint64_t signature = 0;
};

SpriteFrame cardFace(SdlRenderDevice& device) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 52, 65, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 245, 245, 235, 255));
    SpriteFrame frame{device.textureFromSurface(s), Rect{0, 0, 52, 65}};
    SDL_FreeSurface(s);
    return frame;
}

RunFigures playRounds(int rounds, bool skipIdleFrames) {
    Director::shared().setAnimationInterval(1.0 / 60.0);
    HeadlessDef def;
    def.startSeconds = kStartSeconds;
    def.skipIdleFrames = skipIdleFrames;
    HeadlessRunner runner(def);
    if (!runner.isReady()) std::exit(1);
    auto scene = Scene::create();
    auto table = std::make_shared<SyntheticTable>(cardFace(runner.device()), [&runner] { return runner.frames(); });
    scene->addChild(table);
    Director::shared().runWithScene(scene);
    table->start();
    const auto start = std::chrono::steady_clock::now();
    runner.runWhile([&] { return table->roundsPlayed() < rounds; }, std::numeric_limits<double>::infinity());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RunFigures figures;
    figures.roundsPerSec = rounds / wall;
    figures.virtualSecPerRound = runner.elapsedSec() / rounds;
    figures.skippedShare = static_cast<double>(runner.skippedFrames()) / static_cast<double>(runner.frames());
    figures.signature = table->signature();
    return figures;
}

}  // namespace
}  // namespace tolvane::bench

int main(int argc, char** argv) {
    using namespace tolvane::bench;
    int rounds = 20;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0 && std::atoi(argv[2]) > 0) {
        rounds = std::atoi(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
        return 2;
    }
    const RunFigures plain = playRounds(rounds, false);
    const RunFigures skipping = playRounds(rounds, true);
    std::printf("idle-skip: %d rounds of a table-like scene on the headless runner (%.0f virtual s a round)\n", rounds,
                plain.virtualSecPerRound);
    std::printf("  frame by frame       %9.1f rounds/s\n", plain.roundsPerSec);
    std::printf("  skipping idle frames %9.1f rounds/s   %.1f %% of frames skipped\n", skipping.roundsPerSec,
                100 * skipping.skippedShare);
    std::printf("  speed-up             %9.2f x\n", skipping.roundsPerSec / plain.roundsPerSec);
    std::printf("  signatures           %s (%016llx)\n",
                plain.signature == skipping.signature ? "identical" : "DIFFERENT",
                static_cast<unsigned long long>(skipping.signature));
    return plain.signature == skipping.signature ? 0 : 1;
}
