// Particle emitters: reproducible from the seed, bounded, and finite when asked.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "base/Random.h"
#include "widgets/ParticleSystem.h"

namespace tolvane {
namespace {

using testing::LogCapture;
using Particles = testing::WidgetFixture;

// Steps emitters frame by frame and checks their live particles, their draws from the shared
// random stream and the quads they send to the device. smoke() gives a common definition that some
// tests alter; place() puts a system into the scene and frames() advances it, while snapshot()
// flattens the particles so that two runs or two moments can be compared. Where a run must repeat,
// the seed is set before create().
ParticleDef smoke() {
    ParticleDef def;
    def.maxParticles = 30;
    def.emissionRate = 60;
    def.lifespanSec = 0.5f;
    def.lifespanVarianceSec = 0.2f;
    def.angleVarianceDeg = 180;
    def.speedVariance = 50;
    def.positionVarianceX = 10;
    def.gravityY = -100;
    def.additive = true;
    return def;
}

// The floats are compared for exact equality, so a repeated run must perform the same arithmetic
// in the same order, not merely come close.
std::vector<float> snapshot(const ParticleSystem& system) {
    std::vector<float> values;
    for (const auto& p : system.particles()) {
        values.insert(values.end(), {p.position.x, p.position.y, p.velocity.x, p.lifeSec});
    }
    return values;
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    std::vector<float> runs[2];
    for (auto& run : runs) {
        random::seed(1234);
        auto system = ParticleSystem::create(smoke());
        place(system, {500, 300});
        frames(20);
        run = snapshot(*system);
        system->removeFromParent();
    }
    // Two empty lists would be equal too and prove nothing.
    EXPECT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);

    random::seed(99);
    auto other = ParticleSystem::create(smoke());
    place(other, {500, 300});
    frames(20);
    EXPECT_NE(snapshot(*other), runs[0]);
}

// The second number after seed 7 is noted first. The replay puts an emitter where the first draw
// was, so a match means that 120 frames of emission used exactly one number.
TEST_F(Particles, AnEmitterTakesOneDrawFromTheGameStreamWhateverItsLength) {
    random::seed(7);
    random::next();
    const long secondDraw = random::next();

    random::seed(7);
    place(ParticleSystem::create(smoke()), {0, 0});
    frames(120);
    EXPECT_EQ(random::next(), secondDraw);
}

TEST_F(Particles, EmissionStaysWithinMaxParticlesAndStopsAfterTheDuration) {
    ParticleDef def = smoke();
    def.lifespanVarianceSec = 0;
    // A life of ten seconds outlasts the one second of emission, so no particle dies before the
    // count.
    def.lifespanSec = 10;
    def.durationSec = 1;
    auto system = ParticleSystem::create(def);
    system->setAutoRemoveOnFinish(true);
    place(system, {0, 0});
    frames(60);
    EXPECT_EQ(system->particles().size(), 30u);  // 60 per second for a second, capped at 30
    EXPECT_FALSE(system->isActive());
    frames(1);
    ASSERT_EQ(device.lastFrame().size(), 30u);
    EXPECT_TRUE(device.lastFrame()[0].quad.additive);
    std::weak_ptr<Node> alive = system->weak();
    // With the test's own reference gone, the weak pointer expires only if the scene has let go as
    // well. The last particle dies near frame 630 (0.5 s to fill, 10 s to live), and 661 have run
    // by then.
    system.reset();
    frames(600);  // every particle has died: the system removed itself
    EXPECT_TRUE(alive.expired());
}

TEST_F(Particles, APausedEmitterFreezes) {
    auto system = ParticleSystem::create(smoke());
    place(system, {0, 0});
    frames(10);
    const auto before = snapshot(*system);
    // The scene is paused, not the emitter, so the pause has to reach the nodes below it.
    scene->pause();
    frames(10);
    EXPECT_EQ(snapshot(*system), before);
}

TEST_F(Particles, AnUnusableDefinitionFromCodeGivesAnIdleSystem) {
    ParticleDef def = smoke();
    def.maxParticles = -5;
    LogCapture log;
    auto system = ParticleSystem::create(def);
    EXPECT_FALSE(system->isActive());
    place(system, {0, 0});
    frames(10);
    EXPECT_TRUE(system->particles().empty());
    // The one line covers creation and the ten frames together: an idle system does not go on
    // logging.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("maxParticles"), std::string::npos);
}

TEST_F(Particles, AParticleFileIsReadThroughTheSearchPaths) {
    content.write("ui/feiji/ddz_yan.plist", R"(<plist><dict>
        <key>texture</key><string>ddz_yan.png</string><key>emissionRate</key><integer>30</integer>
        <key>startColor</key><array><real>1</real><real>1</real><real>1</real><real>1</real></array>
    </dict></plist>)");
    picture("feiji/ddz_yan.png", 16, 16);
    auto system = ParticleSystem::create("feiji/ddz_yan.plist");
    EXPECT_TRUE(system->isActive());
    // The plist names only ddz_yan.png; the folder of the plist is put in front, which gives a
    // name the search paths can resolve.
    EXPECT_EQ(system->definition().texture, "feiji/ddz_yan.png");  // found beside the file
    place(system, {0, 0});
    frames(10);
    ASSERT_FALSE(device.lastFrame().empty());
    EXPECT_EQ(device.lastFrame()[0].textureName, content.path() + "/ui/feiji/ddz_yan.png");

    LogCapture log;
    content.write("ui/bad.plist", "<plist><dict><key>speeed</key><real>1</real></dict></plist>");
    // A rejected file still yields a system, an inactive one, so the result can be used without a
    // null check.
    EXPECT_FALSE(ParticleSystem::create("bad.plist")->isActive());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("speeed"), std::string::npos);
}

}  // namespace
}  // namespace tolvane
