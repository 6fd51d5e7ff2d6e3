#pragma once
// A TrueType text. The device draws the text once per distinct (font, size,
// text, colour) and caches the picture; the label draws it white and tints it
// with its node colour, so setColor is the text colour and a colour change
// costs no new picture. The content size is the drawn text's size, so
// anchors and layouts place the text by its real extent.
//
// Wrapped text (a maximum width) breaks by the rules of widgets/LineBreaking.h,
// the same lines at every pixel scale; centred wrapped text is balanced, its
// lines as even as the rules allow, as a short centred block reads best.
//
// The game's `Text` widget is this class under its widget name.
#include <memory>
#include <string>

#include "render/RenderDevice.h"
#include "scene/Node.h"

namespace tolvane {

struct LabelDef {
    std::string text;
    std::string font = "DejaVuSans";  // a font file or a system font name
    float fontSize = 20;
    Color3B color{255, 255, 255};
    float maxWidth = 0;  // wrap width in design units; 0 never wraps
    TextAlign align = TextAlign::Left;
};

class Label : public Node {
public:
    Label();

    // A label as described by def; an invalid font size is replaced by 1 and logged.
    static std::shared_ptr<Label> create(const LabelDef& def = {});
    // A label of text in a font file or system font at size.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& font, float fontSize);

    // The text shown.
    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    // Wraps lines at this width in design units (0 never wraps).
    void setMaxLineWidth(float width);
    float maxLineWidth() const { return maxWidth_; }
    void setAlignment(TextAlign align);
    TextAlign alignment() const { return align_; }
    // The text colour: the node colour.
    void setTextColor(Color3B color) { setColor(color); }

    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override;
    // Rasterises the text again for the window's new pixel size.
    void onPixelScaleChanged() override { refresh(); }

private:
    // Redraws the text picture and takes its size.
    void refresh();

    std::string text_;
    std::string font_;
    std::string fontFile_;
    float fontSize_ = 20;
    float maxWidth_ = 0;
    TextAlign align_ = TextAlign::Left;
    std::shared_ptr<Texture> texture_;
    bool stale_ = true;
};

using Text = Label;

}  // namespace tolvane
