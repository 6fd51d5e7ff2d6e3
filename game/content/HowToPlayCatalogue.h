#pragma once
// What the rules page (玩法说明) says, in order: headings, paragraphs, rows of
// card pictures, combinations with a picture of each, and the keys. Every
// text is a name in the string table, so a second table can translate the
// page without touching it; a paragraph may hold placeholders such as "{base}"
// that the page fills with numbers worked out by the game's own rules, so an
// example cannot drift from the settlement. Card pictures are card codes,
// drawn at run time from the chosen deck.
//
// Some blocks speak of a rule of play only while it is chosen (ShownWith): the
// page tells the game as it will be played.
//
// The keys are one list: a key added to the game is one more row here and two
// more texts in the table.
#include <span>
#include <string_view>
#include <vector>

namespace tolvane::game {

enum class HowToPlayPart {
    Heading,      // a section's title
    Paragraph,    // wrapped text
    Cards,        // a row of card pictures
    Combination,  // a picture, the combination's name and what it is
    Keys,         // the key guide
};

// When a block shows: always, or while a rule of play is chosen.
enum class ShownWith { Always, ScoreBidding, RobBidding, Doubling, ShowCards, NoShuffle };

struct HowToPlayBlock {
    HowToPlayPart part = HowToPlayPart::Paragraph;
    std::string_view text;   // the string table's name of its text (none for Cards and Keys)
    std::string_view title;  // a combination's name
    std::span<const int> cards;
    ShownWith shownWith = ShownWith::Always;
};

// One key of the guide: the name of its key cap's text and of what it does.
struct KeyGuideEntry {
    std::string_view cap;
    std::string_view action;
};

// The string table's name of the page's title.
inline constexpr std::string_view kHowToPlayTitle = "howto_title";

// The page's blocks, top to bottom.
std::span<const HowToPlayBlock> howToPlayBlocks();
// The keys the game answers, in the order the guide lists them.
std::span<const KeyGuideEntry> keyGuide();
// Every name of the string table the page looks up.
std::vector<std::string_view> howToPlayStringNames();

}  // namespace tolvane::game
