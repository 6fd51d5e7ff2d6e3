/*
 * Turns a property list into a checked ParticleDef. Each key selects a reader from a table, which
 * tests the value's type and range before it writes one field; the first fault ends the parse with
 * a message. Keys that are absent keep the struct's defaults. A final check then covers the
 * finished definition, including rules stricter than the ranges of single keys.
 */
#include "ParticleDef.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "FileUtils.h"
#include "PropertyList.h"
#include "base/Log.h"

namespace tolvane {
namespace {

// The message in particleDefFault spells this number out, so a change here needs one there; the
// same holds for kMaxEmissionRate.
constexpr int kMaxParticlesLimit = 10000;

// Ranges of the numeric keys: wide enough for any effect on a screen of about
// 1280 x 800 design units, tight enough that the simulation never meets an
// overflow or a particle count no frame can draw. Our files stay well inside.
constexpr double kMaxDurationSec = 3600;
constexpr double kMaxEmissionRate = 10000;  // particles per second
constexpr double kMaxLifespanSec = 600;
constexpr double kMaxAngleDeg = 360;
constexpr double kMaxSpeed = 100000;       // design units per second
constexpr double kMaxGravity = 100000;     // design units per second squared
constexpr double kMaxParticleSize = 4096;  // design units
constexpr double kMaxPositionVariance = 100000;

// Reads one key into def; answers the fault ("" when the value is good).
using Reader = std::function<std::string(const PlistValue&, ParticleDef&)>;

// Whole numbers count too, so content may write 90 as well as 90.0 for a real-valued setting.
bool isNumber(const PlistValue& value) {
    return value.kind() == PlistValue::Kind::Integer || value.kind() == PlistValue::Kind::Real;
}

// %g drops needless zeros, so limits read as 3600 or 0.5 in messages; it rounds to six significant
// digits.
std::string bound(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string rangeText(double min, double max) { return "the allowed range is " + bound(min) + ".." + bound(max); }

// Both ends are allowed, and NaN and the infinities fail.
bool inRange(double value, double min, double max) { return std::isfinite(value) && value >= min && value <= max; }

// Makes the reader for one float field, chosen by the member pointer. The captures are copies
// because the reader lives on in the static table after this call. The range is tested on the
// double, before the cast, so the narrowing to float cannot overflow.
Reader number(float ParticleDef::*field, double min, double max) {
    return [field, min, max](const PlistValue& value, ParticleDef& def) -> std::string {
        if (!isNumber(value)) return "expected a number";
        if (!inRange(value.asReal(), min, max))
            return bound(value.asReal()) + " is out of range; " + rangeText(min, max);
        def.*field = static_cast<float>(value.asReal());
        return {};
    };
}

Reader color(ParticleColor ParticleDef::*field) {
    return [field](const PlistValue& value, ParticleDef& def) -> std::string {
        const auto& items = value.items();
        // A wrong item count is settled before any item is read, and the loop stops at the first
        // bad one. The channels are therefore used only when all four were filled, and a refused
        // color leaves the field as it was.
        bool valid = items.size() == 4;
        float channels[4];
        for (size_t i = 0; valid && i < 4; ++i) {
            valid = isNumber(items[i]) && inRange(items[i].asReal(), 0, 1);
            if (valid) channels[i] = static_cast<float>(items[i].asReal());
        }
        if (!valid) return "expected an array of 4 numbers in the range 0..1";
        def.*field = {channels[0], channels[1], channels[2], channels[3]};
        return {};
    };
}

const std::map<std::string, Reader>& readers() {
    // Built on the first call and shared afterwards. A key without a row here is refused as
    // unknown, so a new setting needs its reader added along with its field.
    static const std::map<std::string, Reader> table{
        {"texture",
         [](const PlistValue& value, ParticleDef& def) -> std::string {
             if (value.kind() != PlistValue::Kind::String) return "expected a string";
             if (const char* fault = contentPathFault(value.asString())) return "\"" + value.asString() + "\" " + fault;
             def.texture = value.asString();
             return {};
         }},
        {"maxParticles",
         [](const PlistValue& value, ParticleDef& def) -> std::string {
             if (value.kind() != PlistValue::Kind::Integer) return "expected an integer";
             // Compared at 64 bits before the cast to int, so a huge count is refused rather than
             // cut down to one that looks valid.
             const int64_t count = value.asInteger();
             if (count < 1 || count > kMaxParticlesLimit) {
                 return std::to_string(count) + " is out of range; " + rangeText(1, kMaxParticlesLimit);
             }
             def.maxParticles = static_cast<int>(count);
             return {};
         }},
        {"additive",
         [](const PlistValue& value, ParticleDef& def) -> std::string {
             if (value.kind() != PlistValue::Kind::Boolean) return "expected true or false";
             def.additive = value.asBoolean();
             return {};
         }},
        // -1 emits forever; the check of the whole definition refuses the values between -1 and 0.
        {"duration", number(&ParticleDef::durationSec, -1, kMaxDurationSec)},
        {"emissionRate", number(&ParticleDef::emissionRate, 0, kMaxEmissionRate)},
        {"lifespan", number(&ParticleDef::lifespanSec, 0, kMaxLifespanSec)},
        {"lifespanVariance", number(&ParticleDef::lifespanVarianceSec, 0, kMaxLifespanSec)},
        {"angle", number(&ParticleDef::angleDeg, -kMaxAngleDeg, kMaxAngleDeg)},
        {"angleVariance", number(&ParticleDef::angleVarianceDeg, 0, kMaxAngleDeg)},
        {"speed", number(&ParticleDef::speed, -kMaxSpeed, kMaxSpeed)},
        {"speedVariance", number(&ParticleDef::speedVariance, 0, kMaxSpeed)},
        {"gravityX", number(&ParticleDef::gravityX, -kMaxGravity, kMaxGravity)},
        {"gravityY", number(&ParticleDef::gravityY, -kMaxGravity, kMaxGravity)},
        {"startSize", number(&ParticleDef::startSize, 0, kMaxParticleSize)},
        {"endSize", number(&ParticleDef::endSize, 0, kMaxParticleSize)},
        {"startColor", color(&ParticleDef::startColor)},
        {"endColor", color(&ParticleDef::endColor)},
        {"positionVarianceX", number(&ParticleDef::positionVarianceX, 0, kMaxPositionVariance)},
        {"positionVarianceY", number(&ParticleDef::positionVarianceY, 0, kMaxPositionVariance)},
    };
    return table;
}

}  // namespace

// Works on any definition, not just a parsed one, so it repeats some limits the readers have
// already applied.
const char* particleDefFault(const ParticleDef& def) {
    if (def.maxParticles < 1 || def.maxParticles > kMaxParticlesLimit) return "maxParticles must be 1..10000";
    // The negated form also catches NaN: every comparison with NaN is false, so the negation
    // reports it, where a plain "< 0" test would let it pass.
    if (!(def.emissionRate >= 0 && def.emissionRate <= kMaxEmissionRate)) return "emissionRate must be 0..10000";
    // Stricter than the key's reader, whose range starts at 0: a lifespan of 0 gets through there
    // and is refused here.
    if (!(def.lifespanSec > 0)) return "lifespan must be positive";
    // A duration of -0.5 passes the reader's range of -1..3600 and stops here. Comparing with ==
    // is sound because -1 has an exact float value.
    if (!(def.durationSec >= 0 || def.durationSec == -1)) return "duration must be -1 or at least 0";
    if (!(def.startSize >= 0) || !(def.endSize >= 0)) return "sizes must not be negative";
    return nullptr;
}

std::optional<ParticleDef> particleDefFromPlist(const PlistValue& plist, std::string* error) {
    // error may be null when the caller does not want the reason.
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!plist.isDict()) return fail("the root is not a dict");
    ParticleDef def;
    for (const auto& [key, value] : plist.entries()) {
        const auto reader = readers().find(key);
        if (reader == readers().end()) return fail("unknown key \"" + key + "\"");
        const std::string fault = reader->second(value, def);
        // The pieces join into one sentence: a speed of 200000 gives bad value for "speed": 200000
        // is out of range; the allowed range is -100000..100000.
        if (!fault.empty()) return fail("bad value for \"" + key + "\": " + fault);
    }
    // Runs after the loop because defaults count as well, and a key's absence shows only once the
    // entries have been read.
    if (const char* fault = particleDefFault(def)) return fail(fault);
    return def;
}

std::optional<ParticleDef> loadParticleDef(FileUtils& files, const std::string& name) {
    const auto plist = loadPropertyList(files, name);
    if (!plist) return std::nullopt;
    std::string error;
    auto def = particleDefFromPlist(*plist, &error);
    // find supplies the full path for the message without logging anything itself.
    if (!def) logWarning("particle file " + files.find(name) + ": " + error);
    return def;
}

}  // namespace tolvane
