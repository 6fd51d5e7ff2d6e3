#pragma once
// Frame animations and the cache that names them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/SpriteFrame.h"

namespace tolvane {

struct Animation {
    std::vector<SpriteFrame> frames;
    double delayPerFrameSec = 0.1;
    int loops = 1;  // a negative count loops without end
    // One pass over the frames.
    double passSec() const { return delayPerFrameSec * static_cast<double>(frames.size()); }
};

class AnimationCache {
public:
    // The process's cache.
    static AnimationCache& shared();
    // Stores animation under name, replacing what was there. A null animation is refused.
    void add(const std::string& name, std::shared_ptr<Animation> animation);
    // The animation under name, or null (logged once per name).
    std::shared_ptr<Animation> find(const std::string& name) const;
    void remove(const std::string& name);
    void clear();

private:
    std::map<std::string, std::shared_ptr<Animation>> byName_;
    mutable std::map<std::string, bool> reportedMissing_;
};

}  // namespace tolvane
