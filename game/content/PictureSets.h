#pragma once
// The content tree holds every picture three times: the 1x set in the search
// folders themselves (build/assets/res/...), and the same relative names drawn
// at twice and three times the pixels under "@2x/" and "@3x/" (for example
// build/assets/@3x/animation/huojian/bo-1.png). Only pictures are repeated;
// layouts, sounds, property lists, strings and fonts exist once, in the 1x tree.
//
// A picture's design size is its 1x size, so layouts and formulas never see the
// scale. Its density (pixels per design unit) is the set's scale unless the PNG
// says otherwise in a tEXt chunk with the keyword "Tolvane-Density" (a decimal
// number such as "2" or "1.5"); design size x density is always whole.
//
// Pictures the game shows magnified carry their magnification in the
// catalogues. Hard-edged ones are drawn with as many pixels as they cover on
// screen (density = set scale x magnification). Soft ones (glows, smoke,
// flashes) would waste memory at that density: a rocket glow at 4x on a 3x set
// would decode to 12 MB a frame. They gain only half a step of density per set,
// magnification x (set scale + 1) / 8, which keeps the 1x set's rocket at its
// old pixels (one texel per four screen pixels) and stays within half of full
// density at every set.
//
// Smooth pictures (the two full-screen backgrounds: gradients under faint lines,
// and the transparent placeholder) show nothing more at three pixels per unit
// than at two, and at 3840 x 2160 each would hold 57 MB; the 3x set keeps their
// 2x pixels, stretched by the linear filter. A set does not ship a picture its
// set below draws at the same density: the file lookup falls back to the set
// below, which has it.
//
// Each picture is stored losslessly, except soft effects (glows, smoke,
// flashes, sparks and bursts), which may be stored lossy where that keeps
// them at least kMinLossyPsnrDb from the lossless picture (the generator's
// PictureStorage.h says how that is measured).

#include <array>
#include <string>
#include <string_view>

namespace tolvane::game {

// Scale factors of the picture sets, smallest first.
inline constexpr std::array<int, 3> kPictureSetScales = {1, 2, 3};

// Keyword of the PNG tEXt chunk that declares a density other than the set's scale.
inline constexpr std::string_view kDensityKeyword = "Tolvane-Density";

// The folder of a set below the content root is the file lookup's: pictureSetFolder (resources/FileUtils.h).

// How a picture's edges survive being shown larger than its pixels.
enum class PictureEdge { Hard, Soft, Smooth };

// What a picture shows, for how it may be stored: hard-edged art only ever losslessly.
enum class PictureLook { HardEdged, SoftEffect };

// The lowest peak signal-to-noise ratio a soft effect stored lossy keeps against its lossless picture.
inline constexpr double kMinLossyPsnrDb = 45;

// Pixels per design unit of a picture shown `magnification` times larger than
// its design size, in the set of `setScale`.
double pictureDensity(double magnification, PictureEdge edge, int setScale);

// True when the set of `setScale` draws such a picture at the density of the set below, and so leaves it
// to that set.
bool isLeftToSetBelow(double magnification, PictureEdge edge, int setScale);

}  // namespace tolvane::game
