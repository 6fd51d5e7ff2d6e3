// The four-colour deck's suit inks, as the generator draws them, stay apart
// for the common colour-vision deficiencies: under simulated protanopia,
// deuteranopia and tritanopia (and with normal vision) every two suits differ
// by a CIEDE2000 distance of at least 15.
//
// The simulation is the one of Machado, Oliveira and Fernandes, "A
// Physiologically-based Model for Simulation of Color Vision Deficiency"
// (IEEE TVCG, 2009), at full severity: one matrix per deficiency applied to
// linear RGB. The distance is CIEDE2000 as published by Luo, Cui and Rigg
// (Color Research and Application, 2001), computed as Sharma, Wu and Dalal
// set it out with their test data (Color Research and Application, 2005),
// some of whose pairs check the formula here. Colours go from sRGB through
// CIE XYZ under D65 to CIELAB.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "CardDecks.h"

using namespace tolvane::game;

namespace {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kLeastSuitDistance = 15;

struct Vision {
    const char* name;
    Matrix simulation;
};

const Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Vec3 times(const Matrix& m, const Vec3& v) {
    Vec3 out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// CIELAB of linear RGB (sRGB primaries, D65 white).
Vec3 labOf(const Vec3& rgb) {
    const Matrix toXyz = {
        {{0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750}, {0.0193339, 0.1191920, 0.9503041}}};
    const Vec3 xyz = times(toXyz, rgb);
    const Vec3 white = {0.95047, 1.0, 1.08883};
    auto f = [](double t) {
        constexpr double e = 216.0 / 24389, k = 24389.0 / 27;
        return t > e ? std::cbrt(t) : (k * t + 16) / 116;
    };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The colour 0xRRGGBB as an eye of this vision sees it, in CIELAB.
Vec3 seenAs(std::uint32_t rgb, const Vision& vision) {
    const Vec3 lin = {linear(((rgb >> 16) & 0xff) / 255.0), linear(((rgb >> 8) & 0xff) / 255.0),
                      linear((rgb & 0xff) / 255.0)};
    Vec3 seen = times(vision.simulation, lin);
    for (double& c : seen) c = std::clamp(c, 0.0, 1.0);
    return labOf(seen);
}

double degrees(double radians) { return radians * 180 / kPi; }
double radians(double degrees) { return degrees * kPi / 180; }

double ciede2000(const Vec3& lab1, const Vec3& lab2) {
    const auto [l1, a1, b1] = lab1;
    const auto [l2, a2, b2] = lab2;
    const double cMean = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    auto hue = [](double b, double ap) {
        if (b == 0 && ap == 0) return 0.0;
        const double h = degrees(std::atan2(b, ap));
        return h < 0 ? h + 360 : h;
    };
    const double h1p = hue(b1, a1p), h2p = hue(b2, a2p);
    const double dL = l2 - l1, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lMeanP = (l1 + l2) / 2, cMeanP = (c1p + c2p) / 2;
    double hMeanP = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180) {
            hMeanP = (h1p + h2p) / 2;
        } else {
            hMeanP = h1p + h2p < 360 ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(radians(hMeanP - 30)) + 0.24 * std::cos(radians(2 * hMeanP)) +
                     0.32 * std::cos(radians(3 * hMeanP + 6)) - 0.20 * std::cos(radians(4 * hMeanP - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMeanP - 275) / 25, 2));
    const double rC = 2 * std::sqrt(std::pow(cMeanP, 7) / (std::pow(cMeanP, 7) + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * std::pow(lMeanP - 50, 2) / std::sqrt(20 + std::pow(lMeanP - 50, 2));
    const double sC = 1 + 0.045 * cMeanP, sH = 1 + 0.015 * cMeanP * t;
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

TEST(DeckColours, TheDistanceIsCiede2000AsItsPublishedTestPairsGiveIt) {
    struct Pair {
        Vec3 lab1, lab2;
        double distance;
    };
    // From Sharma, Wu and Dalal's table: near-blue pairs, a grey against a colour, large differences,
    // mean hues either side of 0 degrees.
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(ciede2000(p.lab1, p.lab2), p.distance, 5e-5);
        EXPECT_NEAR(ciede2000(p.lab2, p.lab1), p.distance, 5e-5) << "the distance is symmetric";
    }
    for (const Vision& vision : kVisions) {
        const Vec3 white = times(vision.simulation, {1, 1, 1});
        for (double c : white) EXPECT_NEAR(c, 1, 1e-5) << vision.name << " keeps white white";
    }
}

TEST(DeckColours, TheFourColourDecksSuitsStayApartForEveryCommonColourVisionDeficiency) {
    const CardDeckSpec& deck = cardDeckSpec(CardDeck::FourColour);
    const char* suits[] = {"spades", "hearts", "clubs", "diamonds"};
    for (const Vision& vision : kVisions) {
        for (std::size_t i = 0; i < deck.suitInk.size(); ++i) {
            for (std::size_t j = i + 1; j < deck.suitInk.size(); ++j) {
                const double distance = ciede2000(seenAs(deck.suitInk[i], vision), seenAs(deck.suitInk[j], vision));
                EXPECT_GE(distance, kLeastSuitDistance) << suits[i] << " and " << suits[j] << " under " << vision.name;
            }
        }
    }
}

}  // namespace
