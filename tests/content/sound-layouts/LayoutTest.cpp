#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTree.h"
#include "LayoutCatalogue.h"

namespace {

using nlohmann::json;

json readLayout(const LayoutSpec& layout) {
  std::ifstream in(contentFiles().find(std::string(layout.file)));
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// The child of `node` named `name`, or null.
const json* childNamed(const json& node, const std::string& name) {
  if (!node.contains("children")) return nullptr;
  for (const json& child : node["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

// The node at `path` ("Panel_3/Button_4") below `root`, or null.
const json* nodeAt(const json& root, std::string_view path) {
  const json* node = &root;
  std::istringstream names{std::string(path)};
  std::string name;
  while (node && std::getline(names, name, '/')) node = childNamed(*node, name);
  return node;
}

// Whether a node written with `type` is what the code takes for `kind`.
bool typeFits(const std::string& type, LayoutNodeKind kind) {
  if (kind == LayoutNodeKind::Sprite && type == "ImageView") return true;
  return type == layoutNodeTypeName(kind);
}

TEST(Layouts, HoldEveryNodeTheCodeLooksUpWithTheRightType) {
  for (const LayoutSpec& layout : layoutCatalogue()) {
    SCOPED_TRACE(std::string(layout.file));
    const json file = readLayout(layout);
    ASSERT_TRUE(file.is_object()) << "missing or not JSON";
    ASSERT_TRUE(file.contains("root"));
    const json& root = file["root"];
    EXPECT_TRUE(typeFits(root.value("type", ""), layout.rootKind)) << "root type";
    if (!layout.rootName.empty()) {
      EXPECT_EQ(root.value("name", ""), layout.rootName);
    }
    for (const LayoutNodeSpec& node : layout.nodes) {
      const json* found = nodeAt(root, node.path);
      ASSERT_NE(found, nullptr) << "no node " << node.path;
      EXPECT_TRUE(typeFits(found->value("type", ""), node.kind))
          << node.path << " is a " << found->value("type", "") << ", the code expects a "
          << layoutNodeTypeName(node.kind);
    }
  }
}

void collectPictures(const json& node, std::vector<std::string>& pictures) {
  for (const char* field : {"image", "normal", "pressed", "disabled", "charMap", "bar", "progressBar", "ball"}) {
    if (node.contains(field)) pictures.push_back(node[field].get<std::string>());
  }
  if (node.contains("children")) {
    for (const json& child : node["children"]) collectPictures(child, pictures);
  }
}

TEST(Layouts, NameOnlyPicturesThatAreInTheTree) {
  for (const LayoutSpec& layout : layoutCatalogue()) {
    const json file = readLayout(layout);
    ASSERT_TRUE(file.is_object()) << layout.file;
    std::vector<std::string> pictures;
    collectPictures(file["root"], pictures);
    for (const std::string& picture : pictures) {
      EXPECT_FALSE(contentFiles().find(picture).empty()) << layout.file << " names missing " << picture;
    }
  }
}

}  // namespace
