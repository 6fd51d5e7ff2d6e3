/*
 * Turns a text and its style into one texture and draws that as a single tinted quad. The setters
 * store their value and call refresh(), which asks the texture cache for the picture and sets the
 * content size from it. When no device exists yet the label is marked stale, and draw() tries
 * again.
 */
#include "Label.h"

#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/FontResolver.h"
#include "resources/TextureCache.h"

namespace tolvane {
namespace {
// The test is written so that NaN fails it too and becomes 1, like zero and negative sizes.
float validFontSize(float size) {
    if (size > 0) return size;
    logWarning("label font size " + std::to_string(size) + " is not positive; using 1");
    return 1;
}
}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Label> Label::create(const LabelDef& def) {
    auto label = std::make_shared<Label>();
    // Fields are written directly instead of through the setters, so the text is rendered once, by
    // the refresh() below, and not once per field.
    label->text_ = def.text;
    label->font_ = def.font;
    label->fontFile_ = resolveFontFile(FileUtils::shared(), def.font);
    label->fontSize_ = validFontSize(def.fontSize);
    label->maxWidth_ = def.maxWidth > 0 ? def.maxWidth : 0;
    label->align_ = def.align;
    label->setColor(def.color);
    label->refresh();
    return label;
}

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font, float fontSize) {
    LabelDef def;
    def.text = text;
    def.font = font;
    def.fontSize = fontSize;
    return create(def);
}

void Label::setString(const std::string& text) {
    // An unchanged text returns early, so setting the same string every frame costs no refresh.
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setFont(const std::string& font) {
    // font_ keeps the name as given for font(), while fontFile_ holds what it resolved to and is
    // what rendering uses.
    font_ = font;
    fontFile_ = resolveFontFile(FileUtils::shared(), font);
    refresh();
}

void Label::setFontSize(float size) {
    fontSize_ = validFontSize(size);
    refresh();
}

void Label::setMaxLineWidth(float width) {
    // Negative widths and NaN become 0, which means no wrapping.
    maxWidth_ = width > 0 ? width : 0;
    refresh();
}

void Label::setAlignment(TextAlign align) {
    align_ = align;
    refresh();
}

void Label::refresh() {
    TextStyle style;
    style.fontFile = fontFile_;
    style.size = fontSize_;
    style.maxWidth = maxWidth_;
    style.align = align_;
    texture_ = TextureCache::shared().renderText(style, text_);
    // Without a device yet (a label made before the backend started) the next draw retries.
    stale_ = !texture_ && !text_.empty() && !TextureCache::shared().device();
    if (texture_) {
        setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    } else {
        // Without a picture, a non-empty text still takes the font size as its height, so a label
        // of size 20 measures 0 by 20; an empty text measures 0 by 0.
        setContentSize({0, text_.empty() ? 0 : fontSize_});
    }
}

void Label::draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) {
    if (stale_) refresh();
    if (!texture_) return;
    QuadDraw quad;
    quad.texture = texture_.get();
    quad.srcW = static_cast<float>(texture_->width());
    quad.srcH = static_cast<float>(texture_->height());
    const Size size = contentSize();
    quad.width = size.width;
    quad.height = size.height;
    quad.toWorld = toWorld;
    quad.color = shown;
    device.draw(quad);
}

}  // namespace tolvane
