/*
 * Keeps animations under names for the process and hands them out as shared pointers, so one that
 * is removed lives on while somebody holds it.
 */
#include "actions/Animation.h"

#include "base/Log.h"

namespace tolvane {

AnimationCache& AnimationCache::shared() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::add(const std::string& name, std::shared_ptr<Animation> animation) {
    if (!animation) {
        logWarningf("AnimationCache: null animation for \"%s\" refused", name.c_str());
        return;
    }
    byName_[name] = std::move(animation);
    // Forgetting the earlier miss lets the name be reported again if it is removed and then looked
    // up.
    reportedMissing_.erase(name);
}

std::shared_ptr<Animation> AnimationCache::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    if (!reportedMissing_[name]) {
        reportedMissing_[name] = true;
        logWarningf("AnimationCache: no animation named \"%s\"", name.c_str());
    }
    return nullptr;
}

void AnimationCache::remove(const std::string& name) { byName_.erase(name); }

void AnimationCache::clear() {
    byName_.clear();
    reportedMissing_.clear();
}

}  // namespace tolvane
