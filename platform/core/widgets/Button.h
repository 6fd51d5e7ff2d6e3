#pragma once
// A push button: a picture per state (normal, pressed, disabled), stretched
// over the button's size (nine-slice when cap insets are given), an optional
// title, and the built-in press zoom. The zoom grows the pictures and the
// title to 1 + zoomScale over 0.05 s while a touch is held on the button, and
// back when it leaves or ends; it scales an
// inner face, never the button node itself, so the game's own press effects
// (which scale the button) and the zoom do not fight.
//
// A click is a touch that began on the enabled button and ends on it.
#include <memory>
#include <optional>
#include <string>

#include "widgets/NineSliceSprite.h"
#include "widgets/Widget.h"

namespace tolvane {

class Label;

struct ButtonDef {
    std::string normal;
    std::string pressed;   // empty: the normal picture
    std::string disabled;  // empty: the normal picture
    std::optional<CapInsets> capInsets;
    std::optional<Size> size;  // default: the normal picture's size
    std::string title;
    std::string titleFont = "DejaVuSans";
    float titleSize = 20;
    Color3B titleColor{255, 255, 255};
    float zoomScale = 0.1f;
    bool enabled = true;
};

class Button : public Widget {
public:
    Button();

    // A button as described by def; missing pictures leave it blank (logged once each).
    static std::shared_ptr<Button> create(const ButtonDef& def);
    // A button of three pictures with the default settings.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");

    // Whether pressing zooms the face (on by default).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    // The extra scale while pressed; 0 means no zoom.
    void setZoomScale(float zoomScale);
    float zoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    std::string titleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    // The title label, or null while the button has no title.
    Label* titleLabel() const { return title_.get(); }

    void setContentSize(Size size) override;

protected:
    void highlightChanged() override;
    void enabledChanged() override;

private:
    Label& ensureTitle();
    void showState();

    SpriteFrame normal_, pressed_, disabled_;
    std::shared_ptr<Node> face_;
    std::shared_ptr<NineSliceSprite> image_;
    std::shared_ptr<Label> title_;
    CapInsets caps_;
    bool pressedActionEnabled_ = true;
    float zoomScale_ = 0.1f;
};

}  // namespace tolvane
