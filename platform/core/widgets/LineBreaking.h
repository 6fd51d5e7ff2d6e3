#pragma once
// Where wrapped text breaks into lines: the one layout of every wrapped label,
// in a window and headless alike (the device measures with its font and draws
// the lines it is given). The rules are those of Chinese text, with Latin
// words kept whole:
//
//   - a line break in the text always breaks;
//   - a line may break between any two characters of the CJK scripts, and
//     between one of them and anything else, except that no line starts with
//     closing punctuation (，。、；：？！）》」』】 …) and none ends with opening
//     punctuation (（《「『【 …), and an ellipsis or a dash pair (…… ——) stays whole;
//   - Latin words and numbers break only at spaces, which the break drops;
//   - what is wider than the line by itself is cut where it must be;
//   - the last line of a paragraph is not left with a single character when
//     the line above can give it one more within the rules and the width.
//
// Lines are filled greedily. Balanced lines (all about as long as the widest
// must be) are the caller's choice: the shortest width that keeps the number
// of lines, found with the same rules.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The width of a piece of text in the units of the maximum width (the font's own measure).
using TextWidth = std::function<float(std::string_view utf8)>;

struct LineBreakDef {
    float maxWidth = 0;     // the widest a line may be; 0 or less only breaks at line breaks
    bool balanced = false;  // make the lines as even as the rules allow, keeping their number
};

// The lines utf8 is laid out in, without the spaces or line breaks the breaks fell on; one empty
// line for empty text. Bytes that are not UTF-8 count as one character each and are kept.
std::vector<std::string> breakLines(std::string_view utf8, const LineBreakDef& def, const TextWidth& widthOf);

}  // namespace tolvane
