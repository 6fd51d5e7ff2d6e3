/*
 * Holds the rules page as constant data: example hands as card codes, the blocks that show them,
 * and the key guide. The hands are defined first, because the blocks refer to them by span instead
 * of copying them. The blocks and keys carry names from the string table, not the texts
 * themselves. howToPlayStringNames walks both tables, so a row added to either has its names
 * included without further work.
 */
#include "HowToPlayCatalogue.h"

namespace tolvane::game {

namespace {

using Part = HowToPlayPart;

// Card code of a rank value (3..15) in a suit (0 spades, 1 hearts, 2 clubs, 3 diamonds).
constexpr int card(int rank, int suit) { return (rank - 3) * 4 + suit; }
// Ranks above ten continue the scale that card() takes, with the two above the ace: card(kTwo, 1)
// is (15 - 3) * 4 + 1 = 49.
constexpr int kJ = 11, kQ = 12, kK = 13, kA = 14, kTwo = 15;
// The jokers have no suit, so they are not made by card(); they follow its highest code,
// card(kTwo, 3) = 51.
constexpr int kSmallJoker = 52, kBigJoker = 53;

// Each combination's example, its main part from the highest card down, then what it carries.
constexpr int kRanks[] = {card(3, 0),  card(4, 1),  card(5, 2),    card(6, 3),  card(7, 0),
                          card(8, 1),  card(9, 2),  card(10, 3),   card(kJ, 0), card(kQ, 1),
                          card(kK, 2), card(kA, 3), card(kTwo, 1), kSmallJoker, kBigJoker};
constexpr int kSingle[] = {card(7, 1)};
constexpr int kPair[] = {card(9, 3), card(9, 0)};
constexpr int kTriple[] = {card(kQ, 2), card(kQ, 1), card(kQ, 0)};
// The carried card comes last even though its code is lower: three eights are 22, 21 and 20, then
// the four is 7.
constexpr int kTripleOne[] = {card(8, 2), card(8, 1), card(8, 0), card(4, 3)};
constexpr int kTriplePair[] = {card(8, 3), card(8, 2), card(8, 1), card(4, 2), card(4, 0)};
// Five neighbouring ranks in mixed suits, codes 19, 14, 9, 4 and 1, so the picture does not
// suggest that the suits must match.
constexpr int kStraight[] = {card(7, 3), card(6, 2), card(5, 1), card(4, 0), card(3, 1)};
constexpr int kPairChain[] = {card(7, 3), card(7, 1), card(6, 2), card(6, 0), card(5, 3), card(5, 1)};
constexpr int kTripleChain[] = {card(10, 3), card(10, 2), card(10, 0), card(9, 3), card(9, 1), card(9, 0)};
// Two neighbouring triples carry one single each, 6 + 2 = 8 cards; kPlanePairs carries a pair for
// each triple instead, 6 + 4 = 10.
constexpr int kPlaneSingles[] = {card(10, 3), card(10, 2), card(10, 0), card(9, 3),
                                 card(9, 1),  card(9, 0),  card(kK, 2), card(3, 1)};
constexpr int kPlanePairs[] = {card(10, 3), card(10, 2), card(10, 0), card(9, 3), card(9, 1),
                               card(9, 0),  card(kK, 2), card(kK, 0), card(3, 3), card(3, 1)};
constexpr int kFourTwo[] = {card(kJ, 3), card(kJ, 2), card(kJ, 1), card(kJ, 0), card(8, 2), card(5, 1)};
constexpr int kBomb[] = {card(6, 3), card(6, 2), card(6, 1), card(6, 0)};
constexpr int kRocket[] = {kBigJoker, kSmallJoker};

constexpr HowToPlayBlock heading(std::string_view text, ShownWith when = ShownWith::Always) {
    return {Part::Heading, text, {}, {}, when};
}
constexpr HowToPlayBlock paragraph(std::string_view text, ShownWith when = ShownWith::Always) {
    return {Part::Paragraph, text, {}, {}, when};
}
// The block takes its text before its title, the reverse of the parameters here. Both are string
// views, so swapping them would still compile. The span does not own the cards, so the array
// passed in must outlive the block, as the static arrays above do.
constexpr HowToPlayBlock combination(std::string_view title, std::string_view text, std::span<const int> cards) {
    return {Part::Combination, text, title, cards, ShownWith::Always};
}

// The order of the rows is the order of the page. Paragraphs for rules that exclude each other,
// such as score and rob bidding, stand side by side, each with its own ShownWith; the table is
// handed out whole, so the choice between them falls to the code that reads it.
constexpr HowToPlayBlock kBlocks[] = {
    heading("howto_intro_heading"),
    paragraph("howto_intro"),
    heading("howto_ranks_heading"),
    paragraph("howto_ranks"),
    {Part::Cards, {}, {}, kRanks},
    heading("howto_combos_heading"),
    combination("howto_single", "howto_single_text", kSingle),
    combination("howto_pair", "howto_pair_text", kPair),
    combination("howto_triple", "howto_triple_text", kTriple),
    combination("howto_triple_one", "howto_triple_one_text", kTripleOne),
    combination("howto_triple_pair", "howto_triple_pair_text", kTriplePair),
    combination("howto_straight", "howto_straight_text", kStraight),
    combination("howto_pair_chain", "howto_pair_chain_text", kPairChain),
    combination("howto_triple_chain", "howto_triple_chain_text", kTripleChain),
    combination("howto_plane_singles", "howto_plane_singles_text", kPlaneSingles),
    combination("howto_plane_pairs", "howto_plane_pairs_text", kPlanePairs),
    combination("howto_four_two", "howto_four_two_text", kFourTwo),
    combination("howto_bomb", "howto_bomb_text", kBomb),
    combination("howto_rocket", "howto_rocket_text", kRocket),
    paragraph("howto_combos_note"),
    heading("howto_beats_heading"),
    paragraph("howto_beats_same"),
    paragraph("howto_beats_bomb"),
    paragraph("howto_turns"),
    heading("howto_bidding_heading"),
    paragraph("howto_bid_score", ShownWith::ScoreBidding),
    paragraph("howto_bid_rob", ShownWith::RobBidding),
    paragraph("howto_bottom"),
    paragraph("howto_doubling", ShownWith::Doubling),
    paragraph("howto_show_cards", ShownWith::ShowCards),
    paragraph("howto_no_shuffle", ShownWith::NoShuffle),
    paragraph("howto_rules_note"),
    heading("howto_multiple_heading"),
    paragraph("howto_multiple"),
    paragraph("howto_spring"),
    heading("howto_settle_heading"),
    paragraph("howto_settle"),
    paragraph("howto_settle_example"),
    paragraph("howto_settle_doubling", ShownWith::Doubling),
    heading("howto_help_heading"),
    paragraph("howto_counter"),
    paragraph("howto_hint"),
    heading("howto_keys_heading"),
    {Part::Keys, {}, {}, {}},
};

// Each row pairs the name of a key cap's text with the name of its description. The table only
// describes keys; adding a row here does not make a key do anything.
constexpr KeyGuideEntry kKeys[] = {
    {"howto_key_enter", "howto_key_enter_does"},   {"howto_key_space", "howto_key_space_does"},
    {"howto_key_h", "howto_key_h_does"},           {"howto_key_r", "howto_key_r_does"},
    {"howto_key_digits", "howto_key_digits_does"}, {"howto_key_t", "howto_key_t_does"},
    {"howto_key_f1", "howto_key_f1_does"},         {"howto_key_scroll", "howto_key_scroll_does"},
    {"howto_key_escape", "howto_key_escape_does"}, {"howto_key_fullscreen", "howto_key_fullscreen_does"},
};

}  // namespace

std::span<const HowToPlayBlock> howToPlayBlocks() { return kBlocks; }

std::span<const KeyGuideEntry> keyGuide() { return kKeys; }

// Returns the page title, then each block's names from top to bottom, a combination's title before
// its text, and last two names for each key. Blocks shown only under some rule are included
// whatever is chosen now. The Cards and Keys blocks have neither title nor text and add nothing.
// Repeated names would not be removed.
std::vector<std::string_view> howToPlayStringNames() {
    std::vector<std::string_view> names = {kHowToPlayTitle};
    for (const HowToPlayBlock& block : kBlocks) {
        if (!block.title.empty()) names.push_back(block.title);
        if (!block.text.empty()) names.push_back(block.text);
    }
    for (const KeyGuideEntry& key : kKeys) {
        names.push_back(key.cap);
        names.push_back(key.action);
    }
    return names;
}

}  // namespace tolvane::game
