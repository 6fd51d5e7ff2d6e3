#include <gtest/gtest.h>

#include <string>

#include "ContentTree.h"
#include "PictureCatalogue.h"
#include "render/RecordingRenderDevice.h"
#include "resources/TextureCache.h"
#include "widgets/ParticleSystem.h"

using namespace tolvane::game;

namespace {

// The platform's own particle loader accepts both files (it leaves a system
// inactive on any unknown key or unusable setting) and they name a texture.
TEST(ParticleFiles, LoadWithThePlatformsParticleLoader) {
    contentFiles();
    tolvane::RecordingRenderDevice device;
    tolvane::TextureCache::shared().clear();
    tolvane::TextureCache::shared().setDevice(&device);
    for (std::string_view name : {kAirplaneSmokeParticles, kLoseRainParticles}) {
        const auto system = tolvane::ParticleSystem::create(std::string(name));
        ASSERT_TRUE(system) << name;
        EXPECT_TRUE(system->isActive()) << name << " is refused (see the log line above)";
        EXPECT_FALSE(system->definition().texture.empty()) << name << " draws plain squares";
    }
    tolvane::TextureCache::shared().setDevice(nullptr);
    tolvane::TextureCache::shared().clear();
}

}  // namespace
