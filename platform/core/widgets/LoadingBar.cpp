/*
 * Shows one end of a picture by cutting the texture area and the drawn area by the same
 * percentage, so the visible part is not distorted. create() takes the size from the picture; a
 * later setContentSize stretches the bar, and draw() follows it.
 */
#include "LoadingBar.h"

#include <algorithm>

#include "render/RenderDevice.h"
#include "resources/TextureCache.h"
#include "widgets/Sprite.h"

namespace tolvane {

LoadingBar::LoadingBar() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& file, float percent, BarDirection direction) {
    auto bar = std::make_shared<LoadingBar>();
    bar->frame_ = TextureCache::shared().wholeFrame(file);
    bar->setContentSize({bar->frame_.rect.width, bar->frame_.rect.height});
    bar->setPercent(percent);
    bar->direction_ = direction;
    return bar;
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) {
    if (!frame_.isValid() || percent_ <= 0) return;
    const Size size = contentSize();
    const float part = percent_ / 100.0f;
    const float sourceWidth = frame_.rect.width * part;
    const float destWidth = size.width * part;
    const bool fromLeft = direction_ == BarDirection::Left;
    // From the right, both areas start at the cut. A 200-texel picture on a 100-wide node at 25
    // percent takes texels 150 to 200 and draws them at 75 to 100.
    const Rect source{fromLeft ? 0 : frame_.rect.width - sourceWidth, 0, sourceWidth, frame_.rect.height};
    const Rect dest{fromLeft ? 0 : size.width - destWidth, 0, destWidth, size.height};
    device.draw(quadFor(subFrame(frame_, source), dest, toWorld, shown));
}

}  // namespace tolvane
