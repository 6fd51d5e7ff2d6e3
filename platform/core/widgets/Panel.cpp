/*
 * Fills the panel's content rectangle with one quad whose colour is the background scaled by the
 * shown colour; with zero opacity nothing is sent to the device.
 */
#include "Panel.h"

#include "render/RenderDevice.h"

namespace tolvane {
namespace {
// Multiplies two channels as fractions of 255, rounding to nearest. The product is computed as
// int, so it cannot overflow, and 255 leaves the other value unchanged.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
}  // namespace

Panel::Panel() { setTouchEnabled(false); }

std::shared_ptr<Panel> Panel::create(const PanelDef& def) {
    auto panel = std::make_shared<Panel>();
    panel->setContentSize(def.size);
    panel->backgroundColor_ = def.backgroundColor;
    panel->backgroundOpacity_ = def.backgroundOpacity;
    panel->setTouchEnabled(def.touchEnabled);
    return panel;
}

void Panel::draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) {
    if (backgroundOpacity_ == 0) return;
    const Size size = contentSize();
    QuadDraw quad;
    quad.width = size.width;
    quad.height = size.height;
    quad.toWorld = toWorld;
    quad.color = {times(backgroundColor_.r, shown.r), times(backgroundColor_.g, shown.g),
                  times(backgroundColor_.b, shown.b), times(backgroundOpacity_, shown.a)};
    device.draw(quad);
}

}  // namespace tolvane
