#include "sdl/TexelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tolvane {
namespace {

// The per-pixel steps below are inlined into each row's loop: called, they cost a third of a frame.
#define TOLVANE_PER_PIXEL [[gnu::always_inline]] inline

struct Argb {
    int a, r, g, b;
};

TOLVANE_PER_PIXEL Argb unpack(Uint32 word) {
    return {static_cast<int>(word >> 24), static_cast<int>((word >> 16) & 0xff), static_cast<int>((word >> 8) & 0xff),
            static_cast<int>(word & 0xff)};
}

TOLVANE_PER_PIXEL Uint32 pack(const Argb& c) {
    return (static_cast<Uint32>(c.a) << 24) | (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) |
           static_cast<Uint32>(c.b);
}

// A value linear in the pixel's x along one row: at + step * (x + 0.5).
struct RowLine {
    double at, step;
    double of(int x) const { return at + step * (x + 0.5); }
};

// The x range of pixel centres where 0 <= line < 1, narrowed into [first, end).
void narrowTo(const RowLine& line, int& first, int& end) {
    if (line.step == 0) {
        if (!(line.at >= 0 && line.at < 1)) end = first;
        return;
    }
    double lo = -line.at / line.step, hi = (1 - line.at) / line.step;
    if (lo > hi) std::swap(lo, hi);
    // Clamped before the int conversion: a quad seen edge-on spans huge ranges.
    lo = std::clamp(lo, -1e8, 1e8);
    hi = std::clamp(hi, -1e8, 1e8);
    first = std::max(first, static_cast<int>(std::ceil(lo - 0.5)));
    end = std::min(end, static_cast<int>(std::ceil(hi - 0.5)));
}

// Texel coordinates in fixed point with 32 fraction bits: stepped by whole additions along a row.
using Fixed = std::int64_t;
constexpr double kFixedOne = 4294967296.0;

Fixed toFixed(double v) { return static_cast<Fixed>(std::floor(v * kFixedOne)); }

// Two channels of a texel word in the two 32-bit lanes of one number, so that one multiplication weighs
// both: the sums of a bilinear mix stay below 2^25 in each lane, and it gives what mixing the channels
// one by one gives.
constexpr std::uint64_t kLowBytes = 0x000000ff000000ffULL;
TOLVANE_PER_PIXEL std::uint64_t blueAndGreen(Uint32 word) {
    const std::uint64_t w = word;
    return (w | (w << 24)) & kLowBytes;
}
TOLVANE_PER_PIXEL std::uint64_t redAndAlpha(Uint32 word) {
    const std::uint64_t w = word;
    return ((w >> 16) | (w << 8)) & kLowBytes;
}
// The bilinear mix, lane by lane, rounded as (top * (256 - wy) + bottom * wy + 32768) >> 16; each lane's
// result lands in the low bits of its lane.
TOLVANE_PER_PIXEL std::uint64_t mixLanes(std::uint64_t v00, std::uint64_t v10, std::uint64_t v01, std::uint64_t v11,
                                         std::uint64_t wx, std::uint64_t wy) {
    const std::uint64_t top = v00 * (256 - wx) + v10 * wx, bottom = v01 * (256 - wx) + v11 * wx;
    return ((top * (256 - wy) + bottom * wy + 0x0000800000008000ULL) >> 16) & 0x0000ffff0000ffffULL;
}

class Sampler {
public:
    explicit Sampler(const TexelView& texels) : t_(texels) {}

    // The texel word nearest to fixed-point texel coordinates (s, t), texel centres at whole numbers.
    TOLVANE_PER_PIXEL Uint32 nearest(Fixed s, Fixed t) const { return word(nearestIndex(s), nearestIndex(t)); }
    // The row of texels nearest to t.
    TOLVANE_PER_PIXEL const Uint32* rowNearest(Fixed t) const {
        return t_.pixels + std::clamp(nearestIndex(t), 0, t_.height - 1) * t_.pitchWords;
    }
    // The texel of row nearest to s.
    TOLVANE_PER_PIXEL Uint32 inRowNearest(const Uint32* row, Fixed s) const {
        return row[std::clamp(nearestIndex(s), 0, t_.width - 1)];
    }

    // The bilinear mix of the four texels around (s, t).
    TOLVANE_PER_PIXEL Argb linear(Fixed s, Fixed t) const { return linearInRows(rowsAround(t), s); }

    // The two rows of texels around t and the lower one's weight: what every pixel of an upright row shares.
    struct RowPair {
        const Uint32* upper;
        const Uint32* lower;
        int lowerWeight;
    };
    TOLVANE_PER_PIXEL RowPair rowsAround(Fixed t) const {
        const int y = static_cast<int>(t >> 32);
        return {rowAt(y), rowAt(y + 1), static_cast<int>((t >> 24) & 0xff)};
    }
    // The bilinear mix at s of the four texels of rows around s.
    TOLVANE_PER_PIXEL Argb linearInRows(const RowPair& rows, Fixed s) const {
        const int x = static_cast<int>(s >> 32);
        // Weights of the right and lower texels, 0 to 255 (eight bits, as GL's filtering keeps).
        const auto wx = static_cast<std::uint64_t>((s >> 24) & 0xff);
        const auto wy = static_cast<std::uint64_t>(rows.lowerWeight);
        const int left = std::clamp(x, 0, t_.width - 1), right = std::clamp(x + 1, 0, t_.width - 1);
        const Uint32 w00 = rows.upper[left], w10 = rows.upper[right], w01 = rows.lower[left], w11 = rows.lower[right];
        const std::uint64_t blueGreen =
            mixLanes(blueAndGreen(w00), blueAndGreen(w10), blueAndGreen(w01), blueAndGreen(w11), wx, wy);
        const std::uint64_t redAlpha =
            mixLanes(redAndAlpha(w00), redAndAlpha(w10), redAndAlpha(w01), redAndAlpha(w11), wx, wy);
        return {static_cast<int>(redAlpha >> 32), static_cast<int>(redAlpha & 0xffff),
                static_cast<int>(blueGreen >> 32), static_cast<int>(blueGreen & 0xffff)};
    }

private:
    TOLVANE_PER_PIXEL static int nearestIndex(Fixed v) { return static_cast<int>((v + (Fixed{1} << 31)) >> 32); }
    TOLVANE_PER_PIXEL Uint32 word(int x, int y) const { return rowAt(y)[std::clamp(x, 0, t_.width - 1)]; }
    TOLVANE_PER_PIXEL const Uint32* rowAt(int y) const {
        return t_.pixels + std::clamp(y, 0, t_.height - 1) * t_.pitchWords;
    }

    const TexelView& t_;
};

// The software renderer's colour modulation of a source pixel.
TOLVANE_PER_PIXEL Argb modulate(const Argb& src, const SDL_Color& mod) {
    return {src.a * mod.a / 255, src.r * mod.r / 255, src.g * mod.g / 255, src.b * mod.b / 255};
}

// The software renderer's blending of one (modulated) source pixel onto dst.
TOLVANE_PER_PIXEL Uint32 composite(Uint32 dst, Argb src, SDL_BlendMode blend) {
    // Shortcuts that the formulas below would come to as well.
    if (blend == SDL_BLENDMODE_NONE || (src.a == 255 && blend == SDL_BLENDMODE_BLEND)) return pack(src);
    if (src.a == 0) return dst;
    if (src.a < 255) src = {src.a, src.r * src.a / 255, src.g * src.a / 255, src.b * src.a / 255};
    const Argb d = unpack(dst);
    if (blend == SDL_BLENDMODE_ADD)
        return pack({d.a, std::min(255, src.r + d.r), std::min(255, src.g + d.g), std::min(255, src.b + d.b)});
    const int keep = 255 - src.a;
    return pack(
        {src.a + keep * d.a / 255, src.r + keep * d.r / 255, src.g + keep * d.g / 255, src.b + keep * d.b / 255});
}

// Paints an untinted texel word onto pixel: an opaque texel replaces it and a clear one leaves it, unless
// added or copied.
TOLVANE_PER_PIXEL void paint(Uint32& pixel, Uint32 word, SDL_BlendMode blend) {
    const Uint32 alpha = word >> 24;
    if (alpha == 255 && blend != SDL_BLENDMODE_ADD) {
        pixel = word;
    } else if (alpha != 0 || blend == SDL_BLENDMODE_NONE) {
        pixel = composite(pixel, unpack(word), blend);
    }
}

// Pixels [first, end) of one row, their texel coordinates stepped from (s, t). Made once per way of
// sampling and tinting, so the common pixel (nearest, untinted, opaque) is a copy of its texel: modulating
// by white changes nothing, and an opaque pixel over anything is itself.
template <bool kLinear, bool kTinted>
void drawRow(Uint32* row, int first, int end, Fixed s, Fixed t, Fixed sStep, Fixed tStep, const Sampler& sampler,
             const SDL_Color& mod, SDL_BlendMode blend) {
    if (tStep == 0) {
        // An upright quad's row reads one row of texels, or mixes the same two rows all along.
        if constexpr (!kLinear && !kTinted) {
            const Uint32* texels = sampler.rowNearest(t);
            for (int x = first; x < end; ++x, s += sStep) {
                paint(row[x], sampler.inRowNearest(texels, s), blend);
            }
            return;
        }
        if constexpr (kLinear) {
            const Sampler::RowPair rows = sampler.rowsAround(t);
            for (int x = first; x < end; ++x, s += sStep) {
                Argb src = sampler.linearInRows(rows, s);
                if constexpr (kTinted) src = modulate(src, mod);
                row[x] = composite(row[x], src, blend);
            }
            return;
        }
    }
    for (int x = first; x < end; ++x, s += sStep, t += tStep) {
        if constexpr (!kLinear && !kTinted) {
            paint(row[x], sampler.nearest(s, t), blend);
        } else {
            Argb src = kLinear ? sampler.linear(s, t) : unpack(sampler.nearest(s, t));
            if constexpr (kTinted) src = modulate(src, mod);
            row[x] = composite(row[x], src, blend);
        }
    }
}

using RowDrawer = void (*)(Uint32*, int, int, Fixed, Fixed, Fixed, Fixed, const Sampler&, const SDL_Color&,
                           SDL_BlendMode);

RowDrawer rowDrawerFor(bool linear, const SDL_Color& mod) {
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255 || mod.a != 255;
    if (linear) return tinted ? drawRow<true, true> : drawRow<true, false>;
    return tinted ? drawRow<false, true> : drawRow<false, false>;
}

#undef TOLVANE_PER_PIXEL

}  // namespace

void rasterQuad(SDL_Surface* target, const SDL_Rect& clip, const TexelView& texels, SDL_BlendMode blend,
                const SDL_Vertex& corner0, const SDL_Vertex& corner1, const SDL_Vertex& corner3) {
    if (texels.pixels == nullptr || texels.width <= 0 || texels.height <= 0) return;
    // Corner p(fx, fy) = p0 + fx * e1 + fy * e3 over the unit square; inverted to find (fx, fy) of a pixel.
    const double p0x = corner0.position.x, p0y = corner0.position.y;
    const double e1x = corner1.position.x - p0x, e1y = corner1.position.y - p0y;
    const double e3x = corner3.position.x - p0x, e3y = corner3.position.y - p0y;
    const double det = e1x * e3y - e1y * e3x;
    if (std::abs(det) < 1e-9) return;
    // Texel coordinates, centres at whole numbers, as linear functions of (fx, fy).
    const double w = texels.width, h = texels.height;
    const double s0 = corner0.tex_coord.x * w - 0.5, t0 = corner0.tex_coord.y * h - 0.5;
    const double sx = (corner1.tex_coord.x - corner0.tex_coord.x) * w,
                 sy = (corner3.tex_coord.x - corner0.tex_coord.x) * w;
    const double tx = (corner1.tex_coord.y - corner0.tex_coord.y) * h,
                 ty = (corner3.tex_coord.y - corner0.tex_coord.y) * h;

    const int x0 = std::max(clip.x, 0), x1 = std::min(clip.x + clip.w, target->w);
    // Only the rows the parallelogram spans (its fourth corner is p0 + e1 + e3) are looked at.
    const double top = std::min({p0y, p0y + e1y, p0y + e3y, p0y + e1y + e3y});
    const double bottom = std::max({p0y, p0y + e1y, p0y + e3y, p0y + e1y + e3y});
    const int y0 = std::max({clip.y, 0, static_cast<int>(std::clamp(std::floor(top), -1e8, 1e8))});
    const int y1 = std::min({clip.y + clip.h, target->h, static_cast<int>(std::clamp(std::ceil(bottom), -1e8, 1e8))});
    const Sampler sampler(texels);
    const RowDrawer drawRowOf = rowDrawerFor(texels.linear, corner0.color);
    for (int y = y0; y < y1; ++y) {
        const double dy = y + 0.5 - p0y;
        const RowLine fx{(-p0x * e3y - dy * e3x) / det, e3y / det};
        const RowLine fy{(e1x * dy + e1y * p0x) / det, -e1y / det};
        int first = x0, end = x1;
        narrowTo(fx, first, end);
        narrowTo(fy, first, end);
        if (first >= end) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        // Each pixel's texel coordinates come from the row's pixel 0 by whole steps, never from the first
        // pixel drawn: under any clip a pixel samples exactly where it does in a whole redraw.
        const double u = fx.of(0), v = fy.of(0);
        const Fixed sStep = toFixed(fx.step * sx + fy.step * sy), tStep = toFixed(fx.step * tx + fy.step * ty);
        const Fixed s = toFixed(s0 + u * sx + v * sy) + sStep * first,
                    t = toFixed(t0 + u * tx + v * ty) + tStep * first;
        drawRowOf(row, first, end, s, t, sStep, tStep, sampler, corner0.color, blend);
    }
}

}  // namespace tolvane
