/*
 * Lists, for each layout file, the nodes expected in it by path and kind, and finds such a list by
 * file name. The node tables come first, and kLayouts ties each one to its file. In a path a slash
 * separates parent from child, and the kind given is that of the last node named. The tables are
 * constant and last for the whole run, so the spans and pointers handed out stay valid.
 */
#include "LayoutCatalogue.h"

#include <algorithm>

namespace tolvane::game {

namespace {

using K = LayoutNodeKind;

// Only a slash steps down a level: "Sprite_1/Sprite_4_0_0" is a direct child of Sprite_1, and the
// zeros belong to its name.
constexpr LayoutNodeSpec kWelcome[] = {
    {"Sprite_1", K::Sprite},          {"Sprite_1/Sprite_4", K::Sprite},   {"Sprite_1/Sprite_5", K::Sprite},
    {"Sprite_1/Sprite_6", K::Sprite}, {"Sprite_1/Sprite_4_0", K::Sprite}, {"Sprite_1/Sprite_4_0_0", K::Sprite},
    {"Button_1", K::Button},          {"Button_Rules", K::Button},        {"RecordsButton", K::Button},
    {"Button_HowToPlay", K::Button},
};

// Avatars (seat 1: "Sprite_6" or "Sprite_6_0"; seat 2: "Sprite_5" or
// "Sprite_6_0_0"), the computer seats' card counts with their last-cards
// warnings, and the multiplier burst.
constexpr LayoutNodeSpec kTableSeats[] = {
    {"Sprite_5", K::Sprite},
    {"Sprite_6", K::Sprite},
    {"Sprite_6_0", K::Sprite},
    {"Sprite_6_0_0", K::Sprite},
    {"Sprite_18", K::Sprite},
    {"Sprite_18/Text_1", K::Text},
    {"Sprite_18/LastOneBadge", K::Sprite},
    {"Sprite_18/LastTwoBadge", K::Sprite},
    {"Sprite_18_0", K::Sprite},
    {"Sprite_18_0/Text_1_0", K::Text},
    {"Sprite_18_0/LastOneBadge", K::Sprite},
    {"Sprite_18_0/LastTwoBadge", K::Sprite},
    {"AtlasLabel_2", K::TextAtlas},
};

// Names repeat between layouts: AtlasLabel_1 is also in kShopCoins and Button_2 also in kLogin. A
// path identifies a node only together with its layout file.
constexpr LayoutNodeSpec kTableMenu[] = {
    {"AtlasLabel_1", K::TextAtlas}, {"Button_2", K::Button}, {"Button_3", K::Button},     {"Button_4", K::Button},
    {"Button_5", K::Button},        {"Button_6", K::Button}, {"Button_7_0_0", K::Button},
};

// Text_1 stands at the top level here, while in kTableSeats a Text_1 lies below Sprite_18, so a
// path from one table does not fit the other.
constexpr LayoutNodeSpec kTableStatus[] = {
    {"Button_29", K::Button}, {"Text_1", K::Text},   {"Sprite_4_0", K::Sprite},
    {"Text_6", K::Text},      {"Text_6_0", K::Text}, {"LoadingBar_1", K::LoadingBar},
};

// Panel_2 holds pairs of texts whose names differ by one underscore, such as Text2 and Text_2.
// They are separate entries, so adding or dropping the underscore names the other node of the pair
// instead of failing to match.
constexpr LayoutNodeSpec kLogin[] = {
    {"Button_1", K::Button},         {"Button_2", K::Button},           {"Text_1", K::Text},
    {"Sprite_5", K::Sprite},         {"Sprite_22", K::Sprite},          {"Sprite_22_1", K::Sprite},
    {"Panel_2", K::Panel},           {"Panel_2/Text2", K::Text},        {"Panel_2/Text_2", K::Text},
    {"Panel_2/Text5", K::Text},      {"Panel_2/Text_5", K::Text},       {"Panel_2/Text7", K::Text},
    {"Panel_2/Text_7", K::Text},     {"Panel_2/Text10", K::Text},       {"Panel_2/Text_10", K::Text},
    {"Panel_2/Text12", K::Text},     {"Panel_2/Text_12", K::Text},      {"Panel_2/Text15", K::Text},
    {"Panel_2/Text_15", K::Text},    {"Panel_2/Text20", K::Text},       {"Panel_2/Text_20", K::Text},
    {"Panel_3", K::Panel},           {"Panel_3/Button_4", K::Button},   {"Panel_3/Text_7_2", K::Text},
    {"Panel_3/Text_7_2_0", K::Text}, {"Panel_3/Text_7_1_0_0", K::Text},
};

constexpr LayoutNodeSpec kShop[] = {{"Button_3", K::Button}};
// The coin label belongs to GameShop_0.csb, a layout file apart from the one with the shop's
// button, so it needs a table of its own.
constexpr LayoutNodeSpec kShopCoins[] = {{"AtlasLabel_1", K::TextAtlas}};

// A panel of titled rows (ui/RowPanel.h): its frame, its rows and, in each row, what the code wires.
constexpr LayoutNodeSpec kSettings[] = {
    {"Background", K::Node},
    {"TopRight/Button_1", K::Button},
    {"Bottom/Button_2_0", K::Button},
    {"Rows", K::Node},
    {"Rows/MusicRow/Slider_1", K::Slider},
    {"Rows/MusicRow/MusicIcon", K::Sprite},
    {"Rows/MusicRow/MusicMutedIcon", K::Sprite},
    {"Rows/EffectsRow/Slider_1_0", K::Slider},
    {"Rows/EffectsRow/EffectsIcon", K::Sprite},
    {"Rows/EffectsRow/EffectsMutedIcon", K::Sprite},
    {"Rows/LevelRow/Button_Level_0", K::Button},
    {"Rows/LevelRow/Button_Level_0/Chosen", K::Sprite},
    {"Rows/LevelRow/Button_Level_1", K::Button},
    {"Rows/LevelRow/Button_Level_1/Chosen", K::Sprite},
    {"Rows/LevelRow/Button_Level_2", K::Button},
    {"Rows/LevelRow/Button_Level_2/Chosen", K::Sprite},
    {"Rows/HostingRow/Button_Hosting_0", K::Button},
    {"Rows/HostingRow/Button_Hosting_0/Chosen", K::Sprite},
    {"Rows/HostingRow/Button_Hosting_1", K::Button},
    {"Rows/HostingRow/Button_Hosting_1/Chosen", K::Sprite},
    {"Rows/HintRow/Button_Hint_0", K::Button},
    {"Rows/HintRow/Button_Hint_0/Chosen", K::Sprite},
    {"Rows/HintRow/Button_Hint_1", K::Button},
    {"Rows/HintRow/Button_Hint_1/Chosen", K::Sprite},
    {"Rows/ClockRow/Button_Clock_0", K::Button},
    {"Rows/ClockRow/Button_Clock_0/Chosen", K::Sprite},
    {"Rows/ClockRow/Button_Clock_1", K::Button},
    {"Rows/ClockRow/Button_Clock_1/Chosen", K::Sprite},
    {"Rows/ClockRow/Button_Clock_2", K::Button},
    {"Rows/ClockRow/Button_Clock_2/Chosen", K::Sprite},
    {"Rows/DeckRow/Button_Deck_0", K::Button},
    {"Rows/DeckRow/Button_Deck_0/Chosen", K::Sprite},
    {"Rows/DeckRow/Button_Deck_1", K::Button},
    {"Rows/DeckRow/Button_Deck_1/Chosen", K::Sprite},
    {"Rows/DeckRow/Button_Deck_2", K::Button},
    {"Rows/DeckRow/Button_Deck_2/Chosen", K::Sprite},
    {"Rows/RulesRow/Button_Rules", K::Button},
    {"Rows/RulesRow/Button_HowToPlay", K::Button},
    {"Panel_1", K::Panel},
    {"Panel_1/Background", K::Node},
    {"Panel_1/Bottom/Button_4", K::Button},
};

// The rules page: its frame, the page the text scrolls in and the scroll bar.
constexpr LayoutNodeSpec kHowToPlay[] = {
    {"Background", K::Node}, {"Top/Title", K::Text},    {"TopRight/Button_Close", K::Button},
    {"Page", K::Node},       {"ScrollTrack", K::Panel}, {"ScrollTrack/ScrollThumb", K::Panel},
};

// The four choice rows have one shape: buttons numbered 0 and 1, and a note with the same number
// for each. The note names recur in every row, so only the row's part of the path tells them
// apart. The row and button names do not always match: ShuffleRow holds the Button_NoShuffle pair,
// so one cannot be derived from the other.
constexpr LayoutNodeSpec kRulesOfPlay[] = {
    {"Background", K::Node},
    {"TopRight/Button_Close", K::Button},
    {"Rows", K::Node},
    {"Rows/BidModeRow/Button_BidMode_0", K::Button},
    {"Rows/BidModeRow/Button_BidMode_1", K::Button},
    {"Rows/BidModeRow/Note_0", K::Text},
    {"Rows/BidModeRow/Note_1", K::Text},
    {"Rows/DoublingRow/Button_Doubling_0", K::Button},
    {"Rows/DoublingRow/Button_Doubling_1", K::Button},
    {"Rows/DoublingRow/Note_0", K::Text},
    {"Rows/DoublingRow/Note_1", K::Text},
    {"Rows/ShowCardsRow/Button_ShowCards_0", K::Button},
    {"Rows/ShowCardsRow/Button_ShowCards_1", K::Button},
    {"Rows/ShowCardsRow/Note_0", K::Text},
    {"Rows/ShowCardsRow/Note_1", K::Text},
    {"Rows/ShuffleRow/Button_NoShuffle_0", K::Button},
    {"Rows/ShuffleRow/Button_NoShuffle_1", K::Button},
    {"Rows/ShuffleRow/Note_0", K::Text},
    {"Rows/ShuffleRow/Note_1", K::Text},
};

constexpr LayoutNodeSpec kLoss[] = {
    {"Text_1", K::Text},     {"Text_1_0", K::Text},     {"Text_1_1", K::Text},      {"Text_1_1_0", K::Text},
    {"Button_1", K::Button}, {"Button_1_0", K::Button}, {"PointsToCoins", K::Text}, {"StormCloudTop", K::Node},
};

// The buttons and PointsToCoins have the same names as in kLoss, but the four texts start with
// Text_5 instead of Text_1. Code that serves both result layouts can share the first and must
// choose the text names by layout.
constexpr LayoutNodeSpec kWin[] = {
    {"Text_5", K::Text},        {"Text_5_0", K::Text},    {"Text_5_1", K::Text},     {"Text_5_1_0", K::Text},
    {"Sprite_47", K::Sprite},   {"Sprite_19", K::Sprite}, {"Button_1", K::Button},   {"Button_1_0", K::Button},
    {"PointsToCoins", K::Text}, {"SparkleLeft", K::Node}, {"SparkleRight", K::Node},
};

// Button_1 is listed here and in kCounterBought, which belongs to another file, so the two are
// different buttons.
constexpr LayoutNodeSpec kCounterOffer[] = {{"Button_2", K::Button}, {"Button_1", K::Button}};
constexpr LayoutNodeSpec kCounterBought[] = {{"Button_1", K::Button}};
constexpr LayoutNodeSpec kLowBalance[] = {
    {"Button_1", K::Button},
    {"Button_2", K::Button},
    {"Button_3", K::Button},
};

// One row for each file, with its node table as a span that takes its length from the array, so an
// entry added to a table needs no change here. Shield.csb and LowBalanceShade.csb have no nodes to
// list, and a loop over theirs does nothing. File names are compared exactly, so spellings such as
// "GameWellcome1.csb" must change here and at the file together. Names must also stay distinct,
// because findLayout stops at the first match.
constexpr LayoutSpec kLayouts[] = {
    {"GameWellcome1.csb", K::Node, {}, kWelcome},
    {"GameBegins.csb", K::Node, {}, kTableSeats},
    {"GameBegins_0.csb", K::Node, {}, kTableMenu},
    {"GameBegins_1.csb", K::Node, {}, kTableStatus},
    {"GameLogin.csb", K::Node, "GameLogin", kLogin},
    {"GameShop.csb", K::Node, {}, kShop},
    {"GameShop_0.csb", K::Node, {}, kShopCoins},
    {"Game.csb", K::Node, {}, kSettings},
    {"RulesOfPlay.csb", K::Node, "RulesOfPlay", kRulesOfPlay},
    {"HowToPlay.csb", K::Node, "HowToPlay", kHowToPlay},
    {"GameOver.csb", K::Node, {}, kLoss},
    {"GameSuccess.csb", K::Node, {}, kWin},
    {"CardPlayer.csb", K::Node, {}, kCounterOffer},
    {"Successfulurchase.csb", K::Node, {}, kCounterBought},
    {"Shield.csb", K::Panel, {}, {}},
    {"LowBalanceShade.csb", K::Panel, {}, {}},
    {"LowBalance.csb", K::Node, {}, kLowBalance},
};

}  // namespace

// The content manifest walks this span, so a layout added to the table is listed there as well.
std::span<const LayoutSpec> layoutCatalogue() { return kLayouts; }

// Compares the whole name, letter case included, and nothing is stripped: "GameOver.csb" finds its
// row, while "gameover.csb" or a name with a folder in front gives null. Callers must check for
// null before they use the result.
const LayoutSpec* findLayout(std::string_view file) {
    auto it = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                           [file](const LayoutSpec& layout) { return layout.file == file; });
    // An iterator of a plain array is a pointer, so a match is returned as it is, pointing into
    // the table. The end pointer is turned into null because it points past the last row and must
    // not be read.
    return it == std::end(kLayouts) ? nullptr : it;
}

std::string_view layoutNodeTypeName(LayoutNodeKind kind) {
    switch (kind) {
        case K::Node: return "Node";
        case K::Panel: return "Panel";
        case K::Sprite: return "Sprite";
        case K::Button: return "Button";
        case K::Text: return "Text";
        case K::TextAtlas: return "TextAtlas";
        case K::Slider: return "Slider";
        case K::LoadingBar: return "LoadingBar";
    }
    // Reached by a value that has no case above. With no default label in the switch, a compiler
    // can warn when a kind is added to the enum without its word here.
    return "Node";
}

}  // namespace tolvane::game
