// The rules wrapped text breaks by, on a table of cases measured in a fixed
// width: a CJK character is one unit, an ASCII one half.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/LineBreaking.h"

namespace tolvane {
namespace {

// Feeds breakLines a table of texts and widths and compares the lines it returns, using a measure
// simple enough to check by hand. unitsOf adds a half for an ASCII byte and one for the lead byte
// of a longer character; bytes 0x80 to 0xBF add nothing, so a three-byte character counts once.
// Thus "tips for" is eight halves, exactly the 4 units its case allows.
float unitsOf(std::string_view text) {
    float width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) width += 0.5f;
        if (byte >= 0xC0) width += 1;  // the lead byte of a longer character
    }
    return width;
}

struct BreakCase {
    const char* what;
    const char* text;
    // Counted in the units of unitsOf, not in characters. Zero means no limit, so only line breaks
    // in the text split it.
    float maxWidth;
    bool balanced;
    std::vector<std::string> lines;
};

TEST(LineBreaking, FollowsTheRulesOfChineseTextAndKeepsLatinWordsWhole) {
    // Filling alone would break nine characters at width 4 into 4, 4 and 1; the last line then
    // takes one from above, which gives 4, 3 and 2. In the long balanced row 18 characters could
    // split 9 and 9, but the second line would open with the comma, so it becomes 10 and 8.
    const BreakCase cases[] = {
        {"text that fits is one line", "一二三", 5, false, {"一二三"}},
        {"empty text is one empty line", "", 5, false, {""}},
        {"CJK text breaks between any two characters", "一二三四五六七八", 4, false, {"一二三四", "五六七八"}},
        {"no line starts with a comma: the character before it goes down too",
         "一二三四，五六",
         4,
         false,
         {"一二三", "四，五六"}},
        {"nor with a full stop, a colon or a closing bracket",
         "一二三四。五六七八：九十一二）",
         4,
         false,
         {"一二三", "四。五六", "七八：九", "十一二）"}},
        {"no line ends with an opening bracket", "甲乙丙《丁戊》", 4, false, {"甲乙丙", "《丁戊》"}},
        {"an ellipsis pair stays whole", "一二三四……", 5, false, {"一二三四", "……"}},
        {"a number stays whole and may break from the characters around it",
         "得到100000金币",
         4,
         false,
         {"得到", "100000", "金币"}},
        {"Latin words break at spaces, which the break drops", "tips for you all", 4, false, {"tips for", "you all"}},
        {"a word wider than the line is cut", "abcdefghij", 2, false, {"abcd", "efgh", "ij"}},
        {"a line break in the text always breaks", "一二\n三四五", 10, false, {"一二", "三四五"}},
        {"an empty paragraph stays", "一\n\n二", 10, false, {"一", "", "二"}},
        {"a last line of one character takes one more from the line above",
         "一二三四五六七八九",
         4,
         false,
         {"一二三四", "五六七", "八九"}},
        {"closing punctuation does not count as a character of the last line",
         "一二三四五六七八九。",
         4,
         false,
         {"一二三四", "五六七", "八九。"}},
        {"a lone last character stays where the width allows nothing else", "一二三", 1, false, {"一", "二", "三"}},
        {"two characters on the last line are left alone",
         "每出一个炸弹或王炸，本局倍数就翻一倍",
         16,
         false,
         {"每出一个炸弹或王炸，本局倍数就翻", "一倍"}},
        {"balanced lines are as even as the rules allow",
         "每出一个炸弹或王炸，本局倍数就翻一倍",
         16,
         true,
         {"每出一个炸弹或王炸，", "本局倍数就翻一倍"}},
        {"balancing keeps the number of lines", "一二三四五六七八九十", 8, true, {"一二三四五", "六七八九十"}},
        {"balanced text that fits stays one line", "一二三", 8, true, {"一二三"}},
        {"no width breaks only at line breaks", "一二三四五\n六", 0, false, {"一二三四五", "六"}},
        {"a byte that is not UTF-8 is kept as a character", "ab\xff", 10, false, {"ab\xff"}},
    };
    for (const BreakCase& c : cases) {
        LineBreakDef def;
        def.maxWidth = c.maxWidth;
        def.balanced = c.balanced;
        // The measure is passed in, so the rules are tested without any font.
        EXPECT_EQ(breakLines(c.text, def, unitsOf), c.lines) << c.what;
    }
}

}  // namespace
}  // namespace tolvane
