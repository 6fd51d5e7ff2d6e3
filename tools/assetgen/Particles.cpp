// Particle definitions in the platform's property-list keys: the airplane's
// smoke trail and the rain of a lost round. Their textures are drawn by the
// picture catalogue ("feiji/yan.png", "lose/raindrop.png").

#include <cstdio>
#include <string>

#include "Jobs.h"
#include "PictureCatalogue.h"

using namespace tolvane::game;

namespace assetgen {

namespace {

// Both definitions below fill this struct by position, so a field added or moved in the middle
// shifts the values after it. maxParticles stays above emissionRate times the longest life: the
// smoke needs at most 60 * (1.2 + 0.4) = 96 of its 120, the rain 60 * (1.4 + 0.3) = 102 of its
// 160.
struct ParticleFile {
    std::string name;
    std::string texture;
    int maxParticles;
    // A negative duration keeps the emitter running, as the rain's -1 does. Angles are degrees
    // with y up: the smoke's 90 rises, the rain's 265 falls almost straight down.
    double duration, emissionRate, lifespan, lifespanVariance, angle, angleVariance;
    double speed, speedVariance, gravityX, gravityY, startSize, endSize;
    // Red, green, blue and alpha from 0 to 1; an end alpha of 0 lets a puff fade out instead of
    // popping away.
    double startColor[4], endColor[4];
    double positionVarianceX, positionVarianceY;
    bool additive;
};

// Fixed notation with three decimals: 0.85 becomes 0.850 and -1 becomes -1.000. snprintf would cut
// off a number too long for the buffer, not write past it.
std::string real(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return buffer;
}

// Collects the entries in body, then wraps them in the header and the dict. Strings go in
// unescaped, so a texture path must hold no & or <.
std::string plist(const ParticleFile& p) {
    std::string body;
    // value is finished XML with its type tags; each call appends one line, so call order is file
    // order.
    auto key = [&](const char* k, const std::string& value) {
        body += "  <key>" + std::string(k) + "</key>" + value + "\n";
    };
    auto number = [&](const char* k, double v) { key(k, "<real>" + real(v) + "</real>"); };
    auto colour = [&](const char* k, const double* c) {
        std::string v = "<array>";
        for (int i = 0; i < 4; ++i) v += "<real>" + real(c[i]) + "</real>";
        key(k, v + "</array>");
    };
    key("texture", "<string>" + p.texture + "</string>");
    key("maxParticles", "<integer>" + std::to_string(p.maxParticles) + "</integer>");
    number("duration", p.duration);
    number("emissionRate", p.emissionRate);
    number("lifespan", p.lifespan);
    number("lifespanVariance", p.lifespanVariance);
    number("angle", p.angle);
    number("angleVariance", p.angleVariance);
    number("speed", p.speed);
    number("speedVariance", p.speedVariance);
    number("gravityX", p.gravityX);
    number("gravityY", p.gravityY);
    number("startSize", p.startSize);
    number("endSize", p.endSize);
    colour("startColor", p.startColor);
    colour("endColor", p.endColor);
    number("positionVarianceX", p.positionVarianceX);
    number("positionVarianceY", p.positionVarianceY);
    // A property list writes a boolean as an empty element, not as text between tags.
    key("additive", p.additive ? "<true/>" : "<false/>");
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body + "</dict>\n</plist>\n";
}

// The smoke is shown at scale 5, so its numbers are a fifth of screen size:
// a 1.6 s band of puffs across the plane's path that drift up and fade.
const ParticleFile kSmoke = {std::string(kAirplaneSmokeParticles),
                             "feiji/yan.png",
                             120,
                             1.6,
                             60,
                             1.2,
                             0.4,
                             90,
                             30,
                             12,
                             6,
                             0,
                             6,
                             6,
                             22,
                             {1, 1, 1, 0.8},
                             {0.85, 0.85, 0.9, 0},
                             110,
                             12,
                             false};

// Endless rain falling from a band across the top of the result dialog.
const ParticleFile kRain = {std::string(kLoseRainParticles),
                            "lose/raindrop.png",
                            160,
                            -1,
                            60,
                            1.4,
                            0.3,
                            265,
                            4,
                            420,
                            60,
                            0,
                            -300,
                            26,
                            22,
                            {0.8, 0.9, 1, 0.85},
                            {0.8, 0.9, 1, 0.3},
                            320,
                            10,
                            false};

}  // namespace

void addParticleJobs(Jobs& jobs) {
    // A job may run after this function has returned. The lambda copies p, which points to a
    // constant of static lifetime; capturing it by reference would leave it dangling.
    for (const ParticleFile* p : {&kSmoke, &kRain}) {
        // The path uses out.root but not out.scale, so the definition lands in the same place
        // whichever set out names.
        jobs.push_back({p->name,
                        [p](const Output& out) { return writeTextFile(out.root + "/animation/" + p->name, plist(*p)); },
                        false});
    }
}

}  // namespace assetgen
