#pragma once
// A small particle emitter (the smoke trail of the airplane, the rain of a
// lost round) driven by a ParticleDef. Particles live in the emitter's own
// space, so moving the emitter moves the cloud with it.
//
// Randomness: a system takes one draw from the random seam when it is made
// and seeds its own generator with it. Its particles are then reproducible
// from the game's seed, yet an effect that runs for more or fewer frames
// does not shift the game's later draws (the next deal stays the same).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/ParticleDef.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;  // emitter space
        Vec2 velocity;  // units per second
        float ageSec = 0;
        float lifeSec = 1;
    };

    ParticleSystem();

    // A system from a particle file; an inactive, empty system (logged) when the file is missing or bad.
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    // A system from a definition (inactive and logged when a setting is unusable); its texture
    // name is resolved through the search paths.
    static std::shared_ptr<ParticleSystem> create(const ParticleDef& def);

    const ParticleDef& definition() const { return def_; }
    // True while the system still emits.
    bool isActive() const { return active_; }
    // Stops emitting; live particles finish their lives.
    void stopSystem() { active_ = false; }
    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnter() override;
    void update(float dtSec) override;
    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override;

private:
    // Uniform in [-1, 1] from the system's own generator.
    float spread();
    void emit();

    ParticleDef def_;
    SpriteFrame frame_;
    std::vector<Particle> particles_;
    uint64_t generator_ = 0;
    double emitCredit_ = 0;
    double elapsedSec_ = 0;
    bool active_ = false;
    bool autoRemove_ = false;
};

}  // namespace tolvane
