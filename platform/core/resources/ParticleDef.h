#pragma once
// The settings of a particle emitter, read from a property list of our own
// keys (the smoke trail "feiji/ddz_yan.plist", the rain of the lost round).
// Unknown keys are rejected so a typo in content does not silently fall back
// to a default. Every number has a range (ParticleDef.cpp lists them; NaN and
// infinities never pass) and the texture must be a path inside the content
// tree; a refusal names the file, the key and the allowed range.
#include <optional>
#include <string>

namespace tolvane {

class FileUtils;
class PlistValue;

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;  // each 0..1
};

struct ParticleDef {
    std::string texture;      // image file; empty draws solid squares
    int maxParticles = 100;   // alive at once
    float durationSec = -1;   // emission time; -1 emits forever
    float emissionRate = 10;  // particles per second
    float lifespanSec = 1;
    float lifespanVarianceSec = 0;  // lifespan is uniform in lifespan +- variance
    float angleDeg = 90;            // direction of travel: 0 is +x, 90 is up (y up)
    float angleVarianceDeg = 0;
    float speed = 100;  // design units per second
    float speedVariance = 0;
    float gravityX = 0, gravityY = 0;    // design units per second squared
    float startSize = 16, endSize = 16;  // side of the particle's square, design units
    ParticleColor startColor;
    ParticleColor endColor{1, 1, 1, 0};
    float positionVarianceX = 0, positionVarianceY = 0;  // emission spread around the emitter
    bool additive = false;                               // blend by adding light instead of covering
};

// The first setting the simulation cannot run with, or null when def is usable.
const char* particleDefFault(const ParticleDef& def);
// Builds a definition from a parsed plist dict; on a fault returns nothing and sets *error.
std::optional<ParticleDef> particleDefFromPlist(const PlistValue& plist, std::string* error);
// Reads a particle file through the search paths; logs one line and returns nothing on failure.
std::optional<ParticleDef> loadParticleDef(FileUtils& files, const std::string& name);

}  // namespace tolvane
