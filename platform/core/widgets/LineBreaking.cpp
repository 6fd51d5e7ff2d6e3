#include "widgets/LineBreaking.h"

#include <algorithm>
#include <cstdint>

namespace tolvane {
namespace {

struct Character {
    char32_t code = 0;
    std::size_t begin = 0;  // byte offsets in the paragraph
    std::size_t end = 0;
};

// The characters of text; a byte that does not start a well-formed sequence is one character.
std::vector<Character> charactersOf(std::string_view text) {
    std::vector<Character> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        char32_t code = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < n; ++k) {
            const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
            if ((next & 0xC0) != 0x80) {
                n = 0;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (n == 0) {
            n = 1;
            code = 0xFFFD;
        }
        out.push_back({code, i, i + n});
        i += n;
    }
    return out;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters no line may start with.
bool isClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"!),.:;?]}%"
        U"、。〉》」』】〕〗〙〛〞〟，．：；？！）］｝｠｡｣､％’”»›‰℃・·ー々〻ゝゞ゛゜"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"﹐﹑﹒﹔﹕﹖﹗﹚﹜﹞";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Characters no line may end with.
bool isOpening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"([{‘“«‹（［｛〈《「『【〔〖〘〚〝｟｢﹙﹛﹝";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Characters a line may break before or after: the CJK scripts, their punctuation and full-width forms.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) ||
           c == 0x2014 || c == 0x2026 || c == 0x2025 || c == 0x201C || c == 0x201D || c == 0x2018 || c == 0x2019;
}

// Whether a line may break between a and b.
bool mayBreakBetween(char32_t a, char32_t b) {
    if (isSpace(b)) return false;
    if (isSpace(a)) return true;
    if (isClosing(b) || isOpening(a)) return false;
    if (a == b && (a == 0x2014 || a == 0x2026 || a == 0x2025)) return false;
    return isWide(a) || isWide(b);
}

// One paragraph (no line breaks in it) and the places it may break.
class Paragraph {
public:
    Paragraph(std::string_view text, const TextWidth& widthOf) : text_(text), widthOf_(widthOf) {
        chars_ = charactersOf(text);
        breakable_.assign(chars_.size() + 1, false);
        for (std::size_t i = 1; i < chars_.size(); ++i)
            breakable_[i] = mayBreakBetween(chars_[i - 1].code, chars_[i].code);
        breakable_[chars_.size()] = true;
    }

    // The lines at maxWidth, as the index of the first character of each line after the first.
    std::vector<std::size_t> breaksAt(float maxWidth) const {
        std::vector<std::size_t> breaks;
        if (maxWidth <= 0) return breaks;
        const std::size_t n = chars_.size();
        for (std::size_t start = 0; start < n;) {
            const std::size_t end = lineEnd(start, maxWidth);
            if (end >= n) break;
            breaks.push_back(end);
            start = end;
        }
        keepLastLineFromStandingAlone(breaks, maxWidth);
        return breaks;
    }

    // The line from character start to character end, without its trailing spaces.
    std::string_view line(std::size_t start, std::size_t end) const {
        while (end > start && isSpace(chars_[end - 1].code)) --end;
        if (end == start) return {};
        return text_.substr(chars_[start].begin, chars_[end - 1].end - chars_[start].begin);
    }

    std::size_t size() const { return chars_.size(); }

private:
    bool fits(std::size_t start, std::size_t end, float maxWidth) const {
        return widthOf_(line(start, end)) <= maxWidth;
    }

    // Where the line starting at start ends at the latest: the last break that fits, else a cut
    // between characters (at least one character per line).
    std::size_t lineEnd(std::size_t start, float maxWidth) const {
        const std::size_t n = chars_.size();
        std::size_t best = 0;
        for (std::size_t end = start + 1; end <= n; ++end) {
            if (!breakable_[end]) continue;
            if (!fits(start, end, maxWidth)) break;
            best = end;
        }
        if (best != 0) return best;
        std::size_t cut = start + 1;
        while (cut < n && fits(start, cut + 1, maxWidth)) ++cut;
        return cut;
    }

    // A last line of one character (closing punctuation and spaces aside) takes the character
    // before it too, where that leaves the line above within the rules and the last within the width.
    void keepLastLineFromStandingAlone(std::vector<std::size_t>& breaks, float maxWidth) const {
        if (breaks.empty()) return;
        const std::size_t last = breaks.back();
        int characters = 0;
        for (std::size_t i = last; i < chars_.size(); ++i) {
            if (!isSpace(chars_[i].code) && !isClosing(chars_[i].code)) ++characters;
        }
        if (characters != 1) return;
        const std::size_t above = breaks.size() > 1 ? breaks[breaks.size() - 2] : 0;
        for (std::size_t earlier = last - 1; earlier > above; --earlier) {
            if (!breakable_[earlier]) continue;
            if (fits(earlier, chars_.size(), maxWidth) && !line(above, earlier).empty()) breaks.back() = earlier;
            return;
        }
    }

    std::string_view text_;
    const TextWidth& widthOf_;
    std::vector<Character> chars_;
    std::vector<bool> breakable_;  // breakable_[i]: a line may start at character i
};

std::vector<std::string_view> paragraphsOf(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find('\n', from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

std::vector<std::string> linesAt(const std::vector<Paragraph>& paragraphs, float maxWidth) {
    std::vector<std::string> lines;
    for (const Paragraph& p : paragraphs) {
        std::size_t start = 0;
        for (const std::size_t next : p.breaksAt(maxWidth)) {
            lines.emplace_back(p.line(start, next));
            start = next;
        }
        lines.emplace_back(p.line(start, p.size()));
    }
    return lines;
}

}  // namespace

std::vector<std::string> breakLines(std::string_view utf8, const LineBreakDef& def, const TextWidth& widthOf) {
    std::vector<Paragraph> paragraphs;
    for (const std::string_view text : paragraphsOf(utf8)) paragraphs.emplace_back(text, widthOf);
    std::vector<std::string> lines = linesAt(paragraphs, def.maxWidth);
    if (!def.balanced || def.maxWidth <= 0) return lines;
    // The narrowest width that needs no more lines, to a hundredth of the widest line.
    float fitting = def.maxWidth, tooNarrow = 0;
    while (fitting - tooNarrow > def.maxWidth / 100) {
        const float middle = (fitting + tooNarrow) / 2;
        if (linesAt(paragraphs, middle).size() <= lines.size()) {
            fitting = middle;
        } else {
            tooNarrow = middle;
        }
    }
    return linesAt(paragraphs, fitting);
}

}  // namespace tolvane
