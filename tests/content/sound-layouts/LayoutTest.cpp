/*
 * Goes through the layout catalogue twice. The first test builds each layout with the engine's
 * loader and checks that the nodes listed for it exist and cast to the expected widget class. The
 * second reads the same files as plain JSON, gathers the file names in them and looks each one up,
 * so it needs no render device. Both rely on contentFiles() having set up the shared resolver.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTree.h"
#include "LayoutCatalogue.h"
#include "render/RecordingRenderDevice.h"
#include "resources/TextureCache.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/LayoutLoader.h"
#include "widgets/LoadingBar.h"
#include "widgets/Panel.h"
#include "widgets/Slider.h"
#include "widgets/Sprite.h"
#include "widgets/TextAtlas.h"

using namespace tolvane::game;

namespace {

using nlohmann::json;

json readLayout(const LayoutSpec& layout) {
    std::ifstream in(contentFiles().find(std::string(layout.file)));
    // With exceptions off, a missing or malformed file gives a discarded value instead of a throw;
    // the caller catches it with is_object().
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Whether `node` is of the widget class the code takes for `kind`.
bool hasKind(tolvane::Node* node, LayoutNodeKind kind) {
    // A null node is false for every kind, because dynamic_cast of null gives null. The casts also
    // accept subclasses, and Node accepts whatever exists.
    switch (kind) {
        case LayoutNodeKind::Node: return node != nullptr;
        case LayoutNodeKind::Panel: return dynamic_cast<tolvane::Panel*>(node) != nullptr;
        case LayoutNodeKind::Sprite: return dynamic_cast<tolvane::Sprite*>(node) != nullptr;
        case LayoutNodeKind::Button: return dynamic_cast<tolvane::Button*>(node) != nullptr;
        case LayoutNodeKind::Text: return dynamic_cast<tolvane::Text*>(node) != nullptr;
        case LayoutNodeKind::TextAtlas: return dynamic_cast<tolvane::TextAtlas*>(node) != nullptr;
        case LayoutNodeKind::Slider: return dynamic_cast<tolvane::Slider*>(node) != nullptr;
        case LayoutNodeKind::LoadingBar: return dynamic_cast<tolvane::LoadingBar*>(node) != nullptr;
    }
    return false;
}

// The node at `path` ("Panel_3/Button_4"), found child by child the way the
// game finds it, or null.
tolvane::Node* nodeAt(tolvane::Node* root, std::string_view path) {
    // "Panel_3/Button_4" is split into two steps, each searching from the node found before. A
    // missing parent ends the walk with null, and an empty path gives the root itself.
    tolvane::Node* node = root;
    std::istringstream names{std::string(path)};
    std::string name;
    while (node && std::getline(names, name, '/')) node = node->getChildByName(name);
    return node;
}

TEST(Layouts, LoadAndHoldEveryNodeTheCodeLooksUpWithTheRightType) {
    // Called for its side effect: the first call sets the root, search folders and font aliases,
    // and the loader below is handed only a bare file name.
    contentFiles();
    tolvane::RecordingRenderDevice device;
    tolvane::TextureCache::shared().clear();
    tolvane::TextureCache::shared().setDevice(&device);
    for (const LayoutSpec& layout : layoutCatalogue()) {
        SCOPED_TRACE(std::string(layout.file));
        const auto root = tolvane::LayoutLoader::load(std::string(layout.file));
        // A failed ASSERT ends the whole test, so later layouts go unchecked until this one loads;
        // the trace above names the layout at fault.
        ASSERT_TRUE(root) << "the loader rejects it (see the log line above)";
        EXPECT_TRUE(hasKind(root.get(), layout.rootKind)) << "root type";
        // An empty rootName means the catalogue asks nothing of the root's name.
        if (!layout.rootName.empty()) {
            EXPECT_EQ(root->name(), layout.rootName);
        }
        for (const LayoutNodeSpec& node : layout.nodes) {
            tolvane::Node* found = nodeAt(root.get(), node.path);
            ASSERT_NE(found, nullptr) << "no node " << node.path;
            EXPECT_TRUE(hasKind(found, node.kind)) << node.path << " is not a " << layoutNodeTypeName(node.kind);
        }
    }
    tolvane::TextureCache::shared().setDevice(nullptr);
    tolvane::TextureCache::shared().clear();
}

// Every file a node and its children name: pictures and fonts.
void collectFiles(const json& node, std::vector<std::string>& files) {
    // Only these fields are checked, so a new layout field that names a file has to be added here
    // or its files go unnoticed.
    for (const char* field :
         {"image", "normal", "pressed", "disabled", "charMap", "bar", "progressBar", "ball", "font", "titleFont"}) {
        if (node.contains(field)) files.push_back(node[field].get<std::string>());
    }
    if (node.contains("children")) {
        for (const json& child : node["children"]) collectFiles(child, files);
    }
}

TEST(Layouts, NameOnlyPicturesAndFontsThatAreInTheTree) {
    for (const LayoutSpec& layout : layoutCatalogue()) {
        const json file = readLayout(layout);
        ASSERT_TRUE(file.is_object()) << layout.file;
        std::vector<std::string> files;
        collectFiles(file["root"], files);
        for (const std::string& name : files) {
            // Fonts need the stricter test because their lookup can fall back to one from the
            // machine, so merely getting a path proves nothing. For pictures an empty path means
            // not found.
            const bool found = tolvane::isFontFileName(name) ? isShippedFont(name) : !contentFiles().find(name).empty();
            EXPECT_TRUE(found) << layout.file << " names missing " << name;
        }
    }
}

}  // namespace
