#pragma once
// A number drawn from a strip of equally sized glyph cells (the coin
// balance, the multiplier burst). Character c uses cell c - startChar,
// counted left to right and then row by row; characters without a cell are
// skipped and take no space.
#include <memory>
#include <string>

#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

struct TextAtlasDef {
    std::string text;
    std::string charMap;  // the image of the cells
    int itemWidth = 0;    // cell size in texels, both > 0
    int itemHeight = 0;
    char startChar = '0';
};

class TextAtlas : public Node {
public:
    TextAtlas();

    // An atlas label; null (logged) when a cell size is not positive.
    static std::shared_ptr<TextAtlas> create(const TextAtlasDef& def);

    const std::string& string() const { return text_; }
    // Shows text and resizes to the cells it uses.
    void setString(const std::string& text);

    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override;

private:
    // The cell index of c, or -1 when the map has no cell for it.
    int cellOf(char c) const;
    void resizeToText();

    std::string text_;
    SpriteFrame map_;
    int itemWidth_ = 1, itemHeight_ = 1;
    char startChar_ = '0';
};

}  // namespace tolvane
