#pragma once
// A rectangle of its content size, optionally filled with a colour, that
// groups widgets. A touch-enabled panel claims and swallows every touch that
// begins on it, so a full-window shade makes the screen beneath deaf while a
// dialog or a coin shower is showing.
#include <memory>

#include "widgets/Widget.h"

namespace tolvane {

struct PanelDef {
    Size size;
    Color3B backgroundColor{0, 0, 0};
    uint8_t backgroundOpacity = 0;  // 0 draws no fill
    bool touchEnabled = false;
};

class Panel : public Widget {
public:
    Panel();

    static std::shared_ptr<Panel> create(const PanelDef& def = {});

    void setBackgroundColor(Color3B color) { backgroundColor_ = color; }
    Color3B backgroundColor() const { return backgroundColor_; }
    void setBackgroundOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t backgroundOpacity() const { return backgroundOpacity_; }

    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override;

private:
    Color3B backgroundColor_{0, 0, 0};
    uint8_t backgroundOpacity_ = 0;
};

}  // namespace tolvane
