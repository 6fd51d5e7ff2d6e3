#pragma once
// The catalogue of UI layout files and of the nodes the game looks up in each.
//
// Node paths are names from the layout's root down, joined by '/': the game
// finds "Sprite_18/Text_1" by asking the root for "Sprite_18" and that node for
// "Text_1". Kinds are the node types of our layout format, so a test can load
// every file and check that each path exists with the type the code expects.
//
// The low-balance notice's two layouts have no name fixed by the game's
// history; "LowBalanceShade.csb" and "LowBalance.csb" are ours.

#include <span>
#include <string_view>

namespace tolvane::game {

// Node types of the layout format that the game looks up.
enum class LayoutNodeKind { Node, Panel, Sprite, Button, Text, TextAtlas, Slider, LoadingBar };

struct LayoutNodeSpec {
    std::string_view path;  // names from the root, joined by '/'
    LayoutNodeKind kind = LayoutNodeKind::Node;
};

struct LayoutSpec {
    std::string_view file;  // file name below the "ui" search folder
    LayoutNodeKind rootKind = LayoutNodeKind::Node;
    std::string_view rootName;  // name the root must carry; empty when the code names it itself
    std::span<const LayoutNodeSpec> nodes;
};

// All layout files the game loads.
std::span<const LayoutSpec> layoutCatalogue();

// The row for `file`, or null when the game never loads such a layout.
const LayoutSpec* findLayout(std::string_view file);

// The layout format's type name of `kind` ("Sprite", "TextAtlas", ...).
std::string_view layoutNodeTypeName(LayoutNodeKind kind);

}  // namespace tolvane::game
