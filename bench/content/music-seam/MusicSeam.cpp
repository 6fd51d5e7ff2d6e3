// music-seam: how seamlessly each looping track joins its end to its start,
// decoded the way the game decodes it (tests/support/MusicSeam.h).
//
//   music-seam [ASSETS_DIR]
//
// For each track it prints the quiet run across the seam (samples below
// -50 dBFS at the end and at the start together, in ms) and the step in RMS
// level between the last and the first 100 ms (dB). A true loop has no quiet
// run and a small step; a piece that fades out has both.

#include <cstdio>
#include <string>

#include "MusicSeam.h"

namespace {

constexpr const char* kTracks[] = {"Sound/gameback.mp3", "Sound/game_bg_rapid.mp3", "sound/music/game_music.mp3"};

}  // namespace

int main(int argc, char** argv) {
    using namespace tolvane::testing;
    const std::string root = argc > 1 ? argv[1] : TOLVANE_ASSETS_DIR;
    const SilentMixer mixer;
    if (!mixer.ok()) {
        std::fprintf(stderr, "music-seam: no audio: %s\n", Mix_GetError());
        return 1;
    }
    int failed = 0;
    for (const char* track : kTracks) {
        const std::string path = root + "/res/" + track;
        const auto samples = decodeLikeTheGame(path);
        if (!samples || samples->size() < kSeamRate / 5) {
            std::fprintf(stderr, "music-seam: cannot decode %s: %s\n", path.c_str(), Mix_GetError());
            ++failed;
            continue;
        }
        const Seam seam = measureSeam(*samples);
        std::printf("%-28s %6.2f s  seam gap %6.1f ms  RMS last %6.1f dBFS, first %6.1f dBFS, step %5.1f dB\n", track,
                    double(samples->size()) / kSeamRate, seam.gapMs, seam.lastDbfs, seam.firstDbfs, seam.stepDb());
    }
    return failed ? 1 : 0;
}
