#pragma once
// The catalogue of named frame animations: every animation the start screen
// registers, in registration order, with the files its frames are read from.
//
// Frame files are named by printf patterns with one %d. Most animations use a
// single pattern; some switch to a second pattern from a given frame on so that
// the printed number keeps a fixed width ("oo000%d" for 1-9, "oo00%d" for
// 10-40 gives 0001..0040). The table keeps both patterns exactly as the files
// are named instead of a width field, so a reader can grep a file name and find
// its row. Frame sizes are design sizes (the 1x set's pixels); they sit here
// so that layouts, tests and the contact sheet agree with the generator.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "PictureSets.h"

namespace tolvane::game {

// What a row shows; the generator draws each kind with its own routine.
enum class AnimationArt {
    Gesture,  // one avatar gesture (figure and gesture below)
    RocketGlow,
    RocketFlash,
    RocketImpact,
    RocketSmokeRing,
    BombExplosion,
    BombFuse,
    StraightBurst,
    TrioFlower,
    TrioBurst,
    LandlordFlash,
    LandlordFireworks,
    LoseStormCloud,
    LoseLightning,
    WinRainbow,
    WinSparkles,
    CrownGlint,
    SpringBanner,      // "春天": the landlord's opponents never played
    AntiSpringBanner,  // "反春": the landlord never played after the lead
};

// The three computer opponents, each with its own frame folder.
enum class AvatarFigure { None, Woman, Man, Youth };

// Avatar gestures, named by the two-letter file prefix they use.
enum class AvatarGesture { None, Play, Pass, Surprised, Lose, Win, Deal, Landlord };

struct AnimationSpec {
    std::string_view name;         // key in the animation cache
    std::string_view pattern;      // printf pattern of the frame files
    std::string_view widePattern;  // pattern from frame wideFrom on; empty when unused
    int wideFrom = 0;              // first frame number that uses widePattern
    int firstFrame = 1;
    int lastFrame = 1;
    float delaySec = 0.1f;  // time each frame is shown
    int loops = 1;          // times played; -1 repeats without end
    AnimationArt art = AnimationArt::Gesture;
    AvatarFigure figure = AvatarFigure::None;
    AvatarGesture gesture = AvatarGesture::None;
    int frameWidth = 0;  // design size of every frame (its pixels in the 1x set)
    int frameHeight = 0;
    float magnification = 1;  // scale the game shows the frames at
    PictureEdge edge = PictureEdge::Hard;
    PictureLook look = PictureLook::SoftEffect;  // the gestures and the banners are hard-edged
};

// Pixels per design unit of `spec`'s frames in the set of `setScale`.
double frameDensity(const AnimationSpec& spec, int setScale);

// Number of rows in the catalogue.
inline constexpr std::size_t kAnimationCount = 39;

// All rows, in registration order.
const std::array<AnimationSpec, kAnimationCount>& animationCatalogue();

// The row named `name`, or null when there is none.
const AnimationSpec* findAnimation(std::string_view name);

// Number of frames of `spec`.
int frameCount(const AnimationSpec& spec);

// File name of frame `frameNumber` (firstFrame..lastFrame) of `spec`.
std::string animationFrameFile(const AnimationSpec& spec, int frameNumber);

// Design size of the avatar gesture frames ("woman/", "man/", "youth/").
inline constexpr int kAvatarFrameWidth = 240;
inline constexpr int kAvatarFrameHeight = 300;

}  // namespace tolvane::game
