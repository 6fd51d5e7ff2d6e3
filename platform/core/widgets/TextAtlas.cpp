/*
 * Draws a string as a row of quads cut from one image of glyph cells. cellOf decides for both
 * sizing and drawing which characters count, so the content width matches what is drawn. The size
 * is recomputed when the text changes, while the cells are looked up again on every draw.
 */
#include "TextAtlas.h"

#include "base/Log.h"
#include "render/RenderDevice.h"
#include "resources/TextureCache.h"
#include "widgets/Sprite.h"

namespace tolvane {

TextAtlas::TextAtlas() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<TextAtlas> TextAtlas::create(const TextAtlasDef& def) {
    // Both sizes are divisors in cellOf, so zero has to be refused before a label exists.
    if (def.itemWidth <= 0 || def.itemHeight <= 0) {
        logWarning("text atlas " + def.charMap + ": cell size " + std::to_string(def.itemWidth) + "x" +
                   std::to_string(def.itemHeight) + " is not positive");
        return nullptr;
    }
    auto atlas = std::make_shared<TextAtlas>();
    atlas->map_ = TextureCache::shared().wholeFrame(def.charMap);
    atlas->itemWidth_ = def.itemWidth;
    atlas->itemHeight_ = def.itemHeight;
    atlas->startChar_ = def.startChar;
    atlas->text_ = def.text;
    // Comes last because the count of cells depends on the map, the cell size, the start character
    // and the text.
    atlas->resizeToText();
    return atlas;
}

int TextAtlas::cellOf(char c) const {
    // Whole cells only: a map 100 wide with cells of 32 has 3 columns, and the last 4 texels are
    // ignored.
    const int columns = static_cast<int>(map_.rect.width) / itemWidth_;
    const int rows = static_cast<int>(map_.rect.height) / itemHeight_;
    // Compared as unsigned bytes, so a character above 127 does not turn negative where char is
    // signed. With '0' as start, '7' is cell 7.
    const int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(startChar_);
    return (index < 0 || index >= columns * rows) ? -1 : index;
}

void TextAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    resizeToText();
}

void TextAtlas::resizeToText() {
    int cells = 0;
    for (char c : text_) cells += cellOf(c) >= 0 ? 1 : 0;
    setContentSize({static_cast<float>(cells * itemWidth_), static_cast<float>(itemHeight_)});
}

void TextAtlas::draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) {
    if (!map_.isValid()) return;
    const int columns = static_cast<int>(map_.rect.width) / itemWidth_;
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    float x = 0;
    for (char c : text_) {
        const int cell = cellOf(c);
        if (cell < 0) continue;
        // With 10 columns of 16x20 cells, cell 12 is column 2, row 1, at 32,20. A cell that passed
        // cellOf implies at least one column, so the division holds.
        const Rect source{static_cast<float>(cell % columns) * w, static_cast<float>(cell / columns) * h, w, h};
        device.draw(quadFor(subFrame(map_, source), {x, 0, w, h}, toWorld, shown));
        x += w;
    }
}

}  // namespace tolvane
