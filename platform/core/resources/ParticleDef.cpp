#include "ParticleDef.h"

#include <functional>
#include <map>

#include "FileUtils.h"
#include "PropertyList.h"
#include "base/Log.h"

namespace tolvane {
namespace {

constexpr int kMaxParticlesLimit = 10000;

using Reader = std::function<bool(const PlistValue&, ParticleDef&)>;

bool isNumber(const PlistValue& value) {
    return value.kind() == PlistValue::Kind::Integer || value.kind() == PlistValue::Kind::Real;
}

Reader number(float ParticleDef::*field) {
    return [field](const PlistValue& value, ParticleDef& def) {
        if (!isNumber(value)) return false;
        def.*field = static_cast<float>(value.asReal());
        return true;
    };
}

Reader color(ParticleColor ParticleDef::*field) {
    return [field](const PlistValue& value, ParticleDef& def) {
        const auto& items = value.items();
        if (items.size() != 4) return false;
        float channels[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!isNumber(items[i])) return false;
            channels[i] = static_cast<float>(items[i].asReal());
            if (channels[i] < 0 || channels[i] > 1) return false;
        }
        def.*field = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    };
}

const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table{
        {"texture",
         [](const PlistValue& value, ParticleDef& def) {
             if (value.kind() != PlistValue::Kind::String) return false;
             def.texture = value.asString();
             return true;
         }},
        {"maxParticles",
         [](const PlistValue& value, ParticleDef& def) {
             if (value.kind() != PlistValue::Kind::Integer) return false;
             const int64_t count = value.asInteger();
             if (count < 1 || count > kMaxParticlesLimit) return false;
             def.maxParticles = static_cast<int>(count);
             return true;
         }},
        {"additive",
         [](const PlistValue& value, ParticleDef& def) {
             if (value.kind() != PlistValue::Kind::Boolean) return false;
             def.additive = value.asBoolean();
             return true;
         }},
        {"duration", number(&ParticleDef::durationSec)},
        {"emissionRate", number(&ParticleDef::emissionRate)},
        {"lifespan", number(&ParticleDef::lifespanSec)},
        {"lifespanVariance", number(&ParticleDef::lifespanVarianceSec)},
        {"angle", number(&ParticleDef::angleDeg)},
        {"angleVariance", number(&ParticleDef::angleVarianceDeg)},
        {"speed", number(&ParticleDef::speed)},
        {"speedVariance", number(&ParticleDef::speedVariance)},
        {"gravityX", number(&ParticleDef::gravityX)},
        {"gravityY", number(&ParticleDef::gravityY)},
        {"startSize", number(&ParticleDef::startSize)},
        {"endSize", number(&ParticleDef::endSize)},
        {"startColor", color(&ParticleDef::startColor)},
        {"endColor", color(&ParticleDef::endColor)},
        {"positionVarianceX", number(&ParticleDef::positionVarianceX)},
        {"positionVarianceY", number(&ParticleDef::positionVarianceY)},
    };
    return table;
}

}  // namespace

const char* particleDefFault(const ParticleDef& def) {
    if (def.maxParticles < 1 || def.maxParticles > kMaxParticlesLimit) return "maxParticles must be 1..10000";
    if (!(def.emissionRate >= 0)) return "emissionRate is negative";
    if (!(def.lifespanSec > 0)) return "lifespan must be positive";
    if (def.durationSec < 0 && def.durationSec != -1) return "duration must be -1 or at least 0";
    if (!(def.startSize >= 0) || !(def.endSize >= 0)) return "sizes must not be negative";
    return nullptr;
}

std::optional<ParticleDef> particleDefFromPlist(const PlistValue& plist, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!plist.isDict()) return fail("the root is not a dict");
    ParticleDef def;
    for (const auto& [key, value] : plist.entries()) {
        const auto reader = readers().find(key);
        if (reader == readers().end()) return fail("unknown key \"" + key + "\"");
        if (!reader->second(value, def)) return fail("bad value for \"" + key + "\"");
    }
    if (const char* fault = particleDefFault(def)) return fail(fault);
    return def;
}

std::optional<ParticleDef> loadParticleDef(FileUtils& files, const std::string& name) {
    const auto plist = loadPropertyList(files, name);
    if (!plist) return std::nullopt;
    std::string error;
    auto def = particleDefFromPlist(*plist, &error);
    if (!def) log("particle file " + files.find(name) + ": " + error);
    return def;
}

}  // namespace tolvane
