/*
 * Simulates and draws short-lived particles from a ParticleDef. create() checks the definition and
 * starts the system, onEnter() schedules the updates, and each update() ages and moves the
 * particles before emitting new ones. draw() derives size and colour from each particle's age, so
 * only position, velocity, age and life need to be stored.
 */
#include "ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "base/Log.h"
#include "base/Random.h"
#include "render/RenderDevice.h"
#include "resources/FileUtils.h"
#include "resources/TextureCache.h"
#include "widgets/Sprite.h"

namespace tolvane {
namespace {

float mix(float from, float to, float t) { return from + (to - from) * t; }

uint8_t channel(float unit, uint8_t shown) {
    // The clamp keeps the product within a byte even when a definition's colour lies outside 0..1.
    // A unit of 0.5 with shown 255 gives 127.5, which rounds to 128.
    const float value = std::clamp(unit, 0.0f, 1.0f) * static_cast<float>(shown);
    return static_cast<uint8_t>(std::lround(value));
}

}  // namespace

ParticleSystem::ParticleSystem() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    FileUtils& files = FileUtils::shared();
    auto def = loadParticleDef(files, file);
    // An unreadable definition yields an idle system rather than null, so callers can add the
    // result without a test.
    if (!def) return std::make_shared<ParticleSystem>();
    // A texture named in the file is looked for beside it first ("feiji/ddz_yan.png").
    if (!def->texture.empty()) {
        const auto beside = std::filesystem::path(file).parent_path() / def->texture;
        if (!files.find(beside.string()).empty()) def->texture = beside.string();
    }
    return create(*def);
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleDef& def) {
    auto system = std::make_shared<ParticleSystem>();
    if (const char* fault = particleDefFault(def)) {
        logWarning(std::string("particle system not started: ") + fault);
        return system;
    }
    system->def_ = def;
    if (!def.texture.empty()) system->frame_ = TextureCache::shared().wholeFrame(def.texture);
    system->generator_ = static_cast<uint64_t>(random::next());
    // emit() runs only below this count, so adding particles does not reallocate the vector.
    system->particles_.reserve(static_cast<size_t>(def.maxParticles));
    system->active_ = true;
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Returns a value from -1 to 1 to scale a variance, and advances the generator on each call.
float ParticleSystem::spread() {
    // The drand48 recurrence on the system's own 48-bit state.
    generator_ = (generator_ * 0x5DEECE66DULL + 0xB) & ((1ULL << 48) - 1);
    return static_cast<float>(static_cast<double>(generator_) / static_cast<double>(1ULL << 48) * 2 - 1);
}

void ParticleSystem::emit() {
    Particle p;
    p.position = {def_.positionVarianceX * spread(), def_.positionVarianceY * spread()};
    const float angle = (def_.angleDeg + def_.angleVarianceDeg * spread()) * std::numbers::pi_v<float> / 180;
    const float speed = def_.speed + def_.speedVariance * spread();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the life above zero, since draw() divides by it.
    p.lifeSec = std::max(0.001f, def_.lifespanSec + def_.lifespanVarianceSec * spread());
    particles_.push_back(p);
}

void ParticleSystem::update(float dtSec) {
    if (dtSec <= 0) return;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.ageSec += dtSec;
        if (p.ageSec >= p.lifeSec) {
            // The last particle fills the gap and i stays put, so the moved one is still updated
            // in this pass. Particle order is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + Vec2{def_.gravityX, def_.gravityY} * dtSec;
        p.position = p.position + p.velocity * dtSec;
        ++i;
    }
    if (active_) {
        elapsedSec_ += dtSec;
        // Carries fractions between frames: 50 per second over 0.05 s gives 2.5, so two are
        // emitted and 0.5 remains.
        emitCredit_ += def_.emissionRate * dtSec;
        while (emitCredit_ >= 1) {
            emitCredit_ -= 1;
            // Credit is spent even when the system is full, so no burst follows once room appears.
            if (particles_.size() < static_cast<size_t>(def_.maxParticles)) emit();
        }
        // A negative duration never ends the emission. Once it ends, living particles still play
        // out.
        if (def_.durationSec >= 0 && elapsedSec_ >= def_.durationSec) active_ = false;
    }
    // Kept last because removal may release the final owner of this object.
    if (!active_ && particles_.empty() && autoRemove_) removeFromParent();
}

void ParticleSystem::draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) {
    for (const Particle& p : particles_) {
        // Stays below 1, as update() removes particles that reach their life.
        const float t = p.ageSec / p.lifeSec;
        const float size = mix(def_.startSize, def_.endSize, t);
        const ParticleColor& a = def_.startColor;
        const ParticleColor& b = def_.endColor;
        const Color4B color{channel(mix(a.r, b.r, t), shown.r), channel(mix(a.g, b.g, t), shown.g),
                            channel(mix(a.b, b.b, t), shown.b), channel(mix(a.a, b.a, t), shown.a)};
        const Rect local{p.position.x - size / 2, p.position.y - size / 2, size, size};
        QuadDraw quad = quadFor(frame_, local, toWorld, color);
        quad.additive = def_.additive;
        device.draw(quad);
    }
}

}  // namespace tolvane
