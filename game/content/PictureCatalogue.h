#pragma once
// Every picture the game's code names directly, with the pixel size it is drawn
// at, plus the card atlas and the particle files. Pictures that only layouts
// name are listed in assets/ui-pictures.txt instead; animation frames are in
// AnimationCatalogue (a few frames, such as "huojian/yuan1.png", double as the
// starting picture of an effect and are listed only there; "yanhua/10001.png"
// is here because the fireworks animation itself starts at frame 2).
//
// Sizes are design sizes and follow how each picture is shown on the 1138 x 640 design table: the
// full-screen backgrounds cover every window from 4:3 to 32:9, the play and bid buttons fit the 142-unit slots of the
// button panel (scaled 1.1), the card counter strip carries its 15 columns at x = 89 + 21 i (370 and 403 for the
// jokers) where the counts are placed, and pictures shown at scale 4 (the rocket pieces) are drawn small.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "PictureSets.h"

namespace tolvane::game {

// What a picture shows; the generator has one drawing routine per kind.
enum class PictureArt {
    TableFelt,
    StartBackground,
    SwayingFigure,
    CornerOrnament,
    TurnClock,
    Crown,
    LandlordBadge,
    CardBack,
    CounterStrip,
    Coin,
    ToastBackground,
    TableLabel,     // a short word shown beside a seat (pass, bids, cannot beat)
    ControlButton,  // a play or bid button in one of its three faces
    EffectCaption,  // the showy title of a combination effect
    Transparent,
    StormCloud,
    Airplane,
    Bomb,
    ExplosionFlash,
    Rocket,
    FireworksLaunch,  // the still before the landlord fireworks burst
    SmokePuff,        // particle texture
    Raindrop,         // particle texture
};

// The three faces of a control button.
enum class ButtonFace { Normal, Pressed, Disabled };

struct PictureSpec {
    std::string_view name;  // file name relative to a search folder
    PictureArt art = PictureArt::Transparent;
    int width = 0;  // design size (the 1x set's pixels)
    int height = 0;
    std::string_view caption;  // text drawn on labels, buttons and captions
    ButtonFace face = ButtonFace::Normal;
    // The caption in English, drawn into the English folder of each set (kEnglishPictureFolder); empty for a
    // picture without text.
    std::string_view englishCaption;
    float magnification = 1;  // scale the game shows the picture at
    PictureEdge edge = PictureEdge::Hard;
    PictureLook look = PictureLook::HardEdged;
};

// Pixels per design unit of `spec` in the set of `setScale`.
double pictureDensity(const PictureSpec& spec, int setScale);

// All pictures the code names directly, and the particle textures.
std::span<const PictureSpec> pictureCatalogue();

// The picture named `name`, or null when there is none.
const PictureSpec* findPicture(std::string_view name);

// The card atlas: a property list of frames and the texture they cut from.
// Frame "poke<code>.png" shows rank code / 4 (3 4 5 ... K A 2) in the suit
// code % 4: 0 spades, 1 hearts, 2 clubs, 3 diamonds (black and red alternate);
// 52 is the black small joker and 53 the coloured big joker.
inline constexpr std::string_view kCardAtlasFile = "poker_card.plist";
inline constexpr std::string_view kCardAtlasTexture = "poker_card.png";
inline constexpr int kCardCodeCount = 54;
inline constexpr int kSmallJokerCode = 52;
inline constexpr int kBigJokerCode = 53;
// The two jokers with their names in English, frames "poke52.png" and "poke53.png" of their own atlas,
// registered over the chosen deck while the game speaks English.
inline constexpr std::string_view kEnglishJokerAtlasFile = "poker_jokers_en.plist";
inline constexpr std::string_view kEnglishJokerAtlasTexture = "poker_jokers_en.png";
inline constexpr int kCardWidth = 160;  // design size of one card frame
inline constexpr int kCardHeight = 200;

// Frame name of card `code` (0..53) in the atlas: "poke<code>.png".
std::string cardFrameName(int code);

// Particle definitions the code loads by name.
inline constexpr std::string_view kAirplaneSmokeParticles = "feiji/ddz_yan.plist";
inline constexpr std::string_view kLoseRainParticles = "lose/rain.plist";

}  // namespace tolvane::game
