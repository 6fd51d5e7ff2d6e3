#include "AnimationCatalogue.h"

namespace tolvane::game {

namespace {

using Art = AnimationArt;
using Fig = AvatarFigure;
using Ges = AvatarGesture;

constexpr int kAW = kAvatarFrameWidth;
constexpr int kAH = kAvatarFrameHeight;
constexpr float kGestureDelay = 0.17f;

// One avatar gesture row: all gestures share the delay and the frame size.
constexpr AnimationSpec gesture(std::string_view name, std::string_view pattern, int last, Fig figure, Ges kind) {
    AnimationSpec spec{name, pattern, {}, 0, 1, last, kGestureDelay, 1, Art::Gesture, figure, kind, kAW, kAH};
    spec.look = PictureLook::HardEdged;
    return spec;
}

// One effect row.
constexpr AnimationSpec effect(std::string_view name, std::string_view pattern, std::string_view widePattern,
                               int wideFrom, int first, int last, float delaySec, int loops, Art art, int width,
                               int height) {
    return {name,  pattern, widePattern, wideFrom,  first, last,  delaySec,
            loops, art,     Fig::None,   Ges::None, width, height};
}

// `spec` as the game shows it: `magnification` times its design size.
constexpr AnimationSpec shown(AnimationSpec spec, float magnification, PictureEdge edge) {
    spec.magnification = magnification;
    spec.edge = edge;
    return spec;
}

// A row of hard-edged art (a banner with its caption).
constexpr AnimationSpec hardEdged(AnimationSpec spec) {
    spec.look = PictureLook::HardEdged;
    return spec;
}

constexpr PictureEdge kHard = PictureEdge::Hard;
constexpr PictureEdge kSoft = PictureEdge::Soft;

constexpr std::array<AnimationSpec, kAnimationCount> kCatalogue = {{
    gesture("nvchupai", "woman/CP%d.png", 7, Fig::Woman, Ges::Play),
    gesture("nvbuchu", "woman/BC%d.png", 7, Fig::Woman, Ges::Pass),
    gesture("nvJY", "woman/JY%d.png", 5, Fig::Woman, Ges::Surprised),
    gesture("nvshupai", "woman/SP%d.png", 8, Fig::Woman, Ges::Lose),
    gesture("nvyingpai", "woman/YP%d.png", 5, Fig::Woman, Ges::Win),
    gesture("nvfapai", "woman/FP%d.png", 11, Fig::Woman, Ges::Deal),
    gesture("nvdizhu", "woman/DZ%d.png", 7, Fig::Woman, Ges::Landlord),
    gesture("nanchupai", "man/CP%d.png", 7, Fig::Man, Ges::Play),
    gesture("nanbuchu", "man/BC%d.png", 5, Fig::Man, Ges::Pass),
    gesture("nanJY", "man/JY%d.png", 5, Fig::Man, Ges::Surprised),
    gesture("nanshupai", "man/SP%d.png", 7, Fig::Man, Ges::Lose),
    gesture("nanyingpai", "man/YP%d.png", 8, Fig::Man, Ges::Win),
    gesture("nanfapai", "man/FP%d.png", 10, Fig::Man, Ges::Deal),
    gesture("nandizhu", "man/DZ%d.png", 7, Fig::Man, Ges::Landlord),
    gesture("nan1chupai", "youth/CP%d.png", 8, Fig::Youth, Ges::Play),
    gesture("nan1buchu", "youth/BC%d.png", 5, Fig::Youth, Ges::Pass),
    gesture("nan1JY", "youth/JY%d.png", 5, Fig::Youth, Ges::Surprised),
    gesture("nan1shupai", "youth/SP%d.png", 7, Fig::Youth, Ges::Lose),
    gesture("nan1yingpai", "youth/YP%d.png", 8, Fig::Youth, Ges::Win),
    gesture("nan1fapai", "youth/FP%d.png", 11, Fig::Youth, Ges::Deal),
    gesture("nan1dizhu", "youth/DZ%d.png", 6, Fig::Youth, Ges::Landlord),
    // Rocket pieces are shown at scale 4. They are soft glows, so they keep far
    // fewer pixels than they cover (see PictureSets.h).
    shown(effect("HJbo", "huojian/bo-%d.png", {}, 0, 1, 26, 0.03f, 1, Art::RocketGlow, 256, 320), 4, kSoft),
    shown(effect("HJguang", "huojian/guang-%d.png", {}, 0, 1, 11, 0.03f, 1, Art::RocketFlash, 384, 256), 4, kSoft),
    shown(effect("HJoo", "huojian/oo000%d.png", "huojian/oo00%d.png", 10, 1, 40, 0.03f, 1, Art::RocketImpact, 320, 256),
          4, kSoft),
    shown(effect("HJyan", "huojian/yuan%d.png", {}, 0, 1, 26, 0.03f, 1, Art::RocketSmokeRing, 320, 200), 4, kSoft),
    effect("ZDbao", "zhadan/bao000%d.png", "zhadan/bao00%d.png", 10, 1, 25, 0.03f, 1, Art::BombExplosion, 400, 360),
    effect("ZDhuo", "zhadan/huo000%d.png", {}, 0, 1, 5, 0.03f, -1, Art::BombFuse, 48, 64),
    effect("HEbzx", "he/bzx000%d.png", "he/bzx00%d.png", 10, 1, 25, 0.045f, 1, Art::StraightBurst, 520, 300),
    effect("HEhua", "he/898000%d.png", "he/89800%d.png", 10, 1, 10, 0.045f, 1, Art::TrioFlower, 420, 300),
    effect("HEdui", "he/3e000%d.png", "he/3e00%d.png", 10, 1, 20, 0.045f, 1, Art::TrioBurst, 520, 300),
    effect("dzdh", "kaishi/i000%d.png", "kaishi/i00%d.png", 10, 2, 14, 0.08f, 1, Art::LandlordFlash, 360, 240),
    // Fireworks, sparkles and the storm cloud are shown at scale 2 with hard
    // edges, so they carry every pixel they cover.
    shown(
        effect("dzdh1", "yanhua/1000%d.png", "yanhua/100%d.png", 10, 2, 12, 0.08f, 1, Art::LandlordFireworks, 240, 200),
        2, kHard),
    // Played at scale 2 from the top edge of the result dialog.
    shown(effect("shulei", "lose/dian000%d.png", {}, 0, 1, 9, 0.1f, 1, Art::LoseStormCloud, 280, 180), 2, kHard),
    // Replaces "lose/dian_00.png" at scale 1, so it is drawn at twice the size.
    effect("shulei1", "lose/vvvx000%d.png", {}, 0, 1, 9, 0.1f, 1, Art::LoseLightning, 560, 360),
    effect("yingcai", "win/caihong000%d.png", {}, 0, 1, 7, 0.1f, 1, Art::WinRainbow, 480, 240),
    shown(effect("yingdian", "win/1d000%d.png", "win/1d00%d.png", 10, 1, 10, 0.1f, 1, Art::WinSparkles, 160, 120), 2,
          kHard),
    effect("dzlg", "Saishi/ss_f_0%d.png", "Saishi/ss_f_%d.png", 10, 1, 11, 0.1f, 1, Art::CrownGlint, 100, 100),
    // Spring and anti-spring announcements: a banner unfurling with its caption,
    // shown at scale 1 over the table's centre; the last frame holds the banner.
    hardEdged(effect("chuntian", "chuntian/ct000%d.png", "chuntian/ct00%d.png", 10, 1, 14, 0.06f, 1, Art::SpringBanner,
                     480, 220)),
    hardEdged(effect("fanchun", "fanchun/fc000%d.png", "fanchun/fc00%d.png", 10, 1, 14, 0.06f, 1, Art::AntiSpringBanner,
                     480, 220)),
}};
static_assert(!kCatalogue.back().name.empty(), "every row of the catalogue is filled");

}  // namespace

const std::array<AnimationSpec, kAnimationCount>& animationCatalogue() { return kCatalogue; }

const AnimationSpec* findAnimation(std::string_view name) {
    for (const AnimationSpec& spec : kCatalogue) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

double frameDensity(const AnimationSpec& spec, int setScale) {
    return pictureDensity(spec.magnification, spec.edge, setScale);
}

int frameCount(const AnimationSpec& spec) { return spec.lastFrame - spec.firstFrame + 1; }

std::string animationFrameFile(const AnimationSpec& spec, int frameNumber) {
    const bool wide = !spec.widePattern.empty() && frameNumber >= spec.wideFrom;
    std::string file(wide ? spec.widePattern : spec.pattern);
    const std::size_t at = file.find("%d");
    if (at != std::string::npos) file.replace(at, 2, std::to_string(frameNumber));
    return file;
}

}  // namespace tolvane::game
