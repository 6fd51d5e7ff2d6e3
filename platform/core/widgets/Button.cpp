/*
 * Builds a button from a scaling face node that carries the picture and the optional title.
 * Creation loads the three pictures, falls back to the normal one where a name is empty, then sets
 * the size before any title is made. Changes of highlight or enabled state arrive through the two
 * overridden hooks and pick the picture again; a highlight change also starts, redirects or ends
 * the zoom. Each resize passes through setContentSize(), which keeps face, picture and title
 * aligned.
 */
#include "Button.h"

#include <climits>

#include "actions/Actions.h"
#include "resources/TextureCache.h"
#include "widgets/Label.h"

namespace tolvane {
namespace {
// The face draws below anything a layout puts inside the button.
constexpr int kFaceZ = INT_MIN;
constexpr double kZoomSec = 0.05;
constexpr int kZoomActionTag = 0x200e;

SpriteFrame frameOr(const std::string& file, const SpriteFrame& fallback) {
    return file.empty() ? fallback : TextureCache::shared().wholeFrame(file);
}
}  // namespace

// The face is anchored at its middle so the zoom grows evenly to all sides; the picture is
// anchored at the face's origin and given the same size, so it covers the face exactly.
Button::Button() : face_(Node::create()), image_(std::make_shared<NineSliceSprite>()) {
    setAnchorPoint({0.5f, 0.5f});
    face_->setAnchorPoint({0.5f, 0.5f});
    image_->setAnchorPoint({0, 0});
    face_->addChild(image_, 0);
    addChild(face_, kFaceZ);
}

std::shared_ptr<Button> Button::create(const ButtonDef& def) {
    auto button = std::make_shared<Button>();
    // Loaded first because normal_ is the fallback for the other two pictures and the source of
    // the default size.
    button->normal_ = TextureCache::shared().wholeFrame(def.normal);
    button->pressed_ = frameOr(def.pressed, button->normal_);
    button->disabled_ = frameOr(def.disabled, button->normal_);
    button->caps_ = def.capInsets.value_or(CapInsets{});
    button->zoomScale_ = def.zoomScale;
    button->setContentSize(def.size.value_or(Size{button->normal_.rect.width, button->normal_.rect.height}));
    if (!def.title.empty()) {
        Label& title = button->ensureTitle();
        title.setFont(def.titleFont);
        title.setFontSize(def.titleSize);
        title.setColor(def.titleColor);
        title.setString(def.title);
    }
    button->setEnabled(def.enabled);
    // Called explicitly so the first picture is set without relying on setEnabled() to report a
    // change.
    button->showState();
    return button;
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    ButtonDef def;
    def.normal = normal;
    def.pressed = pressed;
    def.disabled = disabled;
    return create(def);
}

void Button::setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }

// Only stores the value: a face already zoomed keeps its scale until the next highlight change.
void Button::setZoomScale(float zoomScale) { zoomScale_ = zoomScale; }

void Button::setTitleText(const std::string& text) { ensureTitle().setString(text); }

std::string Button::titleText() const { return title_ ? title_->string() : std::string(); }

void Button::setTitleFontName(const std::string& font) { ensureTitle().setFont(font); }

void Button::setTitleFontSize(float size) { ensureTitle().setFontSize(size); }

void Button::setTitleColor(Color3B color) { ensureTitle().setColor(color); }

void Button::setContentSize(Size size) {
    Node::setContentSize(size);
    face_->setContentSize(size);
    face_->setPosition(size.width / 2, size.height / 2);
    image_->setContentSize(size);
    if (title_) title_->setPosition(size.width / 2, size.height / 2);
}

// Creates the title on first use, so any title setter, even with an empty text, makes titleLabel()
// non-null. As a child of the face it zooms with the picture, and its z of 1 puts it above the
// picture's 0.
Label& Button::ensureTitle() {
    if (!title_) {
        title_ = Label::create();
        const Size size = contentSize();
        title_->setPosition(size.width / 2, size.height / 2);
        face_->addChild(title_, 1);
    }
    return *title_;
}

void Button::highlightChanged() {
    showState();
    const bool zoomed = isHighlighted() && pressedActionEnabled_ && zoomScale_ != 0;
    const float target = zoomed ? 1 + zoomScale_ : 1;
    // Stopped before the scale is compared: if a press ends before its zoom has moved the face,
    // the scale already equals the target 1, and returning with the action alive would still grow
    // the face to 1.1.
    face_->stopActionByTag(kZoomActionTag);
    if (face_->scale() == target) return;
    if (!face_->isRunning()) {
        face_->setScale(target);
        return;
    }
    auto zoom = ScaleTo::create(kZoomSec, target);
    zoom->setTag(kZoomActionTag);
    face_->runAction(zoom);
}

void Button::enabledChanged() { showState(); }

void Button::showState() {
    // Disabled wins over highlighted, so a button disabled during a press shows its disabled
    // picture.
    const SpriteFrame& frame = !isEnabled() ? disabled_ : isHighlighted() ? pressed_ : normal_;
    image_->setSpriteFrame(frame);
    image_->setCapInsets(caps_);
}

}  // namespace tolvane
